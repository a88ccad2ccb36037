#include "vcl/core/Text.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

static_assert(LDBL_MANT_DIG == 64, "Extended must be the x87 80-bit format");

namespace {

char separatorOverride = '\0';

// The "C" locale, made once, for the conversions that must not follow the user's locale.
locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void ConversionFailed(const std::string& text) {
    throw EConvertError("'" + text + "' is not a valid floating point value");
}

} // namespace

char DecimalSeparator() {
    if (separatorOverride != '\0') {
        return separatorOverride;
    }
    const char* point = std::localeconv()->decimal_point;
    if (point != nullptr && point[0] != '\0' && point[1] == '\0') {
        return point[0];
    }
    return '.';
}

void SetDecimalSeparatorOverride(char separator) {
    separatorOverride = separator;
}

Extended StrToFloat(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }

    // Checks the shape here and hands strtold a copy spelled the "C" way, with a point.
    const char separator = DecimalSeparator();
    std::string number;
    number.reserve(end - begin + 1);
    std::size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        number += text[i++];
    }
    std::size_t digits = 0;
    for (; i < end && IsDigit(text[i]); ++i, ++digits) {
        number += text[i];
    }
    bool hasSeparator = false;
    if (i < end && text[i] == separator) {
        hasSeparator = true;
        number += '.';
        for (++i; i < end && IsDigit(text[i]); ++i, ++digits) {
            number += text[i];
        }
    }
    if (digits == 0) {
        if (hasSeparator && i == end) {
            return 0.0L; // a lone separator, signed or not
        }
        ConversionFailed(text);
    }
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        number += 'e';
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            number += text[i++];
        }
        std::size_t exponentDigits = 0;
        for (; i < end && IsDigit(text[i]); ++i, ++exponentDigits) {
            number += text[i];
        }
        if (exponentDigits == 0) {
            ConversionFailed(text);
        }
    }
    if (i != end) {
        ConversionFailed(text);
    }

    const Extended value = strtold_l(number.c_str(), nullptr, CLocale());
    // Too small a value becomes a subnormal or zero, which is fine; too large a one is not a number.
    if (std::isinf(value)) {
        ConversionFailed(text);
    }
    return value;
}

namespace {

using Wide = unsigned __int128;

constexpr int MaxDecimals = 18;

constexpr auto PowersOfTen = [] {
    std::array<std::uint64_t, MaxDecimals + 1> powers{};
    powers[0] = 1;
    for (int i = 1; i <= MaxDecimals; ++i) {
        powers[i] = powers[i - 1] * 10;
    }
    return powers;
}();

// Writes n in decimal, at least minDigits long, ending just before `end`; returns the first digit.
char* WriteDigits(Wide n, int minDigits, char* end) {
    constexpr std::uint64_t Chunk = PowersOfTen[MaxDecimals];
    char* p = end;
    auto write64 = [&p](std::uint64_t part, int count) {
        // count < 0: as many digits as the part needs; otherwise exactly count, zero-padded
        for (int written = 0; count < 0 ? (part != 0 || written == 0) : written < count; ++written) {
            *--p = static_cast<char>('0' + part % 10);
            part /= 10;
        }
    };
    if (n > UINT64_MAX) {
        write64(static_cast<std::uint64_t>(n % Chunk), MaxDecimals);
        write64(static_cast<std::uint64_t>(n / Chunk), -1);
    } else {
        write64(static_cast<std::uint64_t>(n), -1);
    }
    while (end - p < minDigits) {
        *--p = '0';
    }
    return p;
}

} // namespace

std::string FormatFixed(Extended value, int width, int decimals) {
    decimals = std::clamp(decimals, 0, MaxDecimals);
    const char separator = DecimalSeparator();
    bool negative = std::signbit(value);
    std::string body;

    int exponent = 0;
    const Extended fraction = std::frexp(std::fabs(value), &exponent); // |value| = fraction * 2^exponent
    if (!std::isfinite(value)) {
        body = std::isnan(value) ? "NAN" : "INF";
        negative = negative && !std::isnan(value);
    } else if (exponent <= 63) {
        // |value| = mantissa / 2^shift exactly. Scaled by 10^decimals it stays below 2^124, so the
        // rounding to a whole number (halves away from zero) is done exactly in 128 bits.
        const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
        const int shift = 64 - exponent;
        Wide scaled = 0;
        if (shift < 128) {
            const Wide exact = static_cast<Wide>(mantissa) * PowersOfTen[decimals];
            scaled = exact >> shift;
            const Wide rest = exact - (scaled << shift);
            if (rest >= (static_cast<Wide>(1) << (shift - 1))) {
                ++scaled;
            }
        }
        if (scaled == 0) {
            negative = false; // never "-0.00"
        }
        char buffer[48];
        char* const end = buffer + sizeof buffer;
        char* first = WriteDigits(scaled, decimals + 1, end);
        body.assign(first, end - decimals);
        if (decimals > 0) {
            body += separator;
            body.append(end - decimals, end);
        }
    } else {
        // At 2^63 and above every extended value is a whole number: its digits are exact, and
        // without a fraction the printout holds no separator and no rounding.
        char buffer[5000];
        const locale_t previous = uselocale(CLocale());
        std::snprintf(buffer, sizeof buffer, "%.0Lf", std::fabs(value));
        uselocale(previous);
        body = buffer;
        if (decimals > 0) {
            body += separator;
            body.append(static_cast<std::size_t>(decimals), '0');
        }
    }

    const std::size_t length = body.size() + (negative ? 1 : 0);
    const std::size_t field = width > 0 ? static_cast<std::size_t>(width) : 0;
    std::string text(length < field ? field - length : 0, ' ');
    if (negative) {
        text += '-';
    }
    text += body;
    return text;
}
