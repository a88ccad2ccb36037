#include "lab/measured/core/MeasuredLayout.h"

#include "lab/measured/core/DecimalNumber.h"
#include "lab/measured/core/DelimitedText.h"
#include "lab/measured/core/MeasuredErrors.h"
#include "lab/measured/core/MeasuredLimits.h"

#include <algorithm>
#include <array>

namespace {

// The layout is found from this many records at most; a file whose numbers begin later is refused.
constexpr std::size_t InspectedRecords = 1000;
constexpr std::size_t SampledLines = 50;

// The separator of the first non-blank lines: tab, else semicolon, else comma, the first of them
// that at least four in five of the lines hold outside quotes (',' may be the decimal mark beside
// the other two, and a header line may hold anything); when none is that common, the commonest.
char DetectSeparator(std::string_view text) {
    constexpr std::array<char, 3> candidates = {'\t', ';', ','};
    std::array<std::size_t, 3> linesWith = {0, 0, 0};
    std::array<bool, 3> inLine = {false, false, false};
    std::size_t lines = 0;
    bool quoted = false, blank = true;
    auto endLine = [&] {
        if (!blank)
            ++lines;
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            linesWith[k] += inLine[k] ? 1 : 0;
            inLine[k] = false;
        }
        blank = true;
    };
    for (std::size_t i = 0; i < text.size() && lines < SampledLines; ++i) {
        const char c = text[i];
        if (c == '"')
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == '\n' || c == '\r') {
            endLine();
            continue;
        }
        if (c != ' ')
            blank = false;
        for (std::size_t k = 0; k < candidates.size(); ++k)
            inLine[k] = inLine[k] || c == candidates[k];
    }
    endLine();
    std::size_t best = 0;
    for (std::size_t k = 1; k < candidates.size(); ++k)
        if (linesWith[k] > linesWith[best])
            best = k;
    if (linesWith[best] == 0)
        throw EMeasuredData("No columns found: the values must be separated by commas, semicolons or tabs.");
    for (std::size_t k = 0; k < candidates.size(); ++k)
        if (5 * linesWith[k] >= 4 * lines)
            return candidates[k];
    return candidates[best];
}

// The decimal mark of the first number-shaped field that has one; '.' when none has.
char DetectDecimalMark(std::string_view text, char separator) {
    if (separator == ',')
        return '.';
    TDelimitedReader reader(text, separator);
    for (std::size_t records = 0; records < InspectedRecords && reader.Next(); ++records)
        for (std::string_view field : reader.Fields())
            if (const char mark = DecimalMarkOf(field); mark != '\0')
                return mark;
    return '.';
}

std::size_t NumbersIn(const std::vector<std::string_view>& fields, char mark) {
    std::size_t count = 0;
    double value = 0;
    for (std::string_view field : fields)
        count += ReadDecimal(field, mark, value) == TNumberText::Number ? 1 : 0;
    return count;
}

} // namespace

std::string SeparatorName(char separator) {
    switch (separator) {
    case ',':
        return "comma";
    case ';':
        return "semicolon";
    default:
        return "tab";
    }
}

TMeasuredLayout InspectMeasured(std::string_view text) {
    if (text.size() > MaxMeasuredBytes)
        throw EMeasuredData(
            "The file is larger than 64 MiB: measured data is read from files of at most 64 MiB.");
    text = WithoutByteOrderMark(text);
    TMeasuredLayout layout;
    layout.separator = DetectSeparator(text);
    layout.decimalMark = DetectDecimalMark(text, layout.separator);

    // Header lines: the records before the first one with two numbers in it.
    std::vector<std::vector<std::string>> header;
    TDelimitedReader reader(text, layout.separator);
    bool found = false;
    for (std::size_t records = 0; records < InspectedRecords && reader.Next(); ++records) {
        if (reader.Blank())
            continue;
        if (NumbersIn(reader.Fields(), layout.decimalMark) >= 2) {
            found = true;
            layout.headerRecords = records;
            layout.firstDataLine = reader.Line();
            break;
        }
        header.emplace_back(reader.Fields().begin(), reader.Fields().end());
    }
    if (!found)
        throw EMeasuredData("No rows of numbers found: the file needs a column of times and one of values.");

    // The preview, starting with the first row of numbers.
    const std::size_t columns = reader.Fields().size();
    do {
        if (!reader.Blank())
            layout.preview.emplace_back(reader.Fields().begin(), reader.Fields().end());
    } while (layout.preview.size() < PreviewRows && reader.Next());

    // Each column's name: its texts in the header lines, joined by blanks.
    layout.columnNames.resize(columns);
    for (const std::vector<std::string>& line : header)
        for (std::size_t c = 0; c < std::min(columns, line.size()); ++c) {
            const std::string_view text = TrimmedField(line[c]);
            if (text.empty())
                continue;
            std::string& name = layout.columnNames[c];
            if (!name.empty())
                name += ' ';
            name += text;
        }
    for (std::size_t c = 0; c < columns; ++c)
        if (layout.columnNames[c].empty())
            layout.columnNames[c] = "Column " + std::to_string(c + 1);
    return layout;
}
