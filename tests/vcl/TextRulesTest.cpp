// Edit fields and memos take no drops; memos set a tab stop every eight average character widths.

#include "tests/support/FakeServices.h"
#include "tests/support/Gui.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// Checks an edit and a memo on one form through their Qt widgets: dropped text must leave both
// unchanged, and the memo's tab stops must follow its font. The fixture gives both a known text,
// "0.1" and "Time", to compare with after a drop. The tab tests read the stop distance from the
// widget, and the last one measures where the headings really land once the form is shown.
class TextRulesTest : public testing::Test {
protected:
    TextRulesTest() {
        form->SetClientWidth(400);
        form->SetClientHeight(300);
        edit.SetParent(form);
        edit.SetBounds(10, 10, 60, 21);
        edit.SetText("0.1");
        memo.SetParent(form);
        memo.SetBounds(100, 10, 233, 200);
        memo.Lines().Add("Time");
    }

    // The cast is not checked at run time, so the memo's widget has to be a QPlainTextEdit.
    QPlainTextEdit* Text() const { return static_cast<QPlainTextEdit*>(memo.Widget()); }

    TForm* form = new TForm(Application);
    TEdit& edit = *new TEdit(form);
    TMemo& memo = *new TMemo(form);
};

TEST_F(TextRulesTest, FieldsAndMemosTakeNoDrops) {
    int changes = 0;
    // Set after the fixture's SetText, so the count covers only what the drops do.
    edit.OnChange = [&](TObject*) { ++changes; };
    ShowAndActivate(*form);
    struct Target {
        const char* name;
        TControl* control;
    };
    const Target targets[] = {{"edit", &edit}, {"memo", &memo}};
    for (const Target& target : targets) {
        SCOPED_TRACE(target.name);
        EXPECT_FALSE(TakesDrop(*target.control, "501"));
    }
    EXPECT_EQ(edit.Text(), "0.1");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Lines(&memo), std::vector<std::string>{"Time"});
}

TEST_F(TextRulesTest, MemoTabStopIsEightAverageCharacterWidthsOfItsFont) {
    const int average = QFontMetrics(Text()->font()).averageCharWidth();
    ASSERT_GT(average, 0);
    EXPECT_EQ(Text()->tabStopDistance(), 8 * average);

    TFont larger;
    larger.Height = -16;
    memo.SetFont(larger);
    const int largerAverage = QFontMetrics(Text()->font()).averageCharWidth();
    // Makes sure the new font really is wider; otherwise a stop left at its old distance could
    // pass the next check.
    EXPECT_GT(largerAverage, average);
    EXPECT_EQ(Text()->tabStopDistance(), 8 * largerAverage);
}

// The results header in a memo as wide as the results memo: one line, each heading at its stop.
TEST_F(TextRulesTest, ResultsHeaderStaysOneLine) {
    // The scroll bar takes some of the memo's width, so the header has to fit in what remains.
    memo.SetScrollBars(ssVertical);
    memo.Lines().Clear();
    memo.Lines().Add("Time\tA\tV\tX");
    ShowAndActivate(*form);
    const QTextBlock header = Text()->document()->firstBlock();
    ASSERT_NE(header.layout(), nullptr);
    // lineAt(0) below needs a laid-out line, so the test stops here if there is none.
    ASSERT_GT(header.layout()->lineCount(), 0);
    EXPECT_EQ(header.layout()->lineCount(), 1);
    const QTextLine line = header.layout()->lineAt(0);
    const int stop = static_cast<int>(Text()->tabStopDistance());
    for (int heading = 1; heading <= 3; ++heading) {
        SCOPED_TRACE(heading);
        // Gives 5 for A, 7 for V and 9 for X: "Time" and its tab take five characters, each later
        // heading and its tab two.
        const int position = 5 + 2 * (heading - 1); // after "Time\t", "A\t", "V\t"
        // Measured from the line's own start, so a left margin cancels out. X, the third heading,
        // must stand three stops in, to within a pixel.
        EXPECT_NEAR(line.cursorToX(position) - line.cursorToX(0), heading * stop, 1.0);
    }
}

} // namespace
