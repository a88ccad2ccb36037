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
#include <optional>
#include <string_view>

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

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Reads a number text from the front, copying what it reads into the spelling strtold takes.
class TNumberScan {
public:
    explicit TNumberScan(std::string_view text) : text_(text) { spelled_.reserve(text.size() + 1); }

    bool AtEnd() const { return i_ == text_.size(); }

    bool Take(char wanted, char spelled) {
        if (AtEnd() || text_[i_] != wanted)
            return false;
        spelled_ += spelled;
        ++i_;
        return true;
    }

    void TakeSign() {
        if (!Take('+', '+'))
            Take('-', '-');
    }

    std::size_t TakeDigits() {
        std::size_t count = 0;
        for (; !AtEnd() && IsDigit(text_[i_]); ++i_, ++count)
            spelled_ += text_[i_];
        return count;
    }

    const std::string& Spelled() const { return spelled_; }

private:
    std::string_view text_;
    std::size_t i_ = 0;
    std::string spelled_;
};

// The number spelled the "C" way, with a point; nothing when the text is no number.
std::optional<std::string> CSpelling(std::string_view text, char separator) {
    TNumberScan scan(text);
    scan.TakeSign();
    std::size_t digits = scan.TakeDigits();
    const bool hasSeparator = scan.Take(separator, '.');
    if (hasSeparator)
        digits += scan.TakeDigits();
    if (digits == 0) {
        if (hasSeparator && scan.AtEnd())
            return "0"; // a lone separator, signed or not
        return std::nullopt;
    }
    if (scan.Take('e', 'e') || scan.Take('E', 'e')) {
        scan.TakeSign();
        if (scan.TakeDigits() == 0)
            return std::nullopt;
    }
    if (!scan.AtEnd())
        return std::nullopt;
    return scan.Spelled();
}

} // namespace

Extended StrToFloat(const std::string& text) {
    const std::optional<std::string> number = CSpelling(Trimmed(text), DecimalSeparator());
    if (!number)
        ConversionFailed(text);
    const Extended value = strtold_l(number->c_str(), nullptr, CLocale());
    // Too small a value becomes a subnormal or zero, which is fine; too large a one is not a number.
    if (std::isinf(value))
        ConversionFailed(text);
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
