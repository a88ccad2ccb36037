/*
 * Tests the way from a setup's text to the Single values a run uses, and the problems reported
 * when a value breaks a rule. Each test takes the start-up setup, changes one or more lines of it
 * and passes the text to CheckSetupText, then compares either the values or the described
 * problems. The decimal separator is state outside the test object, so the fixture sets it before
 * each test and sets it back to '\0' after it.
 */
#include "lab/setup/core/SetupFile.h"
#include "tests/setup/SetupTexts.h"
#include "vcl/core/Text.h"

#include <gtest/gtest.h>

namespace {

class SetupCheckTest : public testing::Test {
protected:
    void SetUp() override { SetDecimalSeparatorOverride('.'); }
    void TearDown() override { SetDecimalSeparatorOverride('\0'); }

    // Compares through Describe, so key, line number and wording are all pinned at once. Warnings
    // are not included.
    static std::vector<std::string> Problems(const std::string& text) {
        std::vector<std::string> all;
        for (const TSetupProblem& p : CheckSetupText(text, 501).Reading.Problems)
            all.push_back(Describe(p));
        return all;
    }
};

// The f suffix matters: 0.05 and 9.81 have no exact binary form, so a Single compared with the
// double 9.81 would not be equal.
TEST_F(SetupCheckTest, TheStartUpValuesAreTheWindowsSingles) {
    const TCheckedSetup r = CheckSetupText(StartUpSetup(), 501);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Values.V0, 30.0f);
    EXPECT_EQ(r.Values.Damping, 0.05f);
    EXPECT_EQ(r.Values.SpringK, 5.0f);
    EXPECT_EQ(r.Values.Mass, 15.0f);
    EXPECT_EQ(r.Values.Gravity, 9.81f);
    EXPECT_EQ(r.Values.Dt, 1.0f);
    EXPECT_EQ(r.Values.TimeInc, 1.0f);
    EXPECT_EQ(r.Values.X0, 100.0f);
}

// The setup text keeps its point whatever the locale is. FieldText turns it into the field's
// separator, and the number read back must still be 9.81.
TEST_F(SetupCheckTest, NumbersAreReadWithTheLocalesSeparator) {
    SetDecimalSeparatorOverride(',');
    EXPECT_EQ(FieldText("9.81"), "9,81");
    const TCheckedSetup r = CheckSetupText(StartUpSetup(), 501);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Values.Gravity, 9.81f);
}

TEST_F(SetupCheckTest, EachValueIsCheckedByTheWindowsRules) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"beyond the Single range", WithLine("v0", "v0 = 1e39"), {"v0 (line 2): Floating point overflow"}},
        {"an underscore",
         WithLine("k", "k = 1_000"),
         {"k (line 4): '1_000' is not a valid floating point value"}},
        {"hexadecimal",
         WithLine("mass", "mass = 0x10"),
         {"mass (line 5): '0x10' is not a valid floating point value"}},
        {"infinity",
         WithLine("gravity", "gravity = inf"),
         {"gravity (line 6): 'inf' is not a valid floating point value"}},
        {"not a number",
         WithLine("x0", "x0 = nan"),
         {"x0 (line 8): 'nan' is not a valid floating point value"}},
        {"mass 0",
         WithLine("mass", "mass = 0"),
         {"mass (line 5): Mass and Spring constant should be positive."}},
        {"spring constant below 0",
         WithLine("k", "k = -2"),
         {"k (line 4): Mass and Spring constant should be positive."}},
        {"damping above 1",
         WithLine("damping", "damping = 1.5"),
         {"damping (line 3): Damping factor range is from 0 to 1"}},
        {"gravity below 0",
         WithLine("gravity", "gravity = -9.81"),
         {"gravity (line 6): Graviy must not be negative."}},
        {"time increment 0.009",
         WithLine("dt", "dt = 0.009"),
         {"dt (line 7): Time increment per calc loop must be between 0.01 and 1.0"}},
        {"time increment 1.004",
         WithLine("dt", "dt = 1.004"),
         {"dt (line 7): Time increment per calc loop must be between 0.01 and 1.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Problems(c.text), c.problems);
    }
}

TEST_F(SetupCheckTest, EveryProblemIsListedNotOnlyTheFirst) {
    std::string text = WithLine("mass", "mass = 0");
    // The 14 is the length of the text searched for and has to change with it. If the start-up
    // setup wrote this value differently, find would return npos and replace would throw
    // std::out_of_range.
    text = text.replace(text.find("damping = 0.05"), 14, "damping = 2.0");
    text = text.replace(text.find("gravity = 9.81"), 14, "gravity = -1.0");
    EXPECT_EQ(Problems(text),
              (std::vector<std::string>{"mass (line 5): Mass and Spring constant should be positive.",
                                        "damping (line 3): Damping factor range is from 0 to 1",
                                        "gravity (line 6): Graviy must not be negative."}));
}

TEST_F(SetupCheckTest, TheConfigurationsArithmeticFaultsAreProblems) {
    // The rest position is 3e38 x 15 / 0.5 = 9e39, while a Single ends near 3.4e38. Each input
    // fits by itself, so the fault comes from the arithmetic and not from reading the numbers.
    std::string huge = WithLine("gravity", "gravity = 3e38");
    huge.replace(huge.find("k = 5.0"), 7, "k = 0.5");
    ASSERT_EQ(Problems(huge).size(), 1u);
    EXPECT_EQ(
        Problems(huge)[0],
        "gravity (line 6): the rest position gravity x mass / spring constant: Floating point overflow");
    // The displaced start is worked out even for a weight at rest: opening sets the displacement,
    // whose field configures with the weight displaced.
    std::string far = WithLine("x0", "x0 = 3.4e38");
    // These values give a rest position of 1e38 x 1 / 1 = 1e38, which fits, as does 3.4e38 alone.
    // Only working out the displaced start can overflow, so exactly one problem is expected.
    far.replace(far.find("gravity = 9.81"), 14, "gravity = 1e38");
    far.replace(far.find("mass = 15.0"), 11, "mass = 1.0");
    far.replace(far.find("k = 5.0"), 7, "k = 1.0");
    EXPECT_EQ(Problems(far),
              (std::vector<std::string>{"x0 (line 8): the displaced start: Floating point overflow"}));
}

TEST_F(SetupCheckTest, TheTimeIncrementIsRoundedAsItsExitRuleRoundsIt) {
    struct Case {
        const char* dt;
        Single timeInc;
    };
    // Exact halves go to the even digit: 12.5 hundredths become 12 and 37.5 become 38. 0.015 is no
    // such tie, because its binary value lies just below it, so it gives 0.01 and not 0.02. 0.0091
    // is accepted and rounded up, although 0.009 is refused in the table of rules.
    const Case cases[] = {{"0.125", 0.12f}, {"0.375", 0.38f}, {"0.0091", 0.01f}, {"0.015", 0.01f},
                          {"0.999", 1.0f},  {"1", 1.0f},      {"0.5", 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        const TCheckedSetup r = CheckSetupText(WithLine("dt", std::string("dt = ") + c.dt), 501);
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(r.Values.TimeInc, c.timeInc);
    }
}

} // namespace
