// A memo's scroll bar skips the repaints that would not change it and repaints only the handle's
// old and new place when nothing else changes: what the window shows of it after each appended
// row, after the lines are cleared and scrolled anywhere, is still what a fresh paint shows.

#include "tests/support/Gui.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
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

// The memo's bar draws its handle itself; the pixels are the classic look's, at every size (the
// smallest where the bevel loses its inner lines), in every state, at any offset, in any palette.
TEST(MemoScrollBar, DrawsTheHandleAsTheClassicLookDoes) {
    TForm form(Application);
    TMemo memo(&form);
    memo.SetParent(&form);
    QScrollBar* bar = static_cast<QPlainTextEdit*>(memo.Widget())->verticalScrollBar();
    const std::unique_ptr<QStyle> classic(QStyleFactory::create("Windows"));
    ASSERT_NE(classic, nullptr);

    QPalette colourful = bar->palette(); // every role its own colour, one of them translucent
    colourful.setColor(QPalette::Button, QColor(200, 10, 10));
    colourful.setColor(QPalette::Light, QColor(10, 200, 10));
    colourful.setColor(QPalette::Midlight, QColor(10, 10, 200));
    colourful.setColor(QPalette::Dark, QColor(120, 120, 0, 128));
    colourful.setColor(QPalette::Shadow, QColor(0, 120, 120));

    const auto paint = [&](const QStyle* style, const QStyleOptionSlider& option, QImage::Format format,
                           QPoint offset) {
        QImage image(48, 200, format);
        image.fill(QColor(90, 60, 30));
        QPainter painter(&image);
        painter.translate(offset);
        style->drawControl(QStyle::CE_ScrollBarSlider, &option, &painter, bar);
        return image;
    };
    int compared = 0;
    for (const QPalette& palette : {bar->palette(), colourful})
        for (const QStyle::State state :
             {QStyle::State(QStyle::State_Enabled), QStyle::State_Enabled | QStyle::State_Sunken,
              QStyle::State_Enabled | QStyle::State_MouseOver, QStyle::State_Enabled | QStyle::State_HasFocus,
              QStyle::State(QStyle::State_None)})
            for (const int width : {0, 1, 2, 3, 4, 5, 6, 13, 16})
                for (const int height : {0, 1, 2, 3, 4, 5, 6, 30, 171})
                    for (const QImage::Format format :
                         {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32})
                        for (const QPoint offset : {QPoint(0, 0), QPoint(7, 11)}) {
                            QStyleOptionSlider option;
                            option.initFrom(bar);
                            option.palette = palette;
                            option.state = state;
                            option.rect = QRect(3, 5, width, height);
                            ASSERT_EQ(paint(bar->style(), option, format, offset),
                                      paint(classic.get(), option, format, offset))
                                << width << " x " << height << " state " << state.toInt() << " format "
                                << format << " offset " << offset.x();
                            ++compared;
                        }
    EXPECT_EQ(compared, 2 * 5 * 9 * 9 * 2 * 2);
}

} // namespace
