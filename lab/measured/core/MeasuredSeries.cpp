/*
 * Turns delimited text into two parallel columns of time and value, scaled to seconds and metres.
 * ReadMeasuredSeries checks the size and the columns, then takes the records after the header one
 * by one: a row is counted as unreadable or backward, ends the reading with an exception, or adds
 * one entry to both vectors, which so stay equally long. The unit guesses from column names stand
 * apart: the reading itself goes only by the units in its TMeasuredChoice.
 */
#include "lab/measured/core/MeasuredSeries.h"

#include "lab/measured/core/DecimalNumber.h"
#include "lab/measured/core/DelimitedText.h"
#include "lab/measured/core/MeasuredErrors.h"
#include "lab/measured/core/MeasuredLimits.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// Rows between two looks at the cancel flag and two progress reports.
constexpr std::size_t RowsPerReport = 1u << 16;

double SecondsPer(TTimeUnit unit) {
    switch (unit) {
    case TTimeUnit::Milliseconds:
        return 1e-3;
    case TTimeUnit::Microseconds:
        return 1e-6;
    default:
        return 1;
    }
}

double MetresPer(TLengthUnit unit) {
    switch (unit) {
    case TLengthUnit::Centimetres:
        return 1e-2;
    case TLengthUnit::Millimetres:
        return 1e-3;
    default:
        return 1;
    }
}

[[noreturn]] void RefuseThousands(std::size_t line, std::string_view field) {
    // Cut to 40 bytes so that an overlong field cannot swamp the message.
    std::string shown(TrimmedField(field).substr(0, 40));
    throw EMeasuredData("Line " + std::to_string(line) + ": \"" + shown +
                        "\" has a thousands separator or the other decimal mark; write numbers without "
                        "thousands separators and with one decimal mark.");
}

std::string LinesText(const TSkippedRows& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.lines.size() && i < 10; ++i)
        text += (i == 0 ? "line " : ", ") + std::to_string(rows.lines[i]);
    // Goes by count, not by the length of lines, which stops growing at KeptSkippedLines.
    if (rows.count > 10)
        text += ", ...";
    return text;
}

std::string RowsText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " row" : " rows");
}

// The unit inside brackets, after a slash or as the last word of a column's name, lower case.
std::string UnitWordOf(std::string_view name) {
    std::string_view word = TrimmedField(name);
    // "Position (cm)" leaves "cm)" after the bracket and "cm" after the cut; without a closing
    // bracket the rest of the name is kept. A name of one word, such as "ms", is itself the unit
    // word.
    if (const std::size_t open = word.find_last_of("(["); open != std::string_view::npos) {
        word = word.substr(open + 1);
        word = word.substr(0, word.find_first_of(")]"));
    } else if (const std::size_t cut = word.find_last_of("/ "); cut != std::string_view::npos) {
        word = word.substr(cut + 1);
    }
    std::string unit;
    for (char c : TrimmedField(word))
        unit += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return unit;
}

} // namespace

void TSkippedRows::Add(std::size_t line) {
    ++count;
    // The count goes on after the list is full, so a file with millions of bad rows costs no more
    // memory than a few.
    if (lines.size() < KeptSkippedLines)
        lines.push_back(line);
}

TTimeUnit TimeUnitOfName(std::string_view name) {
    const std::string unit = UnitWordOf(name);
    if (unit == "ms")
        return TTimeUnit::Milliseconds;
    if (unit == "us" || unit == "\xC2\xB5s" || unit == "\xCE\xBCs") // micro sign or Greek mu
        return TTimeUnit::Microseconds;
    return TTimeUnit::Seconds;
}

TLengthUnit LengthUnitOfName(std::string_view name) {
    const std::string unit = UnitWordOf(name);
    // The whole word has to match; whatever is neither cm nor mm comes out as metres.
    if (unit == "cm")
        return TLengthUnit::Centimetres;
    if (unit == "mm")
        return TLengthUnit::Millimetres;
    return TLengthUnit::Metres;
}

std::string SkippedRowsText(const TMeasuredSeries& series) {
    std::string text;
    if (series.unreadable.count > 0)
        text = RowsText(series.unreadable.count) + " skipped: " + LinesText(series.unreadable);
    if (series.backward.count > 0) {
        if (!text.empty())
            text += "; ";
        text += RowsText(series.backward.count) +
                " skipped where the time goes back: " + LinesText(series.backward);
    }
    return text;
}

