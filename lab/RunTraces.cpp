/*
 * Keeps one run's three time graphs and its phase curve in step with that run's record through a
 * single feed. Show picks the run and plots it, and Follow adds what the record has gained since.
 * Show neither names a run nor changes visibility, so Name and SetVisible have to be called after
 * it when the run changes.
 */
#include "lab/RunTraces.h"

#include "lab/PlotStyle.h"
#include "lab/RunLook.h"
#include "lab/TraceSource.h"

#include <qcustomplot.h>

const char* const MotionTraceNames[TRunTraces::Traces] = {"Displacement", "Velocity", "Acceleration"};

QColor MotionTraceColor(int trace) {
    static const QColor colors[TRunTraces::Traces] = {LabColors::Displacement, LabColors::Velocity,
                                                      LabColors::Acceleration};
    return colors[trace];
}

TRunTraces::TRunTraces(QCustomPlot* time, QCustomPlot* phase, int dash, std::size_t maxPoints)
    : feed_(maxPoints), dash_(dash) {
    for (int i = 0; i < Traces; ++i) {
        graphs_[i] = AddLabTrace(time, QString::fromLatin1(MotionTraceNames[i]), MotionTraceColor(i));
        graphs_[i]->setPen(RunPen(MotionTraceColor(i), dash));
    }
    // The phase curve in displacement's color, as on the other tabs, each run in its own dash.
    phase_ = new QCPCurve(phase->xAxis, phase->yAxis);
    phase_->setPen(RunPen(MotionTraceColor(0), dash));
    feed_.Attach({graphs_.begin(), graphs_.end()}, MotionSample, phase_);
    // Gives the empty traces their names and sources before any run exists.
    Show(nullptr);
}

void TRunTraces::Show(const THistoryRun* run) {
    const int number = run != nullptr ? run->Number : 0;
    // Tested against the stored number, so the old run_ pointer, whose run may be gone, is not
    // read. The same run shown again keeps its plotted points.
    if (number != number_)
        feed_.Clear();
    if (run == nullptr) { // a run that has gone leaves no name and no record behind
        // The newest run's traces fall back to their plain names; those of a dashed slot read
        // "Displacement, earlier run".
        Name(dash_ < 0 ? QString() : QStringLiteral("earlier run"));
        for (QCPGraph* graph : graphs_)
            SetTraceSource(graph, TTraceSource{});
        SetTraceSource(phase_, TTraceSource{});
    }
    run_ = run;
    number_ = number;
    Follow();
}

void TRunTraces::Follow() {
    // The record is read through a pointer that is not owned: Show must be given another run or
    // null before this one is destroyed.
    if (run_ != nullptr)
        feed_.Update(run_->Record);
}

void TRunTraces::SetVisible(bool run, const std::array<bool, Traces>& traces, bool phase) {
    // Worked out from the run held at this moment; with none, all four plottables are hidden
    // whatever the switches say.
    const bool shown = run && run_ != nullptr;
    for (int i = 0; i < Traces; ++i)
        graphs_[i]->setVisible(shown && traces[i]);
    phase_->setVisible(shown && phase);
}

void TRunTraces::Name(const QString& run) {
    for (int i = 0; i < Traces; ++i)
        graphs_[i]->setName(run.isEmpty() ? QString::fromLatin1(MotionTraceNames[i])
                                          : QStringLiteral("%1, %2").arg(MotionTraceNames[i], run));
    // Here the run's name starts the entry, so its first letter is raised: "run 3" becomes "Run
    // 3".
    phase_->setName(run.isEmpty() ? QStringLiteral("This run") : run.at(0).toUpper() + run.mid(1));
}
