/*
 * Gives the lab's plots one look: lists the data colors by name, measures how far two colors stand
 * apart, and builds plots with the caption in grid row 0, the axes in row 1 and the legend in row
 * 2. The caption is found again by its cell alone, so SetCaption and Caption depend on the layout
 * that NewLabPlot lays down. Traces are created on a plot's own axes, which ties them to that
 * plot.
 */
#include "lab/PlotStyle.h"

#include "lab/LabTrace.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

std::vector<TNamedColor> LabPalette() {
    using namespace LabColors;
    return {{"displacement", Displacement},     {"velocity", Velocity},
            {"acceleration", Acceleration},     {"kinetic energy", Kinetic},
            {"elastic energy", Elastic},        {"gravitational energy", Gravitational},
            {"textbook total", Textbook},       {"conserved total", Conserved},
            {"lost to damping", LostToDamping}, {"conserved total with the loss", ConservedPlusLost},
            {"measured data", MeasuredData},    {"fitted curve", FittedCurve}};
}

namespace {

// The relative luminance of sRGB, as WCAG 2 defines it.
double Luminance(const QColor& color) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        // Channels 0 to 10 take the linear branch (10 / 255 = 0.0392); from 11 on the power curve
        // applies.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.red()) + 0.7152 * linear(color.green()) + 0.0722 * linear(color.blue());
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // Symmetric in its arguments, since the lighter color goes on top. The 0.05 keeps the divisor
    // above zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QCustomPlot* NewLabPlot(const QString& xLabel, const QString& yLabel, const QString& accessibleName) {
    // Made without a parent, so the caller must place it in a window or delete it.
    auto* plot = new QCustomPlot;
    plot->setBackground(QBrush(LabColors::PlotBackground));
    plot->xAxis->setLabel(xLabel);
    plot->yAxis->setLabel(yLabel);
    plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    plot->setFocusPolicy(Qt::StrongFocus);
    plot->setAccessibleName(accessibleName);
    plot->setMinimumSize(320, 220);
    auto* caption = new QCPTextElement(plot, QString(), QFont(plot->font().family(), 9));
    caption->setObjectName(QStringLiteral("caption"));
    // Pushes the axes down to row 1; without it cell (0, 0) would be taken and could not hold the
    // caption.
    plot->plotLayout()->insertRow(0);
    plot->plotLayout()->addElement(0, 0, caption);
    // Below the axes, three entries a row.
    plot->axisRect()->insetLayout()->take(plot->legend);
    plot->plotLayout()->addElement(2, 0, plot->legend);
    // Next to the axes row's default factor of 1 these are almost nothing, so spare height goes to
    // the data.
    plot->plotLayout()->setRowStretchFactor(0, 0.001);
    plot->plotLayout()->setRowStretchFactor(2, 0.001);
    plot->legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    plot->legend->setWrap(3);
    plot->legend->setFont(QFont(plot->font().family(), 8));
    plot->legend->setVisible(true);
    return plot;
}

namespace {

QCPTextElement* CaptionElement(const QCustomPlot* plot) {
    // Null when the cell is empty or holds another kind of element; SetCaption then does nothing
    // and Caption returns an empty string.
    return qobject_cast<QCPTextElement*>(plot->plotLayout()->element(0, 0));
}

} // namespace

void SetCaption(QCustomPlot* plot, const QString& caption) {
    if (QCPTextElement* element = CaptionElement(plot))
        element->setText(caption);
}

QString Caption(const QCustomPlot* plot) {
    const QCPTextElement* element = CaptionElement(plot);
    return element != nullptr ? element->text() : QString();
}

QCPGraph* AddLabTrace(QCustomPlot* plot, const QString& name, const QColor& color, Qt::PenStyle style) {
    auto* graph = new TLabTrace(plot->xAxis, plot->yAxis);
    graph->setName(name);
    graph->setPen(QPen(color, 1, style));
    return graph;
}
