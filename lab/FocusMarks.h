#pragma once
// Focus that a keyboard user sees in the lab's windows: check boxes and page tabs get a solid mark
// instead of the style's pale tint, shown from the moment a window opens (not only after the first
// Tab), and a plot, which draws itself whole, gets a frame over its edge while it has the focus.

#include <QColor>

class QPalette;
class QWidget;

// Applies the marks to what `window` holds now; again at each show, for parts added later.
void ShowFocusClearly(QWidget& window);

// Gives `part`, a read-only text that Tab reaches but that draws no focus of its own, the plots'
// frame while it has the focus.
void FrameFocus(QWidget& part);

// The marks' color: the palette's highlight, dark enough to stand out on the window and on a plot.
QColor FocusMarkColor(const QPalette& palette);

constexpr int FocusFrameWidth = 2; // logical pixels
