/*
 * Checks how StrToFloat reads a text: the whole of it, apart from surrounding white space, must be
 * one decimal number, or an EConvertError quotes the text. Tables of accepted and rejected texts
 * run with the point forced as separator. Later tests switch to a comma or let the separator
 * follow the numeric locale. The separator setting is shared with FormatFixed and outlives a call,
 * so the tests that change it also put it back.
 */
#include "vcl/core/Text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <string>

namespace {

class StrToFloatTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparatorOverride('.'); }
    void TearDown() override { SetDecimalSeparatorOverride('\0'); }

    static std::string NotValid(const std::string& text) {
        std::string message = "'";
        // Appending the std::string keeps its full length, including a null character inside it.
        message += text;
        message += "' is not a valid floating point value";
        return message;
    }

    // The message of the conversion error, or "" when the text converts.
    static std::string ErrorOf(const std::string& text) {
        // Only a conversion error is caught, so numbers too large for extended, such as "1e5000",
        // must also surface as one.
        try {
            StrToFloat(text);
        } catch (const EConvertError& error) {
            return error.Message();
        }
        return "";
    }
};

struct Accepted {
    const char* text;
    Extended value;
};

// Digits on one side of the separator are enough, and a lone separator, signed or not, reads as
// zero. Too small a number becomes zero without an error. The last text is slightly below LDBL_MAX
// but nearer to it than to its neighbor, so it reads as exactly that value.
TEST_F(StrToFloatTest, AcceptedTexts) {
    const Accepted cases[] = {
        {"0", 0.0L},
        {"30", 30.0L},
        {"1.5", 1.5L},
        {"-0.25", -0.25L},
        {"+7", 7.0L},
        {".5", 0.5L},
        {"-.5", -0.5L},
        {"5.", 5.0L},
        {".", 0.0L},
        {"-.", 0.0L},
        {"+.", 0.0L},
        {" 0.50", 0.5L},
        {"  9.81  ", 9.81L},
        {"\t12\n", 12.0L},
        {"0.1", 0.1L},
        {"0.015", 0.015L},
        {"1e3", 1000.0L},
        {"1.5E-2", 0.015L},
        {"-2e+2", -200.0L},
        {"3.e1", 30.0L},
        {"00012.50", 12.5L},
        {"1e40", 1e40L},
        {"1e4000", 1e4000L},
        {"1e-40", 1e-40L},
        {"1e-4940", 1e-4940L}, // subnormal
        {"1e-6000", 0.0L},     // underflows to zero, not an error
        {"0.3333333333333333333333333333333", 1.0L / 3.0L},
        {"1.189731495357231765e4932", LDBL_MAX}, // within half a step of the largest value
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToFloat(c.text), c.value);
    }
}

// Words, hexadecimal and trailing characters are refused although strtod would take them or stop
// quietly before them. ".e5" fails while "." passes: an exponent needs a digit in front of it.
// "1.1897314953572317655e4932" lies more than half a step above LDBL_MAX and so rounds out of
// range.
TEST_F(StrToFloatTest, RejectedTextsNameTheOriginalText) {
    const char* cases[] = {
        "",
        " ",
        "-",
        "+",
        " - ",
        "inf",
        "-inf",
        "Infinity",
        "nan",
        "NAN",
        "0x10",
        "1,5",
        "1.2.3",
        "1 2",
        "--1",
        "+-1",
        "1-",
        "1e",
        "1e+",
        "e5",
        ".e5",
        "-.e5",
        "1e5.0",
        "1.5f",
        "abc",
        "1e5x",
        "١٢",
        "1e5000",
        "-1e5000",
        "1.1897314953572317655e4932",
        "1e99999999999999999999",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // The message quotes the text as given, so " - " keeps its spaces.
        EXPECT_EQ(ErrorOf(text), NotValid(text));
    }
}

