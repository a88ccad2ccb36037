// A row appended to a memo is laid out alone: the row before it keeps the layout it has, and what
// the window shows of the memo after each row, scrolled or not, is what a fresh layout shows.

#include "tests/support/Gui.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>

namespace {

struct MemoAppend : ::testing::Test {
    MemoAppend() {
        form.SetBounds(0, 0, 320, 260);
        memo.SetParent(&form);
        memo.SetBounds(8, 8, 233, 200);
        memo.SetScrollBars(ssVertical);
        ShowAndActivate(form);
    }
    QPlainTextEdit* Text() const { return static_cast<QPlainTextEdit*>(memo.Widget()); }

    // The memo's pixels as the window system has them.
    QImage Shown() {
        Application->ProcessMessages();
        QWidget* window = Text()->window();
        const QPoint at = Text()->mapTo(window, QPoint(0, 0));
        return window->windowHandle()
            ->screen()
            ->grabWindow(window->winId(), at.x(), at.y(), Text()->width(), Text()->height())
            .toImage();
    }
    // The same after every line is laid out and painted anew.
    QImage Fresh() {
        QTextDocument* document = Text()->document();
        document->markContentsDirty(0, document->characterCount());
        Application->ProcessMessages();
        Text()->viewport()->repaint();
        return Shown();
    }

    TForm form{Application};
    TMemo memo{&form};
};

std::string Row(int row) {
    return "    " + std::to_string(row) + ".00\t-2.73\t30.00\t" + std::to_string(row % 7) + ".11";
}

// The row before is marked by a layout of its own, one line 10 pixels wide, which a new layout
// would replace.
TEST_F(MemoAppend, TheRowBeforeKeepsItsLayout) {
    memo.Lines().Add("Time    A       V       Pos");
    for (int row = 0; row < 5; ++row) {
        Application->ProcessMessages();
        const QTextBlock before = Text()->document()->lastBlock();
        QTextLayout* layout = before.layout();
        layout->beginLayout();
        layout->createLine().setLineWidth(10);
        layout->endLayout();
        memo.Lines().Add(Row(row));
        EXPECT_EQ(before.layout()->lineAt(0).width(), 10) << "row " << row;
        EXPECT_EQ(before.text().toStdString(), row == 0 ? "Time    A       V       Pos" : Row(row - 1));
        EXPECT_GT(Text()->document()->lastBlock().layout()->lineCount(), 0) << "the new row is laid out";
    }
    EXPECT_EQ(memo.Lines().Count(), 6);
}

TEST_F(MemoAppend, ShowsWhatAFreshLayoutShows) {
    // Rows that fit, rows that scroll, a row that wraps, an empty row, a cleared memo.
    for (int rowCount : {30, 8}) {
        memo.Lines().Clear();
        for (int row = 0; row < rowCount; ++row) {
            memo.Lines().Add(row == 5   ? Row(row) + " and a long tail that has to wrap to a second line"
                             : row == 6 ? ""
                                        : Row(row));
            const QImage shown = Shown();
            ASSERT_EQ(shown, Fresh()) << "after row " << row << " of " << rowCount;
        }
    }
    // Scrolled away from the end while rows arrive.
    QScrollBar* bar = Text()->verticalScrollBar();
    for (const int value : {0, bar->maximum() / 2}) {
        bar->setValue(value);
        memo.Lines().Add(Row(99));
        const QImage shown = Shown();
        ASSERT_EQ(shown, Fresh()) << "scrolled to " << value;
    }
}

// Edits that are not a new last line are laid out as before: the changed line shows its new text.
TEST_F(MemoAppend, OtherEditsLayOutTheChangedLine) {
    memo.Lines().Add("first");
    memo.Lines().Add("second");
    Application->ProcessMessages();
    QTextCursor cursor(Text()->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText("+more\nthird"); // changes the last line's text and adds one
    const QImage shown = Shown();
    EXPECT_EQ(shown, Fresh());
    EXPECT_EQ(memo.Lines().Count(), 3);
    EXPECT_EQ(Text()->document()->findBlockByNumber(1).text().toStdString(), "second+more");
}

} // namespace
