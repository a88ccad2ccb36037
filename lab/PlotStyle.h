#pragma once
// The one look of the lab's plots: the palette every trace and bar is drawn in, and the set-up
// that every plot of the lab starts from, so that the graph window's tabs and the energy window
// agree.

#include <QColor>
#include <QPen>
#include <QString>

#include <vector>

class QCustomPlot;
class QCPGraph;

// Okabe and Ito's hues, told apart with every common color-vision deficiency, darkened where
// needed so that each stands out at least 3:1 against the plot's background.
namespace LabColors {
inline const QColor PlotBackground{255, 255, 255};
inline const QColor Displacement{0, 114, 178};
inline const QColor Velocity{192, 120, 0};
inline const QColor Acceleration{190, 100, 150};
inline const QColor Kinetic{213, 94, 0};
inline const QColor Elastic{40, 130, 200};
inline const QColor Gravitational{190, 100, 150};
inline const QColor Textbook{120, 120, 120};
inline const QColor Conserved{0, 0, 0};
inline const QColor LostToDamping{0, 60, 130};
inline const QColor ConservedPlusLost{0, 140, 100};
// Measured data and the curve fitted to it, told apart from every run's trace on the time plot.
inline const QColor MeasuredData{0, 150, 90};
inline const QColor FittedCurve{0, 0, 0};
} // namespace LabColors

struct TNamedColor {
    const char* Name;
    QColor Color;
};
// Every color the lab draws data in, by what it shows.
std::vector<TNamedColor> LabPalette();

// The WCAG contrast ratio of two colors, from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// A new plot in the lab's look: a caption above the data, axis labels, the name a screen reader
// announces, the background, the wheel and a drag moving the view, the keyboard focus, and a
// legend in small type below the data, where it never covers a trace.
QCustomPlot* NewLabPlot(const QString& xLabel, const QString& yLabel, const QString& accessibleName);

// The line above a lab plot's data: what the plot shows, such as the run's parameters.
void SetCaption(QCustomPlot* plot, const QString& caption);
QString Caption(const QCustomPlot* plot);

// A trace of `plot` in the lab's look: a TLabTrace (lab/LabTrace.h), thinned to the plot's pixel
// columns and one device pixel wide at any scale.
QCPGraph* AddLabTrace(QCustomPlot* plot, const QString& name, const QColor& color,
                      Qt::PenStyle style = Qt::SolidLine);
