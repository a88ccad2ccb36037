#pragma once
// A measured series in the graph window, beside the runs: its rows as points on the time plot, in
// a color and marker of their own and named by the file, the fitted curve over them as a line
// ("fit: ..."), and the residuals against time on a tab of their own. One series at a time; it
// stays through every run until it is cleared, so that model, fit and measurement are seen
// together. The points are thinned as the runs' traces are.

#include "lab/measured/core/DampedFit.h"
#include "lab/measured/core/MeasuredSeries.h"

#include <QString>

class QCPGraph;
class QCustomPlot;
class TGraphWindow;

class TMeasuredOverlay {
public:
    // Adds its traces to the graph's time plot and its residuals' tab to the graph.
    explicit TMeasuredOverlay(TGraphWindow& graph);

    // Shows `series` named `name`, its first row at the run's time `start`; `fit` may be null.
    void Show(const TMeasuredSeries& series, const TFitResult* fit, double start, const QString& name);
    void Clear();
    bool Shown() const { return shown_; }

    QCustomPlot* ResidualPlot() const { return residualPlot_; }

private:
    void Finish(double end);

    TGraphWindow& graph_;
    QCPGraph* data_ = nullptr;
    QCPGraph* fit_ = nullptr;
    QCustomPlot* residualPlot_ = nullptr;
    QCPGraph* residuals_ = nullptr;
    bool shown_ = false;
};