TMeasuredSeries ReadMeasuredSeries(std::string_view text, const TMeasuredLayout& layout,
                                   const TMeasuredChoice& choice, const TReadControl& control) {
    if (text.size() > MaxMeasuredBytes)
        throw EMeasuredData(
            "The file is larger than 64 MiB: measured data is read from files of at most 64 MiB.");
    const std::size_t columns = layout.columnNames.size();
    // This guards the lookups in columnNames below; whether a single row is long enough is checked
    // again for each record.
    for (std::size_t column : {choice.timeColumn, choice.valueColumn})
        if (column >= columns)
            throw EMeasuredData("The file has " + std::to_string(columns) + " columns: there is no column " +
                                std::to_string(column + 1) + ".");
    if (choice.timeColumn == choice.valueColumn)
        throw EMeasuredData("The time and the value must be two different columns.");

    text = WithoutByteOrderMark(text);
    TMeasuredSeries series;
    series.quantity = choice.quantity;
    series.timeName = layout.columnNames[choice.timeColumn];
    series.valueName = layout.columnNames[choice.valueColumn];
    const double timeFactor = SecondsPer(choice.timeUnit);
    // A length unit scales velocities and accelerations as it scales positions (cm/s, cm/s^2).
    const double valueFactor = MetresPer(choice.lengthUnit) * (choice.downPositive ? -1.0 : 1.0);
    // Columns 0 and 3 need four fields; a row may lack later columns that were not chosen.
    const std::size_t needed = std::max(choice.timeColumn, choice.valueColumn) + 1;

    // Room for every line at once: no copying as the columns grow, and no more than twice the
    // limit's memory.
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    // The cap keeps a file of mostly blank lines from reserving more than the rows that could be
    // accepted.
    series.time.reserve(std::min(lines, MaxMeasuredRows));
    series.value.reserve(std::min(lines, MaxMeasuredRows));

    TDelimitedReader reader(text, layout.separator);
    std::size_t records = 0, rows = 0;
    double firstTime = 0;
    while (reader.Next()) {
        // The counter advances before Blank is asked, so a blank record within the first
        // headerRecords uses up one of them.
        if (records++ < layout.headerRecords || reader.Blank())
            continue;
        // Rows that are skipped further down count towards this limit too.
        if (++rows > MaxMeasuredRows)
            throw EMeasuredData("The file has more than 10000000 rows: measured data is read from files of "
                                "at most 10000000 rows.");
        // The first look comes at row 65536, so a shorter file is read to its end without a look
        // at the cancel flag. Relaxed order is enough, as no other data is read on the strength of
        // the flag.
        if (rows % RowsPerReport == 0) {
            if (control.cancel && control.cancel->load(std::memory_order_relaxed))
                throw EMeasuredCancelled();
            if (control.progress)
                control.progress(static_cast<double>(reader.Position()) / static_cast<double>(text.size()));
        }
        const std::vector<std::string_view>& fields = reader.Fields();
        if (fields.size() < needed) {
            series.unreadable.Add(reader.Line());
            continue;
        }
        double time = 0, value = 0;
        const TNumberText timeText = ReadDecimal(fields[choice.timeColumn], layout.decimalMark, time);
        const TNumberText valueText = ReadDecimal(fields[choice.valueColumn], layout.decimalMark, value);
        // These two tests must stay ahead of the one for unreadable rows, which would otherwise
        // just count such a row as skipped instead of refusing the file.
        if (timeText == TNumberText::OtherMark)
            RefuseThousands(reader.Line(), fields[choice.timeColumn]);
        if (valueText == TNumberText::OtherMark)
            RefuseThousands(reader.Line(), fields[choice.valueColumn]);
        time *= timeFactor;
        value *= valueFactor;
        if (timeText != TNumberText::Number || valueText != TNumberText::Number || !std::isfinite(time) ||
            !std::isfinite(value)) {
            series.unreadable.Add(reader.Line());
            continue;
        }
        // Only a row whose time and value are both usable sets the origin. Its own relative time
        // is 0, so it passes the tests below and is stored.
        if (series.time.empty())
            firstTime = time;
        const double relative = time - firstTime;
        // Two finite times can still differ by more than a double holds, as 1e308 and -1e308 do.
        if (!std::isfinite(relative)) {
            series.unreadable.Add(reader.Line());
            continue;
        }
        // Compared with the last row kept, and equal times are dropped too, so the stored times
        // strictly increase: of 0, 2, 1, 2, 3 the rows at 0, 2 and 3 stay.
        if (!series.time.empty() && !(relative > series.time.back())) {
            series.backward.Add(reader.Line());
            continue;
        }
        series.time.push_back(relative);
        series.value.push_back(value);
    }
    // Reported even when the file was too short for a report in the loop, and before the check for
    // too few rows.
    if (control.progress)
        control.progress(1.0);

    if (series.time.size() < MinUsableRows) {
        std::string message = "Only " + RowsText(series.time.size()) + " of numbers can be used: at least " +
                              std::to_string(MinUsableRows) + " are needed.";
        // The skipped lines are added so that the user sees where the missing rows went.
        if (const std::string skipped = SkippedRowsText(series); !skipped.empty())
            message += " " + skipped + ".";
        throw EMeasuredData(message);
    }
    return series;
}
