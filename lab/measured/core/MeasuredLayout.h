#pragma once
// What a file of measured data looks like, found from its first records: the separator between
// columns, the decimal mark, the header lines before the numbers and the columns' names, and the
// first rows for a preview. The reading proper (MeasuredSeries.h) follows this layout.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct TMeasuredLayout {
    char separator = ',';                 // ',', ';' or '\t'
    char decimalMark = '.';               // '.' or ','
    std::size_t headerRecords = 0;        // records before the first row of numbers
    std::vector<std::string> columnNames; // from the header lines, or "Column N"
    std::size_t firstDataLine = 0;        // the line of the first row of numbers
    // The first rows of numbers (at most PreviewRows), their fields as the file has them.
    std::vector<std::vector<std::string>> preview;
};

inline constexpr std::size_t PreviewRows = 10;

// Finds the layout of `text` (a byte-order mark may lead). Raises EMeasuredData with the user's
// message for text over the size limit, without a separator, or without two columns of numbers.
TMeasuredLayout InspectMeasured(std::string_view text);

// The separator's name as the import window and the command line show it: "comma", "semicolon",
// "tab".
std::string SeparatorName(char separator);
