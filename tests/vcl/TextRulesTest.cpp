// Edit fields and memos take no drops; memos set a tab stop every eight average character widths.

#include "tests/support/FakeServices.h"
#include "tests/support/Gui.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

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

    // A drag of `text` over the widget, as the window system delivers it: to the window, which
    // looks for a widget under the pointer that takes drops. True when anything took it.
    static bool DragAccepted(QWidget* widget, const QString& text) {
        QMimeData data;
        data.setText(text);
        QWidget* window = widget->window();
        const QPoint at = widget->mapTo(window, widget->rect().center());
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window->windowHandle(), &enter);
        return enter.isAccepted();
    }

    // The same drop handed to the widget itself, past the window's search.
    static void DropOnto(QWidget* widget, const QString& text) {
        QMimeData data;
        data.setText(text);
        const QPointF at = widget->rect().center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &drop);
        EXPECT_FALSE(drop.isAccepted());
    }

    QPlainTextEdit* Text() const { return static_cast<QPlainTextEdit*>(memo.Widget()); }

    TForm* form = new TForm(Application);
    TEdit& edit = *new TEdit(form);
    TMemo& memo = *new TMemo(form);
};

TEST_F(TextRulesTest, FieldsAndMemosTakeNoDrops) {
    int changes = 0;
    edit.OnChange = [&](TObject*) { ++changes; };
    ShowAndActivate(*form);
    struct Target {
        const char* name;
        QWidget* widget;
    };
    const Target targets[] = {{"edit", edit.Widget()}, {"memo", Text()->viewport()}};
    for (const Target& target : targets) {
        SCOPED_TRACE(target.name);
        EXPECT_FALSE(DragAccepted(target.widget, "501"));
        DropOnto(target.widget, "501");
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
    EXPECT_GT(largerAverage, average);
    EXPECT_EQ(Text()->tabStopDistance(), 8 * largerAverage);
}

// The results header in a memo as wide as the results memo: one line, each heading at its stop.
TEST_F(TextRulesTest, ResultsHeaderStaysOneLine) {
    memo.SetScrollBars(ssVertical);
    memo.Lines().Clear();
    memo.Lines().Add("Time\tA\tV\tX");
    ShowAndActivate(*form);
    const QTextBlock header = Text()->document()->firstBlock();
    ASSERT_NE(header.layout(), nullptr);
    ASSERT_GT(header.layout()->lineCount(), 0);
    EXPECT_EQ(header.layout()->lineCount(), 1);
    const QTextLine line = header.layout()->lineAt(0);
    const int stop = static_cast<int>(Text()->tabStopDistance());
    for (int heading = 1; heading <= 3; ++heading) {
        SCOPED_TRACE(heading);
        const int position = 5 + 2 * (heading - 1); // after "Time\t", "A\t", "V\t"
        EXPECT_NEAR(line.cursorToX(position) - line.cursorToX(0), heading * stop, 1.0);
    }
}

} // namespace
