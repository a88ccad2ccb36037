// A memo's scroll bar skips the repaints that would not change it and repaints only the handle's
// old and new place when nothing else changes: what the window shows of it after each appended
// row, after the lines are cleared and scrolled anywhere, is still what a fresh paint shows.

#include "tests/support/Gui.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>

namespace {

// The bar's pixels as the window system has them.
QImage Shown(QScrollBar* bar) {
    Application->ProcessMessages();
    QWidget* window = bar->window();
    const QPoint at = bar->mapTo(window, QPoint(0, 0));
    return window->windowHandle()
        ->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), bar->width(), bar->height())
        .toImage();
}

TEST(MemoScrollBar, ShowsWhatAFreshPaintShowsAfterEveryRow) {
    TForm form(Application);
    form.SetBounds(0, 0, 320, 260);
    TMemo memo(&form);
    memo.SetParent(&form);
    memo.SetBounds(8, 8, 233, 200);
    memo.SetScrollBars(ssVertical);
    ShowAndActivate(form);
    QScrollBar* bar = static_cast<QPlainTextEdit*>(memo.Widget())->verticalScrollBar();

    // The lines fit at first, then the handle shrinks and moves down row by row; cleared, the
    // lines fit again.
    const int rows[] = {60, 12};
    int changes = 0;
    QImage last;
    for (int rowCount : rows) {
        memo.Lines().Clear();
        for (int row = 0; row < rowCount; ++row) {
            memo.Lines().Add("    " + std::to_string(row) + ".00    -2.73   30.00    3.00");
            const QImage shown = Shown(bar);
            bar->repaint();
            ASSERT_EQ(shown, Shown(bar)) << "after row " << row << " of " << rowCount;
            changes += shown != last;
            last = shown;
        }
    }
    EXPECT_GT(changes, 10) << "the handle should have moved";

    // Scrolled to the top and further down again, as a user may during a run, with rows arriving.
    for (int row = 0; row < 40; ++row)
        memo.Lines().Add("    " + std::to_string(row) + ".00    -2.73   30.00    3.00");
    for (const int value : {0, bar->maximum() / 2, 0, bar->maximum()}) {
        bar->setValue(value);
        memo.Lines().Add("    9.00    -2.73   30.00    3.00");
        const QImage shown = Shown(bar);
        bar->repaint();
        ASSERT_EQ(shown, Shown(bar)) << "scrolled to " << value;
    }
}

} // namespace
