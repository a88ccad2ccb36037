#pragma once
// Text that can be read: a text color darkened until it reaches a contrast ratio (as the
// accessibility guidelines define it, ContrastRatio in PlotStyle.h) on its background.

#include <QColor>

constexpr double ReadableContrast = 4.5; // the least ratio for ordinary text

// `text` itself when it already reaches `ratio` on `background`, else the same hue darkened just
// enough (a dark background is not this program's: the lab's windows and plots are light).
QColor ReadableOn(const QColor& text, const QColor& background, double ratio = ReadableContrast);

// The color blindnesses in which two of the three kinds of cone see alike, the common red-green
// ones (protanopia, deuteranopia) and the rare blue-yellow one (tritanopia), at full severity.
enum class TColorVision { Protanopia, Deuteranopia, Tritanopia };

// `color` as an eye with `vision` sees it, by Machado, Oliveira and Fernandes' model (2009),
// applied to linear sRGB.
QColor AsSeenWith(TColorVision vision, const QColor& color);

// How far apart two colors look: the distance in CIELAB (CIE76 ΔE, D65 white). About 2 is just
// noticeable; the lab wants colors told apart at a glance, beside each other in a legend.
double ColorDistance(const QColor& a, const QColor& b);
constexpr double TellApartAtAGlance = 20;
