// Any text through StrToFloat and the store to Single, under both decimal separators. A text is
// accepted exactly when a plain reading of the number grammar accepts it, and then its value is the
// one the C library reads; the store to Single either gives that value rounded or raises the
// overflow fault; a rejected text raises the conversion error naming it. A fixed-point printout
// of an accepted value reads back within half a unit of its last decimal.

#include "vcl/core/Numbers.h"
#include "vcl/core/Text.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s: '%s'\n", what, text.c_str());
    std::abort();
}

std::string Trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return text.substr(begin, end - begin);
}

// The grammar as a regular expression: sign, digits with the separator somewhere (at least one
// digit), an optional exponent; or a lone separator after an optional sign.
bool Accepted(const std::string& trimmed, char separator) {
    static const std::regex point("[+-]?(([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?|\\.)");
    static const std::regex comma("[+-]?(([0-9]+(,[0-9]*)?|,[0-9]+)([eE][+-]?[0-9]+)?|,)");
    return std::regex_match(trimmed, separator == '.' ? point : comma);
}

void Check(const std::string& text, char separator) {
    SetDecimalSeparatorOverride(separator);
    const std::string trimmed = Trimmed(text);
    const bool accepted = Accepted(trimmed, separator);

    std::string spelled = trimmed; // the C library's spelling, with a point
    for (char& c : spelled)
        if (c == separator)
            c = '.';
    const bool loneSeparator = spelled == "." || spelled == "+." || spelled == "-.";
    const Extended expected = loneSeparator ? 0.0L : std::strtold(spelled.c_str(), nullptr);
    const bool shouldConvert = accepted && std::isfinite(expected);

    Extended value = 0;
    try {
        value = StrToFloat(text);
    } catch (const EConvertError& error) {
        if (shouldConvert)
            Fail("a number was refused", text);
        if (error.Message() != "'" + text + "' is not a valid floating point value")
            Fail("the conversion error names another text", text);
        return;
    }
    if (!shouldConvert)
        Fail("a text that is no number was accepted", text);
    if (!(value == expected || (value == 0 && expected == 0)))
        Fail("the value differs from the C library's", text);

    try {
        const Single stored = ToSingle(value);
        if (!std::isfinite(stored) || stored != static_cast<Single>(value))
            Fail("the store to Single changed the value", text);
    } catch (const EOverflow&) {
        if (std::fabs(static_cast<Extended>(static_cast<float>(value))) <= FLT_MAX)
            Fail("a value within the Single range overflowed", text);
    }

    // Six decimals read back within half a millionth, plus the rounding of the reading itself.
    if (std::fabs(value) < 1e12L) {
        const std::string printed = FormatFixed(value, 0, 6);
        const Extended back = StrToFloat(printed);
        if (std::fabs(back - value) > 0.5e-6L + std::fabs(value) * 0x1p-63L)
            Fail("a printed value does not read back", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 256)
        return 0; // the grammar has no long-range structure; long texts only slow the search
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find('\0') != std::string::npos)
        return 0; // the fields hold no null characters
    Check(text, '.');
    Check(text, ',');
    SetDecimalSeparatorOverride('\0');
    return 0;
}
