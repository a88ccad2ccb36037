/*
 * Checks the fixed-point text that FormatFixed makes of an extended value: padded on the left to a
 * minimum width, rounded from the exact binary value with halves away from zero, and left whole
 * when it outgrows the field. The fixture forces the decimal separator so that the expected texts
 * hold under any locale. Tables cover chosen values, and a random comparison with snprintf covers
 * the rest. The numbers rely on a long double with a 64-bit significand and a 15-bit exponent.
 */
#include "vcl/core/Text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale.h>
#include <random>
#include <string>

namespace {

class FormatFixedTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparatorOverride('.'); }
    // '\0' removes the override, so the separator forced here does not leak into tests that run
    // later in the same process.
    void TearDown() override { SetDecimalSeparatorOverride('\0'); }
};

struct Case {
    const char* name;
    Extended value;
    int width;
    int decimals;
    const char* text;
};

// Whether a value is a half is decided by what is stored, not by the decimal literal: 0.125 is
// exact and gives 0.13, while 2.675 is stored slightly low and gives 2.67. A result that rounds to
// zero loses its minus sign, as -0.004 does. Width only pads: 99999.996 carries into 100000.00,
// nine characters in a field of eight. The rows around 2^63 cover the point where the integer part
// stops fitting a signed 64-bit integer.
TEST_F(FormatFixedTest, Table) {
    const Case cases[] = {
        {"zero", 0.0L, 8, 2, "    0.00"},
        {"negative zero", -0.0L, 8, 2, "    0.00"},
        {"half rounds away from zero", 0.125L, 8, 2, "    0.13"},
        {"negative half", -0.125L, 8, 2, "   -0.13"},
        {"tiny negative is zero", -0.004L, 8, 2, "    0.00"},
        {"negative just below half a hundredth", -0.005L, 8, 2, "    0.00"},
        {"negative Single just below half a hundredth", -0.005f, 8, 2, "    0.00"},
        {"exact binary value of 2.675 lies below the half", 2.675L, 8, 2, "    2.67"},
        {"exact binary value of 1.115 lies above the half", 1.115L, 8, 2, "    1.12"},
        {"0.285 lies below the half", 0.285L, 8, 2, "    0.28"},
        {"0.045 lies above the half", 0.045L, 8, 2, "    0.05"},
        {"exact half of a large value", 100.125L, 8, 2, "  100.13"},
        {"negative exact half, three digits", -100.375L, 8, 2, " -100.38"},
        {"just fills the field", 12345.67L, 8, 2, "12345.67"},
        {"negative just fills the field", -1234.567L, 8, 2, "-1234.57"},
        {"long number not cut", 1e10L, 8, 2, "10000000000.00"},
        {"long negative not cut", -123456.789L, 8, 2, "-123456.79"},
        {"rounding carries into a new digit", 99999.996L, 8, 2, "100000.00"},
        {"99999.995 lies below the half", 99999.995L, 8, 2, "99999.99"},
        {"rounding to the next unit", -0.999L, 8, 2, "   -1.00"},
        {"smallest subnormal", 0x1p-16445L, 8, 2, "    0.00"},
        {"Single value of 29.43", 29.4300003f, 8, 2, "   29.43"},
        {"frequency", 0.0919L, 6, 2, "  0.09"},
        {"frequency half", 2.345L, 6, 2, "  2.35"},
        {"frequency wider than field", 1234.5L, 6, 2, "1234.50"},
        {"period", 10.88L, 5, 1, " 10.9"},
        {"period half away from zero", 2.25L, 5, 1, "  2.3"},
        {"period negative half", -2.25L, 5, 1, " -2.3"},
        {"period 0.05 lies above the half", 0.05L, 5, 1, "  0.1"},
        {"period not cut", 12345.6L, 5, 1, "12345.6"},
        {"time increment", 0.1L, 5, 2, " 0.10"},
        {"time increment one", 1.0L, 5, 2, " 1.00"},
        {"time increment from a Single", 0.05f, 5, 2, " 0.05"},
        {"no decimals, half away from zero", 2.5L, 3, 0, "  3"},
        {"no decimals, negative half", -0.5L, 3, 0, " -1"},
        {"no width", 3.14159L, 0, 3, "3.142"},
        {"many decimals", 1.0L / 3.0L, 0, 18, "0.333333333333333333"},
        {"tiny value, many decimals", 0x1p-40L, 0, 18, "0.000000000000909495"},
        {"just below 2^63", 9223372036854775807.5L, 0, 2, "9223372036854775807.50"},
        {"just below 2^63, rounded", 9223372036854775807.5L, 0, 0, "9223372036854775808"},
        {"2^63", 9223372036854775808.0L, 8, 2, "9223372036854775808.00"},
        {"beyond 64 bits", -0x1p70L, 8, 1, "-1180591620717411303424.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text);
    }
}

TEST_F(FormatFixedTest, UsesTheLocaleSeparator) {
    // Replaces the point set by SetUp; TearDown clears this override as well.
    SetDecimalSeparatorOverride(',');
    const Case cases[] = {
        {"results table", -0.125L, 8, 2, "   -0,13"},
        {"frequency", 0.41L, 6, 2, "  0,41"},
        {"period", 10.88L, 5, 1, " 10,9"},
        {"time increment", 0.5L, 5, 2, " 0,50"},
        {"long number", 1e10L, 8, 2, "10000000000,00"},
        {"no decimals, no separator", 7.0L, 2, 0, " 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text);
    }
}

TEST_F(FormatFixedTest, LargestValueIsWrittenInFull) {
    const std::string text = FormatFixed(-LDBL_MAX, 8, 2);
    // One sign, 4933 integer digits for a value near 1.19e4932, and three characters for ".00".
    EXPECT_EQ(text.size(), 1 + 4933 + 3);
    EXPECT_EQ(text.substr(0, 12), "-11897314953");
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
}

TEST_F(FormatFixedTest, NotANumberAndInfinityAreNamed) {
    // The names are padded to the width like numbers; infinity keeps its sign.
    EXPECT_EQ(FormatFixed(std::numeric_limits<Extended>::quiet_NaN(), 8, 2), "     NAN");
    EXPECT_EQ(FormatFixed(-std::numeric_limits<Extended>::infinity(), 8, 2), "    -INF");
}

// The C library prints the exact decimal value correctly rounded, only with halves to even and
// with "-0.00": away from exact halves and zero the two must agree digit for digit.
TEST_F(FormatFixedTest, AgreesWithTheExactPrintoutAwayFromHalves) {
    // snprintf takes its decimal point from the current locale. uselocale switches only this
    // thread, so the global locale stays as it was.
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    const locale_t previous = uselocale(c);
    // The fixed seed makes a failing trial repeatable.
    std::mt19937_64 random(20240607);
    int compared = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        const auto bits = static_cast<long long>(random());
        const int exponent = static_cast<int>(random() % 100) - 90;
        const int decimals = static_cast<int>(random() % 7);
        // The shift by 0 to 63 bits spreads the magnitudes and the exponent runs from -90 to 9.
        // The lowest bit is thus worth at least 2^-90, which bounds the value to 90 decimal
        // places.
        const Extended value = std::ldexp(static_cast<Extended>(bits >> (random() % 64)), exponent);

        char exact[256];
        // With at least 90 decimals nothing is rounded away, so this is the exact value. The
        // longest text, about 22 integer digits and 96 decimals, fits the buffer.
        std::snprintf(exact, sizeof exact, "%.*Lf", decimals + 90, value);
        const std::string digits(exact);
        // The 90 digits after the last kept decimal. For 0.125 with two decimals they are a 5
        // followed by zeros, which marks an exact half.
        const std::string tail = digits.substr(digits.size() - 90);
        if (tail.find_first_not_of('0', 1) == std::string::npos && tail[0] == '5') {
            continue; // an exact half
        }
        char expected[256];
        std::snprintf(expected, sizeof expected, "%9.*Lf", decimals, value);
        std::string wanted(expected);
        // No digit other than zero but a minus sign: a negative value rounded to zero. Moving a
        // space to the front in place of the sign keeps the width at 9, so "    -0.00" becomes "
        // 0.00".
        if (wanted.find_first_of("123456789") == std::string::npos && wanted.find('-') != std::string::npos) {
            wanted.erase(wanted.find('-'), 1);
            wanted.insert(wanted.begin(), ' ');
        }
        ASSERT_EQ(FormatFixed(value, 9, decimals), wanted) << exact;
        ++compared;
    }
    uselocale(previous);
    freelocale(c);
    // Makes sure that the skipped halves have not hollowed out the test: fewer than 1000 of the
    // 20000 trials may be left out.
    EXPECT_GT(compared, 19000);
}

} // namespace
