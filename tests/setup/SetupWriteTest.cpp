/*
 * Checks how setup values turn into text and come back unchanged. Numbers go through
 * ShortestDecimal and are read back by way of FieldText and StrToFloat; whole setups go through
 * SetupText and are opened again by CheckSetupText. The decimal separator is state that these
 * functions share across calls, so the tests set it before each conversion and repeat the work
 * with a point and with a comma. The written text must be the same under both.
 */
#include "lab/setup/core/SetupWrite.h"
#include "lab/setup/core/SetupFile.h"
#include "vcl/core/Text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <random>

namespace {

class SetupWriteTest : public testing::Test {
protected:
    // The separator is set through a free function and outlives the test object, so it is put back
    // here or the next test would start with a comma.
    void TearDown() override { SetDecimalSeparatorOverride('\0'); }
};

// Compares bytes because == calls 0 and -0 equal, and a lost sign of zero would pass unseen.
bool SameBits(Single a, Single b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(SetupWriteTest, NumbersAreTheShortestDecimalThatReadsBack) {
    struct Case {
        Single value;
        const char* text;
    };
    // Each text has just enough digits: 0.3333333 would read back as a neighbouring Single, so a
    // third needs 0.33333334, while 1e-45 is enough for the smallest subnormal, about 1.4e-45.
    const Case cases[] = {
        {30.0f, "30"},
        {0.05f, "0.05"},
        {9.81f, "9.81"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {FLT_MAX, "3.4028235e+38"},
        {FLT_TRUE_MIN, "1e-45"},
        {FLT_MIN, "1.1754944e-38"},
        {1e10f, "1e+10"},
        {0.01f, "0.01"},
        {1.0f / 3, "0.33333334"},
    };
    for (const char separator : {'.', ','}) {
        SetDecimalSeparatorOverride(separator);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(ShortestDecimal(c.value), c.text);
        }
    }
}

TEST_F(SetupWriteTest, EverySingleReadsBackThroughTheFieldsConversion) {
    // The fixed seed repeats the same bit patterns on every run. Random bits reach tiny and huge
    // exponents alike, and the comma pass goes on with new patterns.
    std::mt19937 random(20261225);
    for (const char separator : {'.', ','}) {
        SetDecimalSeparatorOverride(separator);
        for (int i = 0; i < 200000; ++i) {
            std::uint32_t bits = random();
            Single value;
            std::memcpy(&value, &bits, sizeof value);
            // Patterns with all exponent bits set are infinities or NaNs, which have no decimal to
            // read back.
            if (!std::isfinite(value))
                continue;
            const std::string text = ShortestDecimal(value);
            const Single back = ToSingle(StrToFloat(FieldText(text)));
            ASSERT_TRUE(SameBits(back, value)) << text;
        }
    }
}

TEST_F(SetupWriteTest, AWrittenSetupOpensWithTheSameValuesInEitherLocale) {
    TSetupValues v;
    v.V0 = -12.125f;
    v.Damping = 0.3f;
    v.SpringK = 7.77f;
    v.Mass = 0.001f;
    v.Gravity = 0;
    v.Dt = 0.25f;
    v.X0 = -1e-3f;
    v.Displaced = true;
    v.SpringType = 0;
    v.ScaleItem = 1;
    v.Detail = false;
    for (const char writer : {'.', ','}) {
        for (const char reader : {'.', ','}) {
            SCOPED_TRACE(std::string("written with ") + writer + ", read with " + reader);
            SetDecimalSeparatorOverride(writer);
            const std::string text = SetupText(v);
            // The walk needs a newline at the end of the text: `at` then reaches text.size().
            // Without it, npos + 1 would wrap to 0 and start over.
            for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
                const std::string line = text.substr(at, text.find('\n', at) - at);
                // Commas are allowed in the remarks after '#'; a line without '#' is searched
                // whole.
                EXPECT_EQ(line.substr(0, line.find('#')).find(','), std::string::npos) << line;
            }
            SetDecimalSeparatorOverride(reader);
            const TCheckedSetup r = CheckSetupText(text, 501);
            ASSERT_TRUE(r.Ok());
            EXPECT_TRUE(r.Reading.Warnings.empty());
            const TSetupValues& b = r.Values;
            for (auto [a, c] : {std::pair{v.V0, b.V0},
                                {v.Damping, b.Damping},
                                {v.SpringK, b.SpringK},
                                {v.Mass, b.Mass},
                                {v.Gravity, b.Gravity},
                                {v.Dt, b.Dt},
                                {v.X0, b.X0}})
                EXPECT_TRUE(SameBits(a, c));
            EXPECT_EQ(b.Displaced, v.Displaced);
            EXPECT_EQ(b.SpringType, v.SpringType);
            EXPECT_EQ(b.ScaleItem, v.ScaleItem);
            EXPECT_EQ(b.Detail, v.Detail);
        }
    }
}

TEST_F(SetupWriteTest, TheFileReadsAsATeacherWouldWriteIt) {
    // With a comma as separator, the points expected below come from the writer itself. The
    // choices are left at their defaults.
    SetDecimalSeparatorOverride(',');
    TSetupValues v;
    v.V0 = 30, v.Damping = 0.05f, v.SpringK = 5, v.Mass = 15, v.Gravity = 9.81f, v.Dt = 1, v.X0 = 100;
    EXPECT_EQ(SetupText(v), "# Wobblix setup: the main window's fields and choices.\n"
                            "format = 1\n"
                            "v0 = 30  # initial velocity, + = down\n"
                            "damping = 0.05  # fraction of critical damping, 0 to 1\n"
                            "k = 5  # spring constant, above 0\n"
                            "mass = 15  # mass, above 0\n"
                            "gravity = 9.81  # gravity, 0 or more\n"
                            "dt = 1  # time increment per step, 0.01 to 1.0 s\n"
                            "x0 = 100  # initial displacement from rest\n"
                            "start = \"rest\"  # \"rest\" or \"displaced\"\n"
                            "spring = \"pushpull\"  # \"pull\" or \"pushpull\"\n"
                            "scale = 8  # times real time: 1, 2, 4 or 8\n"
                            "detail = true  # a row per frame in the results list\n");
}

} // namespace
