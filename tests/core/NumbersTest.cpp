/*
 * Checks extended arithmetic that raises an exception where plain floating point would yield a NaN
 * or an infinity. FaultOf turns a call into the message of its fault, so one table can pair calls
 * with messages. The other tests fix the results close to the limits: narrowing to Single in one
 * rounding, the largest and smallest values, and the tie rules of Trunc and Round. Results are
 * compared without tolerance and rely on a long double with a 64-bit significand.
 */
#include "vcl/core/Numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Runs the call and returns the message of the math fault it raised, or "" when it raised none.
std::string FaultOf(const std::function<void()>& call) {
    // Only EMathError is turned into a message; an exception of another kind passes through to the
    // calling test.
    try {
        call();
    } catch (const EMathError& error) {
        return error.Message();
    }
    return "";
}

constexpr const char* ZeroDivide = "Floating point division by zero";
constexpr const char* Overflow = "Floating point overflow";
constexpr const char* InvalidOp = "Invalid floating point operation";
constexpr Extended Nan = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended Infinity = std::numeric_limits<Extended>::infinity();

TEST(Faults, EachFaultIsAnExceptionWithItsMessage) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* message;
    };
    // 0 / 0 counts as invalid rather than as a division by zero, and a NaN operand is a fault
    // instead of being passed on. Near the 64-bit limit, 9223372036854775807.5 is a tie that Round
    // takes to the even 2^63, one past the largest integer. The neighbors 2^63 and -2^63 - 1 are
    // both exact in extended, so they test the first values out of range.
    const Case cases[] = {
        {"x / 0", [] { Divide(1.0L, 0.0L); }, ZeroDivide},
        {"-x / -0", [] { Divide(-2.0L, -0.0L); }, ZeroDivide},
        {"0 / 0", [] { Divide(0.0L, 0.0L); }, InvalidOp},
        {"NaN / 1", [] { Divide(Nan, 1.0L); }, InvalidOp},
        {"quotient beyond extended", [] { Divide(LDBL_MAX, 0.5L); }, Overflow},
        {"root of a negative", [] { Sqrt(-1e-30L); }, InvalidOp},
        {"store beyond Single", [] { ToSingle(1e39L); }, Overflow},
        {"negative store beyond Single", [] { ToSingle(-1e39L); }, Overflow},
        {"store of infinity", [] { ToSingle(-Infinity); }, Overflow},
        {"store of NaN", [] { ToSingle(Nan); }, InvalidOp},
        {"Trunc of NaN", [] { Trunc(Nan); }, InvalidOp},
        {"Trunc beyond 64 bits", [] { Trunc(9223372036854775808.0L); }, InvalidOp},
        {"Trunc below 64 bits", [] { Trunc(-9223372036854775809.0L); }, InvalidOp},
        {"Round of NaN", [] { Round(Nan); }, InvalidOp},
        {"Round beyond 64 bits", [] { Round(1e19L); }, InvalidOp},
        {"Round up to 2^63", [] { Round(9223372036854775807.5L); }, InvalidOp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FaultOf(c.call), c.message);
    }
}

TEST(Faults, AllDeriveFromException) {
    EXPECT_THROW(Divide(1.0L, 0.0L), Exception);
    EXPECT_THROW(ToSingle(1e39L), Exception);
    EXPECT_THROW(Sqrt(-1.0L), Exception);
    // The same text must reach a handler that knows nothing but std::exception.
    try {
        ToSingle(1e39L);
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), Overflow);
    }
}

TEST(ToSingle, RoundsOnceToNearest) {
    // 1 + 2^-24 + 2^-60 is just above the halfway point between two Singles; going through double
    // first would land exactly on the half and round down to 1.
    const Extended aboveHalf = 1.0L + 0x1p-24L + 0x1p-60L;
    // The next Single after 1 is 1 + 2^-23, so anything above the midpoint 1 + 2^-24 has to go
    // there.
    EXPECT_EQ(ToSingle(aboveHalf), 1.0f + 0x1p-23f);
    EXPECT_EQ(ToSingle(1.0L + 0x1p-24L), 1.0f); // exactly half: to even
    EXPECT_EQ(ToSingle(0.1L), 0.1f);
    EXPECT_EQ(ToSingle(29.43L), 29.4300003f);
    EXPECT_EQ(ToSingle(-0.0L), 0.0f);
    // -0.0 == 0.0 holds, so the comparison above cannot see the sign.
    EXPECT_TRUE(std::signbit(ToSingle(-0.0L)));
}

TEST(ToSingle, LargestAndSmallestValuesAreNoFault) {
    EXPECT_EQ(ToSingle(FLT_MAX), FLT_MAX);
    // Below the half step above the largest Single the value still rounds down to it.
    EXPECT_EQ(ToSingle(static_cast<Extended>(FLT_MAX) + 0x1p102L), FLT_MAX);
    // Singles near the top are 2^104 apart. Adding 2^103 is exactly half a step, and the tie goes
    // to the even neighbor 2^128, which no Single can hold.
    EXPECT_EQ(FaultOf([] { ToSingle(static_cast<Extended>(FLT_MAX) + 0x1p103L); }), Overflow);
    // Underflow to a subnormal or to zero is not a fault.
    EXPECT_EQ(ToSingle(0x1p-140L), 0x1p-140f);
    // Far below half of the smallest subnormal, 2^-149, so it becomes zero.
    EXPECT_EQ(ToSingle(1e-50L), 0.0f);
    EXPECT_EQ(ToSingle(-1e-50L), -0.0f);
}

TEST(Arithmetic, CheckedOperationsGiveTheExtendedResult) {
    // Exact equality shows that the quotient keeps its full precision; a detour through double
    // would lose the last 11 bits.
    EXPECT_EQ(Divide(1.0L, 3.0L), 1.0L / 3.0L);
    EXPECT_EQ(Divide(0.0L, -5.0L), 0.0L);
    EXPECT_EQ(Sqrt(2.0L), sqrtl(2.0L));
    // Negative zero is not below zero, so its root is no fault.
    EXPECT_EQ(Sqrt(-0.0L), 0.0L);
    EXPECT_EQ(Sin(0.5L), sinl(0.5L));
    EXPECT_EQ(Sin(Pi / 2), 1.0L);
    EXPECT_EQ(Pi, 0xc.90fdaa22168c235p-2L); // pi to the last bit of the 64-bit significand
}

TEST(Arithmetic, TruncCutsTowardZeroAndRoundHalvesToEven) {
    struct Case {
        Extended value;
        std::int64_t trunc;
        std::int64_t round;
    };
    const Case cases[] = {
        {2.7L, 2, 3},
        {-2.7L, -2, -3},
        {0.5L, 0, 0},
        {1.5L, 1, 2},
        {2.5L, 2, 2},
        {-2.5L, -2, -2},
        {-3.5L, -3, -4},
        {0.49999999999999999995L, 0, 0},
        {-0.0L, 0, 0},
        {1e18L, 1000000000000000000, 1000000000000000000},
        {-9223372036854775808.0L, INT64_MIN, INT64_MIN},
        {9223372036854775807.0L, INT64_MAX, INT64_MAX},
    };
    for (const Case& c : cases) {
        // Only the label passes through double and may show a rounded number; the checks use the
        // full value.
        SCOPED_TRACE(static_cast<double>(c.value));
        EXPECT_EQ(Trunc(c.value), c.trunc);
        EXPECT_EQ(Round(c.value), c.round);
    }
}

} // namespace
