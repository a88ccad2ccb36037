#pragma once
// Text that can be read: a text color darkened until it reaches a contrast ratio (as the
// accessibility guidelines define it, ContrastRatio in PlotStyle.h) on its background.

#include <QColor>

constexpr double ReadableContrast = 4.5; // the least ratio for ordinary text

// `text` itself when it already reaches `ratio` on `background`, else the same hue darkened just
// enough (a dark background is not this program's: the lab's windows and plots are light).
QColor ReadableOn(const QColor& text, const QColor& background, double ratio = ReadableContrast);