TEST_F(StrToFloatTest, LargestValueReadsBackFromItsDigits) {
    // The text has 4933 digits and no separator. Each digit string has to round back to the same
    // value, so neither the length nor the nearness to overflow may disturb the reading.
    EXPECT_EQ(StrToFloat(FormatFixed(LDBL_MAX, 0, 0)), LDBL_MAX);
    EXPECT_EQ(StrToFloat(FormatFixed(-LDBL_MAX, 0, 3)), -LDBL_MAX);
}

TEST_F(StrToFloatTest, EmbeddedNullIsNotAccepted) {
    // The length is passed because a plain C string would end at the null. The literal is split in
    // two because "\02" would be read as a single octal escape. A conversion that stopped at the
    // null would see a valid "1".
    const std::string text("1\0"
                           "2",
                           3);
    EXPECT_EQ(ErrorOf(text), NotValid(text));
}

TEST_F(StrToFloatTest, ValueBeyondSingleConvertsButOverflowsWhenStored) {
    const Extended value = StrToFloat("1e39");
    EXPECT_EQ(value, 1e39L);
    try {
        ToSingle(value);
        // Reached only when ToSingle throws nothing. 1e39 fits extended but exceeds the largest
        // Single, about 3.4e38, so the fault belongs to the store and not to the conversion.
        ADD_FAILURE() << "storing 1e39 raised nothing";
    } catch (const EOverflow& error) {
        EXPECT_EQ(error.Message(), "Floating point overflow");
    }
}

TEST_F(StrToFloatTest, CommaSeparatorReplacesThePoint) {
    SetDecimalSeparatorOverride(',');
    EXPECT_EQ(StrToFloat("1,5"), 1.5L);
    EXPECT_EQ(StrToFloat(" -0,25 "), -0.25L);
    EXPECT_EQ(StrToFloat(","), 0.0L);
    EXPECT_EQ(StrToFloat("-,"), 0.0L);
    EXPECT_EQ(StrToFloat("2,5e1"), 25.0L);
    // The comma takes the place of the point instead of joining it, so texts that were valid under
    // the fixture's setting now fail.
    EXPECT_EQ(ErrorOf("1.5"), "'1.5' is not a valid floating point value");
    EXPECT_EQ(ErrorOf("."), "'.' is not a valid floating point value");
    EXPECT_EQ(ErrorOf("1,5,0"), "'1,5,0' is not a valid floating point value");
}

TEST(DecimalSeparator, OverrideWinsAndResetReturnsToTheLocale) {
    // Gives the test a known locale to fall back on, whatever an earlier test or the environment
    // had chosen.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    EXPECT_EQ(DecimalSeparator(), '.');
    SetDecimalSeparatorOverride(',');
    EXPECT_EQ(DecimalSeparator(), ',');
    SetDecimalSeparatorOverride('\0');
    EXPECT_EQ(DecimalSeparator(), '.');
}

// A locale with a comma, where the machine has one: the separator follows it at each call, and the
// conversion and the format use it, without the C library's own conversion getting in the way.
TEST(DecimalSeparator, FollowsTheNumericLocale) {
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "ru_RU.UTF-8"};
    const char* found = nullptr;
    for (const char* name : names) {
        // setlocale installs the locale as well as testing for it, so after the break the one
        // found is already active. A failed call changes nothing, which is why skipping needs no
        // cleanup.
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            found = name;
            break;
        }
    }
    if (found == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    EXPECT_EQ(DecimalSeparator(), ',');
    EXPECT_EQ(StrToFloat(" 0,50"), 0.5L);
    // The locale's comma rules out the point, just as an explicit override does.
    EXPECT_THROW(StrToFloat("0.50"), EConvertError);
    EXPECT_EQ(FormatFixed(-0.125L, 8, 2), "   -0,13");
    // With the point forced, the conversion still reads "0.5" although strtod would stop at it.
    SetDecimalSeparatorOverride('.');
    EXPECT_EQ(StrToFloat("0.5"), 0.5L);
    EXPECT_EQ(FormatFixed(0.5L, 5, 2), " 0.50");
    // Both settings are undone. The final check then sees the point of the "C" locale, not the
    // override that was forced a moment ago.
    SetDecimalSeparatorOverride('\0');
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(DecimalSeparator(), '.');
}

} // namespace
