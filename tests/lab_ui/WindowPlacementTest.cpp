// Where a lab window opens: the rule as a table of screens, main windows and window sizes, and
// on the real windows, which open beside the main one once and reopen where the user left them.

#include "lab/WindowPlacement.h"
#include "LabFixture.h"
#include "lab/EnergyWindow.h"
#include "lab/LabWindows.h"

#include <QScreen>

#include <gtest/gtest.h>

namespace {

// Checks a placement rule first as arithmetic on rectangles, then on live widgets. PlaceBeside
// gets a table with exact results and a sweep of main window positions, where bounds and the
// absence of overlap are asserted instead. The fixture tests open the real graph and energy
// windows through lab, on the screen that holds Form1, and hold the graph's minimum width to the
// room left beside the main window.
TEST(WindowPlacementTest, OpensBesideTheMainWindowInsideTheScreen) {
    struct Case {
        const char* name;
        QRect available;
        QRect main;
        QSize wanted;
        // Shrinking stops here: 560 free pixels cut the graph's 762 to 560, still no less than
        // 542. Only a screen smaller than the minimum goes below it.
        QSize minimum;
        QRect expected;
    };
    const QRect fullHd(0, 0, 1920, 1080);
    const QSize graph(762, 584);
    const QSize graphLeast(542, 400);
    // The rows fix the order of choice: right, left, below, then over the main window. With x 1100
    // and width 800 only 20 pixels are free at the right, so the window goes to 1100 - 762 = 338.
    const Case cases[] = {
        {"to the right of a centred window, shrunk to the free width", fullHd, QRect(560, 230, 800, 620),
         graph, graphLeast, QRect(1360, 230, 560, 584)},
        {"to the right at its full size where there is room", QRect(0, 0, 2560, 1440),
         QRect(880, 410, 800, 620), graph, graphLeast, QRect(1680, 410, 762, 584)},
        {"moved up to stay above the screen's bottom", fullHd, QRect(560, 700, 800, 620), graph, graphLeast,
         QRect(1360, 496, 560, 584)},
        {"to the left where the right has no room", fullHd, QRect(1100, 100, 800, 620), graph, graphLeast,
         QRect(338, 100, 762, 584)},
        {"to the left where the main window runs past the right edge", fullHd, QRect(1500, 100, 800, 620),
         graph, graphLeast, QRect(738, 100, 762, 584)},
        {"below where neither side has room", QRect(0, 0, 1000, 1400), QRect(100, 0, 800, 620), graph,
         graphLeast, QRect(100, 620, 762, 584)},
        {"below, moved left to stay inside", QRect(0, 0, 1000, 1400), QRect(250, 0, 700, 620), graph,
         graphLeast, QRect(238, 620, 762, 584)},
        {"no room anywhere: at the right, over the results list", QRect(0, 0, 1280, 1024),
         QRect(240, 202, 800, 620), graph, graphLeast, QRect(518, 202, 762, 584)},
        {"below a panel: never above the available area", QRect(0, 30, 1920, 1050), QRect(560, 10, 800, 620),
         graph, graphLeast, QRect(1360, 30, 560, 584)},
        {"a screen no larger than the main window: inside it, shrunk", QRect(0, 0, 800, 600),
         QRect(0, 0, 800, 600), QSize(562, 644), QSize(300, 420), QRect(238, 0, 562, 600)},
        {"a minimum beyond the screen gives way to the screen", QRect(0, 0, 800, 600), QRect(0, 0, 800, 600),
         QSize(900, 700), QSize(850, 650), QRect(0, 0, 800, 600)},
        {"a second screen's coordinates", QRect(1920, 0, 1920, 1080), QRect(2480, 230, 800, 620), graph,
         graphLeast, QRect(3280, 230, 560, 584)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect placed = PlaceBeside(c.available, c.main, c.wanted, c.minimum);
        EXPECT_EQ(placed, c.expected);
        // Once the results match, this tests the table too: an expected rectangle reaching off the
        // screen fails.
        EXPECT_TRUE(c.available.contains(placed));
    }
}

// Main window and screen differ by 1120 pixels in width, so at each x one side has at least 560
// free, more than the 542 minimum. That is why no position in the sweep may fall back to below or
// to an overlap.
TEST(WindowPlacementTest, NeverOverTheMainWindowWhereASideHasRoom) {
    const QRect available(0, 0, 1920, 1080);
    const QSize main(800, 620);
    for (int x = 0; x + main.width() <= available.width(); x += 40)
        for (int y = 0; y + main.height() <= available.height(); y += 40) {
            const QRect frame(QPoint(x, y), main);
            const QRect placed = PlaceBeside(available, frame, QSize(762, 584), QSize(542, 400));
            SCOPED_TRACE(x);
            SCOPED_TRACE(y);
            EXPECT_TRUE(available.contains(placed));
            EXPECT_GE(placed.width(), 542);
            EXPECT_FALSE(placed.intersects(frame));
        }
}

TEST_F(LabTest, LabWindowsOpenInsideTheScreenAndReopenWhereTheyWereLeft) {
    const QRect available = Form1->Widget()->screen()->availableGeometry();
    lab->ShowGraph();
    lab->ShowEnergy();
    for (QWidget* window : {static_cast<QWidget*>(&lab->Graph()), static_cast<QWidget*>(&lab->Energy())}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_TRUE(available.contains(window->frameGeometry()));
        EXPECT_GE(window->width(), window->minimumSizeHint().width());
        EXPECT_GE(window->height(), window->minimumSizeHint().height());
        window->close();
        // Moves the window and makes it 11 narrower and 3 lower, so that a reopening which
        // restored only the position or only the size would show.
        const QRect left = window->geometry().translated(-7, -5).adjusted(0, 0, -11, -3);
        window->setGeometry(left);
        TLabWindows::Present(*window);
        EXPECT_EQ(window->geometry(), left);
    }
}

TEST_F(LabTest, TheGraphWindowFitsBesideTheMainWindowOnAFullHdScreen) {
    // Its minimum width leaves room beside a centred main window.
    const int beside = (1920 - Form1->Widget()->frameGeometry().width()) / 2;
    // A fixed limit, under the 560 pixels beside a centred main window 800 wide; the next check
    // uses the real frame width and so also notices a main window that has grown.
    EXPECT_LE(lab->Graph().minimumSizeHint().width(), 540);
    EXPECT_LE(lab->Graph().minimumSizeHint().width(), beside);
}

} // namespace
