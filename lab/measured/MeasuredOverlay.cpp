/*
 * Draws one measured series through three lab traces: the data points and the fitted line on the
 * graph's time plot, and the residuals on a plot of their own. The constructor makes them once;
 * Show and Clear then refill, rename, and show or hide them. Both end in Finish, which hands the
 * graph the time of the last data point drawn, or -1 for none.
 */
#include "lab/measured/MeasuredOverlay.h"

#include "lab/GraphTraces.h"
#include "lab/GraphWindow.h"
#include "lab/LabTrace.h"
#include "lab/PlotDescription.h"
#include "lab/PlotStyle.h"
#include "lab/measured/core/OverlayPoints.h"

#include <qcustomplot.h>

namespace {

// Open circles: the data's own marker, unlike any run's line.
constexpr double MarkerSize = 5;

QCPGraph* AddPoints(QCustomPlot* plot, const QString& name) {
    QCPGraph* points = AddLabTrace(plot, name, LabColors::MeasuredData);
    points->setLineStyle(QCPGraph::lsNone);
    points->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, LabColors::MeasuredData, MarkerSize));
    return points;
}

// Through the lab trace's own way of taking points, which indexes them for drawing and for
// fitting the axes.
void Empty(QCPGraph* graph) {
    if (auto* trace = dynamic_cast<TLabTrace*>(graph))
        trace->ClearPoints();
    else
        graph->data()->clear();
}

void Fill(QCPGraph* graph, const TOverlayPoints& points) {
    // Emptied first, so that a second Show replaces the points instead of adding to them.
    Empty(graph);
    auto* trace = dynamic_cast<TLabTrace*>(graph);
    for (std::size_t i = 0; i < points.time.size(); ++i)
        if (trace != nullptr)
            trace->AddPoint(points.time[i], points.value[i]);
        else
            graph->data()->add(QCPGraphData(points.time[i], points.value[i]));
}

} // namespace

TMeasuredOverlay::TMeasuredOverlay(TGraphWindow& graph) : graph_(graph) {
    QCustomPlot* plot = graph.TimePlot();
    data_ = AddPoints(plot, QStringLiteral("measured data"));
    // A one-pixel pen as every trace's: at two pixels the curve alone cost a follow some 45 ms.
    fit_ = AddLabTrace(plot, QStringLiteral("fit"), LabColors::FittedCurve);

    residualPlot_ =
        NewLabPlot(QStringLiteral("Time (s)"), QStringLiteral("Measured minus fitted (down positive)"),
                   QStringLiteral("Residuals of the fit against time"));
    residualPlot_->setObjectName(QStringLiteral("residualPlot"));
    DescribeView(
        residualPlot_,
        QStringLiteral("Points: the measured data minus the fitted curve, at the time the data is drawn "
                       "at on the time plot. Horizontal axis: time in seconds."));
    residuals_ = AddPoints(residualPlot_, QStringLiteral("residuals"));
    graph.AddView(residualPlot_, QStringLiteral("Resid&uals"));
    // Last, because Clear touches all three traces and the residual plot; it gives the overlay its
    // empty state.
    Clear();
}

void TMeasuredOverlay::Show(const TMeasuredSeries& series, const TFitResult* fit, double start,
                            const QString& name) {
    // The stride comes from the full row count and the same point limit as the motion traces.
    const TOverlay overlay =
        MakeOverlay(series, fit, start, PlotStride(series.time.size(), TTraceFeed::MotionPoints));
    Fill(data_, overlay.data);
    Fill(fit_, overlay.fit);
    Fill(residuals_, overlay.residuals);
    data_->setName(name);
    fit_->setName(QStringLiteral("fit: ") + name);
    residuals_->setName(QStringLiteral("residuals: ") + name);
    // Judged by the points made, not by whether `fit` is null: without fitted points the line, its
    // legend entry and the residuals are hidden, and the caption says how to get a fit.
    const bool fitted = !overlay.fit.time.empty();
    data_->setVisible(true);
    data_->addToLegend();
    fit_->setVisible(fitted);
    if (fitted)
        fit_->addToLegend();
    else
        fit_->removeFromLegend();
    residuals_->setVisible(fitted);
    SetCaption(residualPlot_,
               fitted ? name : name + QStringLiteral(": not fitted (press Fit in its window)"));
    shown_ = true;
    // `back()` needs a point, so an empty overlay reports -1, as Clear does.
    Finish(overlay.data.time.empty() ? -1 : overlay.data.time.back());
}

void TMeasuredOverlay::Clear() {
    for (QCPGraph* graph : {data_, fit_, residuals_}) {
        Empty(graph);
        graph->setVisible(false);
        graph->removeFromLegend();
    }
    SetCaption(residualPlot_, QStringLiteral("No measured data"));
    shown_ = false;
    Finish(-1);
}

void TMeasuredOverlay::Finish(double end) {
    graph_.SetOverlayEnd(end);
}
