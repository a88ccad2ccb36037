/*
 * Tests how setup text is parsed: which texts and choices come out, which input is a problem and
 * which only a warning, and whether the bytes are UTF-8 at all. ParseSetup keeps numbers as text
 * and does not judge their values; that is left to CheckSetupText, which one test here uses to
 * take a text through both steps. Most cases swap one line of the start-up setup through WithLine,
 * so the line numbers in the messages depend on the order of its twelve lines.
 */
#include "lab/setup/core/SetupParse.h"
#include "lab/setup/core/SetupFile.h"
#include "tests/setup/SetupTexts.h"
#include "vcl/core/Text.h"

#include <gtest/gtest.h>

namespace {

class SetupParseTest : public testing::Test {
protected:
    void SetUp() override { SetDecimalSeparatorOverride('.'); }
    void TearDown() override { SetDecimalSeparatorOverride('\0'); }

    // Joins the problems into one text for the failure message, so that a reading that should have
    // passed says why it did not.
    static std::string Problems(const TSetupReading& reading) {
        std::string all;
        for (const TSetupProblem& p : reading.Problems)
            all += Describe(p) + "\n";
        return all;
    }
};

// Numbers stay as written, "30.0" and not 30, while choices become item numbers counted from 0.
// Lines are counted from 1.
TEST_F(SetupParseTest, TheStartUpValuesKeepTheirTextsAndChoices) {
    const TSetupReading r = ParseSetup(StartUpSetup());
    ASSERT_TRUE(r.Ok()) << Problems(r);
    EXPECT_TRUE(r.Warnings.empty());
    const TSetup& s = r.Setup;
    EXPECT_EQ(s.V0, "30.0");
    EXPECT_EQ(s.Damping, "0.05");
    EXPECT_EQ(s.SpringK, "5.0");
    EXPECT_EQ(s.Mass, "15.0");
    EXPECT_EQ(s.Gravity, "9.81");
    EXPECT_EQ(s.Dt, "1.0");
    EXPECT_EQ(s.X0, "100");
    EXPECT_FALSE(s.Displaced);
    EXPECT_EQ(s.SpringType, 1);
    // The item is the place of the scale in 1, 2, 4, 8, so 3 stands for a scale of 8.
    EXPECT_EQ(s.ScaleItem, 3);
    EXPECT_TRUE(s.Detail);
    EXPECT_EQ(s.Lines.at("k"), 4);
}

TEST_F(SetupParseTest, ChoicesMapToTheWindowsItems) {
    struct Case {
        const char* key;
        const char* line;
        int displaced, springType, scaleItem, detail;
    };
    // Each row changes one choice and repeats the start-up values 0, 1, 3, 1 for the others, so a
    // line that altered a second choice would fail as well.
    const Case cases[] = {
        {"start", "start = \"displaced\"", 1, 1, 3, 1},
        {"spring", "spring = \"pull\"", 0, 0, 3, 1},
        {"scale", "scale = 1", 0, 1, 0, 1},
        {"scale", "scale = 2", 0, 1, 1, 1},
        {"scale", "scale = 4", 0, 1, 2, 1},
        {"detail", "detail = false", 0, 1, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const TSetupReading r = ParseSetup(WithLine(c.key, c.line));
        ASSERT_TRUE(r.Ok()) << Problems(r);
        EXPECT_EQ(r.Setup.Displaced, c.displaced == 1);
        EXPECT_EQ(r.Setup.SpringType, c.springType);
        EXPECT_EQ(r.Setup.ScaleItem, c.scaleItem);
        EXPECT_EQ(r.Setup.Detail, c.detail == 1);
    }
}

// The parser must hand on the characters themselves, since a detour through a number would lose
// the plus sign of +5 or the exponent of 1.5e3. Forms such as 1_000, 0x10 and inf pass here and
// are refused only when CheckSetupText reads them as a field would.
TEST_F(SetupParseTest, ANumberKeepsTheTextTheFileGivesIt) {
    struct Case {
        const char* line;
        const char* text;
    };
    const Case cases[] = {
        {"k = 1.5e3", "1.5e3"},     {"k = +5", "+5"},     {"k = -0", "-0"},
        {"k = 5 # a comment", "5"}, {"k=7.25", "7.25"},   {"\"k\" = 2.5", "2.5"},
        {"k = 1_000", "1_000"},     {"k = 0x10", "0x10"}, {"k = inf", "inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const TSetupReading r = ParseSetup(WithLine("k", c.line));
        ASSERT_TRUE(r.Ok()) << Problems(r);
        EXPECT_EQ(r.Setup.SpringK, c.text);
    }
    // A character before the number that takes several bytes does not shift it.
    const TSetupReading r = ParseSetup("\"é\" = 1\n" + WithLine("k", "k = 12.5"));
    // The added key is unknown, which gives a warning and not a problem, so the reading is still
    // Ok.
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Setup.SpringK, "12.5");
}

TEST_F(SetupParseTest, EveryBadInputIsAProblemNamingItsKeyAndLine) {
    struct Case {
        const char* name;
        std::string text;
        const char* problem; // Describe() of the first problem
    };
    const Case cases[] = {
        {"syntax error", WithLine("k", "k = = 5"), "line 4: not a valid setup: "},
        {"a key twice", StartUpSetup() + "k = 6\n", "line 13: not a valid setup: "},
        {"a text for a number", WithLine("k", "k = \"5\""),
         "k (line 4): a number is needed here, not a text"},
        {"a list for a number", WithLine("mass", "mass = [1, 2]"),
         "mass (line 5): a number is needed here, not a list"},
        {"a number for a choice", WithLine("start", "start = 1"),
         "start (line 9): \"rest\" or \"displaced\" is needed here, not an integer"},
        {"an unknown choice", WithLine("spring", "spring = \"push\""),
         "spring (line 10): \"push\" is none of \"pull\" or \"pushpull\""},
        {"a scale that is none", WithLine("scale", "scale = 3"),
         "scale (line 11): 3 is none of 1, 2, 4 or 8"},
        {"a decimal scale", WithLine("scale", "scale = 2.0"),
         "scale (line 11): 1, 2, 4 or 8 is needed here, not a decimal number"},
        {"a text for the box", WithLine("detail", "detail = \"yes\""),
         "detail (line 12): true or false is needed here, not a text"},
        {"a missing key", WithLine("gravity", ""),
         "gravity: missing (the window's start-up value is not taken in its place)"},
        {"no format", WithLine("format", ""),
         "format: missing (the window's start-up value is not taken in its place)"},
        {"a newer format", WithLine("format", "format = 2"),
         "format (line 1): this setup needs a program that reads format 2; this one reads format 1 and "
         "older"},
        {"format 0", WithLine("format", "format = 0"), "format (line 1): there is no format 0"},
        {"a decimal format", WithLine("format", "format = 1.0"),
         "format (line 1): a whole number is needed here, not a decimal number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TSetupReading r = ParseSetup(c.text);
        ASSERT_FALSE(r.Ok());
        // Only the beginning is compared, as long as the expected text. The syntax rows stop after
        // "not a valid setup: " because the details that follow are not pinned here.
        EXPECT_EQ(Describe(r.Problems.front()).substr(0, std::string(c.problem).size()), c.problem);
    }
}

// Missing keys are all reported in one reading, in the order of the start-up setup. Each key adds
// a blank, hence the one at the end.
TEST_F(SetupParseTest, EveryMissingKeyIsNamed) {
    const TSetupReading r = ParseSetup("format = 1\n");
    std::string keys;
    for (const TSetupProblem& p : r.Problems)
        keys += p.Key + " ";
    EXPECT_EQ(keys, "v0 damping k mass gravity dt x0 start spring scale detail ");
}

// The same text under format 1 would bring eleven problems: the text given for mass and ten
// missing keys. A newer format may mean other things by its keys, so the format is the only
// problem reported.
TEST_F(SetupParseTest, ANewerFormatIsNotReadFurther) {
    const TSetupReading r = ParseSetup("format = 7\nmass = \"heavy\"\n");
    ASSERT_EQ(r.Problems.size(), 1u);
    EXPECT_EQ(r.Problems[0].Key, "format");
}

// An unknown table counts as one warning under its own name; the x inside it adds none.
TEST_F(SetupParseTest, AnUnknownKeyIsAWarningAndTheRestOpens) {
    const TSetupReading r = ParseSetup(StartUpSetup() + "color = \"red\"\n[extra]\nx = 1\n");
    ASSERT_TRUE(r.Ok()) << Problems(r);
    ASSERT_EQ(r.Warnings.size(), 2u);
    EXPECT_EQ(Describe(r.Warnings[0]), "color (line 13): unknown key, ignored");
    EXPECT_EQ(r.Warnings[1].Key, "extra");
}

// The mark stands before the first key and each line ends in a carriage return and a line feed.
// Going through CheckSetupText also shows that no carriage return sticks to a number, which would
// then fail to convert.
TEST_F(SetupParseTest, AByteOrderMarkAndWindowsLineEndsAreRead) {
    std::string text = "\xEF\xBB\xBF";
    for (char c : StartUpSetup())
        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const TCheckedSetup r = CheckSetupText(text, 501);
    ASSERT_TRUE(r.Ok()) << Problems(r.Reading);
    EXPECT_EQ(r.Reading.Setup.SpringK, "5.0");
}

// Needs no fixture, because no number is read and the decimal separator plays no part.
TEST(SetupUtf8Test, OnlyWellFormedUtf8Passes) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        int line;
    };
    // For refused text the line is that of the malformed byte, counted from 1: two line ends come
    // before it in the Latin-1 row, which gives 3. In the row cut short the text ends inside a
    // character, so the check has to stop at the end of the text and not wait for the rest.
    const Case cases[] = {
        {"ascii", "a\nb", true, 2},
        {"two-byte", "caf\xC3\xA9", true, 1},
        {"four-byte", "\xF0\x9F\x98\x80", true, 1},
        {"latin-1", "a\nb\ncaf\xE9", false, 3},
        {"cut short", "\xE2\x82", false, 1},
        {"overlong", "\xC0\xAF", false, 1},
        {"surrogate", "\xED\xA0\x80", false, 1},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, 1},
        {"lone continuation", "\x80", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int line = 0;
        EXPECT_EQ(IsUtf8(c.text, line), c.ok);
        // The line is compared only for refused text, so the line numbers in the rows that pass
        // have no effect.
        if (!c.ok) {
            EXPECT_EQ(line, c.line);
        }
    }
}

} // namespace
