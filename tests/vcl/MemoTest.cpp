// Memo lines: an empty memo holds no line; Add appends exactly one.

#include "tests/support/FakeServices.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// Reads a memo back through Count and Strings, so that the tests can compare what Lines() reports
// with what was added through it or put straight into the Qt widget. Each test builds its own form
// and memo; the memo is declared after the form and so is destroyed first, while its owner still
// exists.
std::vector<std::string> LinesOf(TMemo& memo) {
    std::vector<std::string> lines;
    for (Integer i = 0; i < memo.Lines().Count(); ++i)
        lines.push_back(memo.Lines().Strings(i));
    return lines;
}

TEST(Memo, CountsLogicalLines) {
    TForm form(Application);
    TMemo memo(&form);
    memo.SetParent(&form);
    EXPECT_EQ(memo.Lines().Count(), 0);
    memo.Lines().Add("x");
    EXPECT_EQ(LinesOf(memo), std::vector<std::string>{"x"});
    memo.Lines().Clear();
    EXPECT_EQ(memo.Lines().Count(), 0);
    memo.Lines().Add(""); // one empty line is a line
    EXPECT_EQ(LinesOf(memo), std::vector<std::string>{""});
    memo.Lines().Add("second");
    memo.Lines().Add("");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(LinesOf(memo), (std::vector<std::string>{"", "second", ""}));
    // Three lines are held, so the valid indexes are 0 to 2 and 3 is the first one past the end.
    EXPECT_THROW(memo.Lines().Strings(3), Exception);
}

TEST(Memo, WrappedLinesStayOneLine) {
    TForm form(Application);
    TMemo memo(&form);
    memo.SetParent(&form);
    // Narrow enough that the long text has to wrap on the screen; the rows it takes there must not
    // show up in Count.
    memo.SetBounds(0, 0, 60, 100);
    const std::string longLine = "Program demonstating animation of a simple spring-mass ";
    memo.Lines().Add(longLine);
    memo.Lines().Add("next");
    EXPECT_EQ(LinesOf(memo), (std::vector<std::string>{longLine, "next"}));
    EXPECT_EQ(static_cast<QPlainTextEdit*>(memo.Widget())->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

TEST(Memo, HoldsTheWholeResultsTable) {
    TForm form(Application);
    TMemo memo(&form);
    memo.SetParent(&form);
    memo.SetScrollBars(ssVertical);
    for (int i = 0; i < 2001; ++i)
        memo.Lines().Add("    0.10    1.00    2.00    3.00");
    EXPECT_EQ(memo.Lines().Count(), 2001);
    EXPECT_EQ(static_cast<QPlainTextEdit*>(memo.Widget())->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST(Memo, UserEditsAreCounted) {
    TForm form(Application);
    TMemo memo(&form);
    memo.SetParent(&form);
    memo.Lines().Add("a");
    // This goes around Lines(), so Count has to follow the widget's text and not a tally of Add
    // calls.
    static_cast<QPlainTextEdit*>(memo.Widget())->appendPlainText("typed");
    EXPECT_EQ(memo.Lines().Count(), 2);
    static_cast<QPlainTextEdit*>(memo.Widget())->clear();
    // A cleared Qt document still has one empty block, yet it must count as no line.
    EXPECT_EQ(memo.Lines().Count(), 0);
}

TEST(Memo, ReadOnly) {
    TForm form(Application);
    TMemo memo(&form);
    EXPECT_FALSE(memo.ReadOnly());
    memo.SetReadOnly(true);
    EXPECT_TRUE(memo.ReadOnly());
}

} // namespace
