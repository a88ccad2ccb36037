// A row appended to a memo is laid out alone: the row before it keeps the layout it has, and what
// the window shows of the memo after each row, scrolled or not, is what a fresh layout shows.

#include "tests/support/Gui.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QGuiApplication>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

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

// The memo keeps its lines' bounding rectangles from one question to the next: after every kind of
// change, and after the view has asked for them, each is the one the toolkit's layout works out.
TEST_F(MemoAppend, KeptRectanglesAreTheLayoutsOwn) {
    const auto cursorAt = [this](int block) {
        QTextCursor cursor(Text()->document()->findBlockByNumber(block));
        return cursor;
    };
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"rows appended",
         [this] {
             for (int row = 0; row < 40; ++row)
                 memo.Lines().Add(Row(row));
         }},
        {"a row that wraps",
         [this] { memo.Lines().Add(Row(1) + " and a long tail that has to wrap to a second line"); }},
        {"an empty row", [this] { memo.Lines().Add(""); }},
        {"a row after the empty one", [this] { memo.Lines().Add(Row(2)); }},
        {"text typed into a row, which then wraps",
         [&] {
             QTextCursor cursor = cursorAt(3);
             cursor.movePosition(QTextCursor::EndOfBlock);
             cursor.insertText(" typed until the line no longer fits the memo's width");
         }},
        {"a row removed",
         [&] {
             QTextCursor cursor = cursorAt(5);
             cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
             cursor.removeSelectedText();
         }},
        {"the last row's text changed",
         [&] { cursorAt(Text()->document()->blockCount() - 1).insertText("-"); }},
        {"a line pasted at the end, outside the memo's own append",
         [&] {
             QTextCursor cursor(Text()->document());
             cursor.movePosition(QTextCursor::End);
             cursor.insertText("\na pasted line");
         }},
        {"lines pasted at the end",
         [&] {
             QTextCursor cursor(Text()->document());
             cursor.movePosition(QTextCursor::End);
             cursor.insertText("\npasted\nand more");
         }},
        {"the memo made narrower", [this] { memo.SetBounds(8, 8, 150, 200); }},
        {"the memo made wider", [this] { memo.SetBounds(8, 8, 260, 200); }},
        {"a larger font", [this] { Text()->setFont(QFont(Text()->font().family(), 15)); }},
        {"no wrapping", [this] { memo.SetWordWrap(false); }},
        {"wrapping again", [this] { memo.SetWordWrap(true); }},
        {"a wider margin", [this] { Text()->document()->setDocumentMargin(7); }},
        {"scrolled to the top", [this] { Text()->verticalScrollBar()->setValue(0); }},
        {"a row appended while scrolled away", [this] { memo.Lines().Add(Row(3)); }},
        {"cleared and filled again",
         [this] {
             memo.Lines().Clear();
             for (int row = 0; row < 3; ++row)
                 memo.Lines().Add(Row(row));
         }},
    };
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(Text()->document()->documentLayout());
    ASSERT_NE(layout, nullptr);
    for (const auto& [change, apply] : changes) {
        apply();
        Shown(); // the view paints and asks for the rectangles it needs
        for (QTextBlock block = Text()->document()->firstBlock(); block.isValid(); block = block.next())
            ASSERT_EQ(layout->blockBoundingRect(block),
                      layout->QPlainTextDocumentLayout::blockBoundingRect(block))
                << "line " << block.blockNumber() << " after " << change;
        ASSERT_EQ(Shown(), Fresh()) << "after " << change;
    }
}

} // namespace
