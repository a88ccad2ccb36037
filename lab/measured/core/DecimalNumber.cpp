#include "lab/measured/core/DecimalNumber.h"

#include "lab/measured/core/DelimitedText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The shape of a number: [sign] digits [mark digits] [e [sign] digits], with at least one digit
// before the exponent. Counts the marks of each kind met where a decimal mark or a digit group
// separator could stand.
struct Shape {
    bool number = false;
    int points = 0;
    int commas = 0;
};

Shape ShapeOf(std::string_view text) {
    Shape shape;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    int digits = 0;
    while (i < text.size() && (IsDigit(text[i]) || text[i] == '.' || text[i] == ',')) {
        if (text[i] == '.')
            ++shape.points;
        else if (text[i] == ',')
            ++shape.commas;
        else
            ++digits;
        ++i;
    }
    if (digits == 0)
        return shape;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        int exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return shape;
    }
    shape.number = i == text.size();
    return shape;
}

} // namespace

char DecimalMarkOf(std::string_view field) {
    const Shape shape = ShapeOf(TrimmedField(field));
    if (!shape.number)
        return '\0';
    if (shape.points == 1 && shape.commas == 0)
        return '.';
    if (shape.commas == 1 && shape.points == 0)
        return ',';
    return '\0';
}

TNumberText ReadDecimal(std::string_view field, char mark, double& value) {
    const std::string_view text = TrimmedField(field);
    const Shape shape = ShapeOf(text);
    if (!shape.number)
        return TNumberText::NotANumber;
    const int own = mark == '.' ? shape.points : shape.commas;
    const int other = mark == '.' ? shape.commas : shape.points;
    if (other > 0 || own > 1)
        return TNumberText::OtherMark;
    // from_chars reads '.' only and no leading '+': a copy with those mended. A field longer than
    // any sensible number is no number.
    char buffer[128];
    std::size_t length = 0;
    for (char c : text) {
        if (length == 0 && c == '+')
            continue;
        if (length == sizeof buffer)
            return TNumberText::NotANumber;
        buffer[length++] = c == mark ? '.' : c;
    }
    const auto [end, error] = std::from_chars(buffer, buffer + length, value);
    if (error != std::errc() || end != buffer + length || !std::isfinite(value))
        return TNumberText::NotANumber;
    return TNumberText::Number;
}
