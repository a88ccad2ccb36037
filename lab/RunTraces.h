#pragma once
// One run's traces in the graph window: displacement, velocity and acceleration against time and
// its phase curve, fed from the run's record and drawn in the run's pen. The window holds one of
// these for the newest run and one for each older run's dash pattern.

#include "lab/GraphTraces.h"
#include "lab/core/RunHistory.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstddef>

class QCustomPlot;
class QCPCurve;
class QCPGraph;

class TRunTraces {
public:
    static constexpr int Traces = 3;

    // Adds the traces to `time` and the curve to `phase` in the pen of dash pattern `dash` (-1
    // solid), plotting at most `maxPoints` points per trace.
    TRunTraces(QCustomPlot* time, QCustomPlot* phase, int dash, std::size_t maxPoints);

    // Shows `run` (nullptr: none); a different run than before starts over.
    void Show(const THistoryRun* run);
    // Brings the plotted points up to the run's record.
    void Follow();
    // Draws what is shown: the run when it is to be shown at all, each trace by its switch.
    void SetVisible(bool run, const std::array<bool, Traces>& traces, bool phase);
    // The legend's names, e.g. "Displacement, run 3: Δt 0.1" and "Run 3: Δt 0.1"; empty: the
    // trace's plain name ("Displacement", "This run").
    void Name(const QString& run);

    const THistoryRun* Run() const { return run_; }
    int Number() const { return run_ != nullptr ? run_->Number : 0; }
    const std::array<QCPGraph*, Traces>& Graphs() const { return graphs_; }
    QCPCurve* Phase() const { return phase_; }
    double NewestTime() const { return feed_.NewestTime(); }

private:
    TTraceFeed feed_;
    std::array<QCPGraph*, Traces> graphs_{};
    QCPCurve* phase_ = nullptr;
    const THistoryRun* run_ = nullptr;
    int number_ = 0; // of the run plotted, which may have gone while run_ was kept
    int dash_;
};

// The names and colors of the three traces.
extern const char* const MotionTraceNames[TRunTraces::Traces];
QColor MotionTraceColor(int trace);
