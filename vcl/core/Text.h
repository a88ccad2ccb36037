#pragma once
// Text and numbers: the locale's decimal separator, the text-to-number conversion and the
// fixed-point number formats. Pure C++; every number text of the program comes from here.

#include "vcl/core/Numbers.h"

#include <string>

// The decimal separator of the user's numeric locale, read at each call ('.' where the locale's is
// not a single character). Tests may force one with SetDecimalSeparatorOverride.
char DecimalSeparator();
void SetDecimalSeparatorOverride(char separator); // '\0' returns to the locale's

// Converts text to a number: leading and trailing blanks, an optional sign, digits, the locale's
// decimal separator and an optional exponent. A lone separator (with or without a sign) is 0.
// Anything else, the empty text, "inf", "nan" and numbers beyond the extended range included,
// raises EConvertError "'<text>' is not a valid floating point value".
Extended StrToFloat(const std::string& text);

// The fixed-point pattern "%<width>.<decimals>f": right-aligned in at least `width` characters,
// never cut, `decimals` digits after the locale's separator, halves of the exact value rounded
// away from zero, and a value that rounds to zero written without a minus sign.
// Takes 0 to 18 decimals; writes a NaN as "NAN" and an infinity as "INF" (never stored values).
std::string FormatFixed(Extended value, int width, int decimals);
