#include "vcl/core/Numbers.h"

#include <cmath>

namespace {

// The 64-bit range as extended values: -2^63 is the lowest int64, 2^63 lies one past the highest.
constexpr Extended Int64Low = -9223372036854775808.0L;
constexpr Extended Int64End = 9223372036854775808.0L;

std::int64_t ToInt64(Extended whole) {
    if (std::isnan(whole) || whole < Int64Low || whole >= Int64End) {
        throw EInvalidOp();
    }
    return static_cast<std::int64_t>(whole);
}

} // namespace

void RaiseStoreFault(Extended value) {
    // An infinite input counts as an overflow that happened earlier.
    if (std::isnan(value)) {
        throw EInvalidOp();
    }
    throw EOverflow();
}

Extended Divide(Extended dividend, Extended divisor) {
    if (std::isnan(dividend) || std::isnan(divisor)) {
        throw EInvalidOp();
    }
    if (divisor == 0.0L) {
        if (dividend == 0.0L) {
            throw EInvalidOp();
        }
        throw EZeroDivide();
    }
    const Extended quotient = dividend / divisor;
    if (std::isnan(quotient)) { // infinity / infinity
        throw EInvalidOp();
    }
    if (std::isinf(quotient) && std::isfinite(dividend)) {
        throw EOverflow();
    }
    return quotient;
}

Extended Sqrt(Extended value) {
    // -0 is not below zero: its root is -0, as the hardware gives it.
    if (std::isnan(value) || value < 0.0L) {
        throw EInvalidOp();
    }
    return std::sqrt(value);
}

Extended Sin(Extended radians) {
    return std::sin(radians);
}

std::int64_t Trunc(Extended value) {
    return ToInt64(std::trunc(value));
}

// nearbyint rounds in the current mode, which the program never changes from round-to-nearest-even.
std::int64_t Round(Extended value) {
    return ToInt64(std::nearbyint(value));
}
