#pragma once
// Writing a setup: each number as the shortest decimal that reads back to the same Single, '.'
// as its mark whatever the locale, every key with a comment that says what it takes.

#include "lab/setup/core/SetupCheck.h"

#include <string>

// The shortest decimal text ('.' as its mark) that the fields' conversion reads back to `value`.
std::string ShortestDecimal(Single value);

// The whole file for these values (TimeInc is not written: dt is the field's value).
std::string SetupText(const TSetupValues& values);
