#pragma once
// The number model of the program: every stored quantity is a Single, every right-hand side is
// evaluated in x87 extended precision, and the value is rounded to Single once, when it is stored.
// Floating-point faults are raised as exceptions; no stored value is ever an infinity or a NaN.

#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

using Single = float;
using Extended = long double;
using Integer = std::int32_t;

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Rounds once to Single. Raises EOverflow when the rounded value does not fit a Single and
// EInvalidOp for a NaN; underflow to a subnormal or to zero is not a fault. Inline: the dry run
// and the run loop store millions of values.
[[noreturn]] void RaiseStoreFault(Extended value);
inline Single ToSingle(Extended value) {
    const Single stored = static_cast<Single>(value);
    if (!std::isfinite(stored)) [[unlikely]]
        RaiseStoreFault(value);
    return stored;
}

// Checked division: x / 0 raises EZeroDivide, 0 / 0 raises EInvalidOp.
Extended Divide(Extended dividend, Extended divisor);

// Checked square root: a negative argument raises EInvalidOp.
Extended Sqrt(Extended value);

// Sine in extended precision.
Extended Sin(Extended radians);

// Cuts toward zero. A NaN or a value outside the 64-bit range raises EInvalidOp.
std::int64_t Trunc(Extended value);

// Nearest integer, halves to even. A NaN or a value outside the 64-bit range raises EInvalidOp.
std::int64_t Round(Extended value);

// pi to the full extended precision.
inline constexpr Extended Pi = 3.14159265358979323846264338327950288L;
