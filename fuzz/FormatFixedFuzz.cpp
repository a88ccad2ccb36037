// FormatFixed against a second formatter built on the C library's exact decimal expansion: any
// extended value (also halves, subnormals and the largest ones), any width, 0 to 18 decimals, both
// separators. The store to Single is checked on the same values: the rounded value or the fault.

#include "vcl/core/Numbers.h"
#include "vcl/core/Text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, Extended value, int width, int decimals, const std::string& got,
                       const std::string& expected) {
    std::fprintf(stderr, "%s: %La width %d decimals %d: '%s', expected '%s'\n", what, value, width, decimals,
                 got.c_str(), expected.c_str());
    std::abort();
}

// The exact decimal digits of |value| (integer part, then `fraction` digits), rounded by hand:
// the first dropped digit decides, 5 and above away from zero.
std::string Reference(Extended value, int width, int decimals, char separator) {
    int exponent = 0;
    std::frexp(value, &exponent);
    // value = m * 2^(exponent - 64) with a 64-bit m: so many fraction digits make the expansion exact.
    const int exact = std::max(0, 64 - exponent);
    const int fraction = std::max(decimals + 1, exact);
    std::vector<char> buffer(static_cast<std::size_t>(fraction) + 5000);
    std::snprintf(buffer.data(), buffer.size(), "%.*Lf", fraction, std::fabs(value));
    std::string digits(buffer.data());
    const std::size_t point = digits.find('.');
    std::string kept = digits.substr(0, point) + digits.substr(point + 1, static_cast<std::size_t>(decimals));
    if (digits[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    std::string body = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
    if (decimals > 0)
        body += separator + kept.substr(kept.size() - static_cast<std::size_t>(decimals));
    if (std::signbit(value) && !zero)
        body.insert(body.begin(), '-');
    if (static_cast<int>(body.size()) < width)
        body.insert(0, static_cast<std::size_t>(width) - body.size(), ' ');
    return body;
}

// An x87 encoding the hardware produces: the explicit integer bit set exactly for nonzero exponents.
bool Canonical(const unsigned char bytes[10]) {
    const unsigned exponent = (bytes[8] | (bytes[9] & 0x7Fu) << 8);
    const bool integerBit = (bytes[7] & 0x80u) != 0;
    return exponent == 0 ? !integerBit : integerBit;
}

bool Pick(FuzzedDataProvider& input, Extended& value) {
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0: { // any extended value
        unsigned char bytes[10] = {};
        const std::vector<std::uint8_t> raw = input.ConsumeBytes<std::uint8_t>(10);
        if (raw.size() != sizeof bytes)
            return false;
        std::memcpy(bytes, raw.data(), raw.size());
        if (!Canonical(bytes))
            return false;
        std::memcpy(&value, bytes, sizeof bytes);
        return true;
    }
    case 1: // a stored Single
        value = std::bit_cast<float>(input.ConsumeIntegral<std::uint32_t>());
        return true;
    case 2: // a binary fraction: the exact halves live here
        value = std::ldexp(static_cast<Extended>(input.ConsumeIntegral<std::int64_t>()),
                           -input.ConsumeIntegralInRange(0, 80));
        return true;
    default: // the difference of two Singles, as the results table prints it
        value = static_cast<Extended>(std::bit_cast<float>(input.ConsumeIntegral<std::uint32_t>())) -
                std::bit_cast<float>(input.ConsumeIntegral<std::uint32_t>());
        return true;
    }
}

void CheckStore(Extended value) {
    const float rounded = static_cast<float>(value);
    try {
        if (ToSingle(value) != rounded && !std::isnan(value))
            std::abort();
        if (!std::isfinite(rounded))
            std::abort(); // an infinity or a NaN was stored
    } catch (const EOverflow&) {
        if (std::isnan(value) || std::isfinite(rounded))
            std::abort();
    } catch (const EInvalidOp&) {
        if (!std::isnan(value))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const char separator = input.ConsumeBool() ? ',' : '.';
    const int width = input.ConsumeIntegralInRange(-2, 40);
    const int decimals = input.ConsumeIntegralInRange(0, 18);
    Extended value = 0;
    if (!Pick(input, value))
        return 0;
    CheckStore(value);
    SetDecimalSeparatorOverride(separator);
    if (!std::isfinite(value)) { // never a stored value; written as NAN or INF
        std::string expected = std::isnan(value) ? "NAN" : std::signbit(value) ? "-INF" : "INF";
        if (static_cast<int>(expected.size()) < width)
            expected.insert(0, static_cast<std::size_t>(width) - expected.size(), ' ');
        const std::string got = FormatFixed(value, width, decimals);
        SetDecimalSeparatorOverride('\0');
        if (got != expected)
            Fail("FormatFixed differs", value, width, decimals, got, expected);
        return 0;
    }
    const std::string got = FormatFixed(value, width, decimals);
    const std::string expected = Reference(value, width, decimals, separator);
    SetDecimalSeparatorOverride('\0');
    if (got != expected)
        Fail("FormatFixed differs", value, width, decimals, got, expected);
    return 0;
}
