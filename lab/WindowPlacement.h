#pragma once
// Where a lab window opens: beside the main window, to its right, else its left, else below it,
// shrunk to the free space there down to its minimum size, and always inside the screen's
// available area. Where no side has room for it, it lies at the right of the available area, over
// the main window's results list rather than its fields. All rectangles are frames (the window
// with its title bar and borders), in the screen's logical pixels.

#include <QRect>
#include <QSize>

QRect PlaceBeside(const QRect& available, const QRect& mainFrame, const QSize& wanted, const QSize& minimum);
