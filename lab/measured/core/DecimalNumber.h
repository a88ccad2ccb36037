#pragma once
// Numbers as measuring programs and spreadsheets write them: an optional sign, digits with at most
// one decimal mark ('.' or ','), an optional exponent, blanks around. No thousands separators, no
// "inf" or "nan", nothing else in the field.

#include <string_view>

enum class TNumberText {
    Number,     // read into the value
    NotANumber, // text, empty, or out of the double's range
    OtherMark,  // a number written with the other mark, or with both: a thousands separator
};

// Reads `field` with `mark` as the decimal mark.
TNumberText ReadDecimal(std::string_view field, char mark, double& value);

// Which mark a number-shaped field uses: '.' or ',' when it has exactly one of them between its
// digits in the place of a decimal mark, '\0' when it has none or is no number.
char DecimalMarkOf(std::string_view field);
