/*
 * Takes the words of a command line through to printed fit results. Parse turns them into
 * FitArguments, or into nothing when a word does not fit, which ends in the usage text. The file
 * is then read whole and its layout found before the series is read, because the units are looked
 * up from the column names the layout supplies. The fitted series goes to Print. Results go to
 * `out` alone, while notices and failures go to `err`, so the output can be piped.
 */
#include "lab/measured/core/FitCommand.h"

#include "lab/measured/core/DampedFit.h"
#include "lab/measured/core/MeasuredErrors.h"
#include "lab/measured/core/MeasuredFile.h"
#include "lab/measured/core/MeasuredLayout.h"
#include "lab/measured/core/MeasuredSeries.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>

const char* const FitUsage = "usage: wobblix fit FILE [--time-column N] [--value-column N] "
                             "[--quantity position|velocity|acceleration] [--json]";

namespace {

struct FitArguments {
    std::string file;
    std::size_t timeColumn = 1, valueColumn = 2; // counted from 1, as cut counts them
    TMeasuredQuantity quantity = TMeasuredQuantity::Position;
    bool json = false;
};

// The whole word must be digits: "3x" stops early, "-1" and an overflowing number give an error.
// Zero is refused too, since FitCommand subtracts 1 and an unsigned 0 would wrap to a huge index.
std::optional<std::size_t> ColumnNumber(const std::string& word) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value == 0)
        return std::nullopt;
    return value;
}

std::optional<FitArguments> Parse(const std::vector<std::string>& args) {
    FitArguments parsed;
    bool haveFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // An option that needs a value but stands last fails its own branch and falls through to
        // the final else, so it ends in the usage text.
        const bool hasValue = i + 1 < args.size();
        if (word == "--json") {
            parsed.json = true;
        } else if ((word == "--time-column" || word == "--value-column") && hasValue) {
            const std::optional<std::size_t> column = ColumnNumber(args[++i]);
            // `word` still refers to the option, as it was bound before `++i` moved on to the
            // value. A repeated option overwrites the earlier one.
            if (!column)
                return std::nullopt;
            (word == "--time-column" ? parsed.timeColumn : parsed.valueColumn) = *column;
        } else if (word == "--quantity" && hasValue) {
            const std::string& name = args[++i];
            if (name == "position")
                parsed.quantity = TMeasuredQuantity::Position;
            else if (name == "velocity")
                parsed.quantity = TMeasuredQuantity::Velocity;
            else if (name == "acceleration")
                parsed.quantity = TMeasuredQuantity::Acceleration;
            else
                return std::nullopt;
        } else if (!word.starts_with("--") && !haveFile) {
            parsed.file = word;
            haveFile = true;
        } else {
            return std::nullopt;
        }
    }
    if (!haveFile)
        return std::nullopt;
    return parsed;
}

// Nine significant digits with '.', whatever the locale; null where there is no number.
std::string Number(double value, const char* none) {
    if (!std::isfinite(value))
        return none;
    // Nine digits with sign, point and exponent, such as -1.23456789e-300, take far less than 64
    // characters, so the conversion cannot run out of room.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9);
    return std::string(buffer, result.ptr);
}

void Print(const TFitResult& fit, bool json, std::ostream& out) {
    struct Line {
        const char* name;
        double value;
        double error; // NaN: none
    };
    // Both output forms walk this one table, so a new row appears in each. A NAN error prints as
    // "-" in text and as null in JSON, which has no NaN.
    const Line lines[] = {
        {"omega0", fit.omega0.value, fit.omega0.error},
        {"period", fit.period.value, fit.period.error},
        {"zeta", fit.zeta.value, fit.zeta.error},
        {"amplitude", fit.amplitude.value, fit.amplitude.error},
        {"offset", fit.offset.value, fit.offset.error},
        {"rms", fit.rms, NAN},
        {"r2", fit.r2, NAN},
    };
    if (!json) {
        for (const Line& line : lines)
            out << line.name << ' ' << Number(line.value, "-") << ' ' << Number(line.error, "-") << '\n';
        return;
    }
    out << '{';
    for (std::size_t i = 0; i < std::size(lines); ++i)
        out << (i == 0 ? "" : ", ") << '"' << lines[i].name
            << "\": {\"value\": " << Number(lines[i].value, "null")
            << ", \"error\": " << Number(lines[i].error, "null") << '}';
    out << "}\n";
}

} // namespace

int FitCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::optional<FitArguments> parsed = Parse(args);
    if (!parsed) {
        err << FitUsage << '\n';
        return 2;
    }
    TMeasuredSeries series;
    try {
        const std::string text = ReadMeasuredFile(parsed->file);
        const TMeasuredLayout layout = InspectMeasured(text);
        TMeasuredChoice choice;
        // The words count columns from 1 and the layout from 0: the defaults 1 and 2 become 0 and
        // 1.
        choice.timeColumn = parsed->timeColumn - 1;
        choice.valueColumn = parsed->valueColumn - 1;
        choice.quantity = parsed->quantity;
        // A column beyond the named ones has no name to look up, so its unit stays at the default
        // of TMeasuredChoice.
        if (choice.timeColumn < layout.columnNames.size())
            choice.timeUnit = TimeUnitOfName(layout.columnNames[choice.timeColumn]);
        if (choice.valueColumn < layout.columnNames.size())
            choice.lengthUnit = LengthUnitOfName(layout.columnNames[choice.valueColumn]);
        series = ReadMeasuredSeries(text, layout, choice);
        // Written before the fit, so the user learns of skipped rows even when the fit then fails.
        if (const std::string skipped = SkippedRowsText(series); !skipped.empty())
            err << skipped << ".\n";
        const TFitResult fit = FitDampedOscillation(series.time, series.value);
        if (!fit.succeeded) {
            err << fit.failure << '\n';
            return 1;
        }
        Print(fit, parsed->json, out);
        return 0;
    } catch (const EMeasuredData& error) {
        err << error.Message() << '\n';
        return 2;
    }
}
