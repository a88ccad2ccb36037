// What measured data in the graph window costs a run: the graph window (offscreen) following a
// run with 10^5 points in view, one more step, the follow, the replot and its paint, with a
// measured series and its fit drawn beside the run, against the same window without them. The
// series spans the run's whole time, so that every pixel column of the plot holds its points: the
// sample file's 600 rows, and 10^6 rows (every fourth drawn, as for a run's traces). The two windows
// alternate, follow by follow, so that both see the same machine. Prints one line per size, read by
// table.awk.
//   bench_measured_overlay [repetitions]

#include "SwingRun.h"

#include "lab/GraphWindow.h"
#include "lab/LabTrace.h"
#include "lab/core/RunRecord.h"
#include "lab/measured/MeasuredOverlay.h"
#include "lab/measured/core/DampedFit.h"
#include "lab/measured/core/SyntheticMotion.h"
#include "tests/lab_ui/LabPlotParts.h"
#include "vcl/Forms.h"

#include <QCoreApplication>
#include <qcustomplot.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t RunPoints = 100000;
constexpr double RunDt = 0.01;

// A swing measured over the run's whole time, with noise, as a sensor gives it.
TMeasuredSeries Measured(std::size_t rows) {
    TSyntheticMotion motion;
    motion.omega0 = 0.577;
    motion.zeta = 0.001;
    motion.amplitude = 40;
    motion.rows = rows;
    motion.duration = RunDt * RunPoints;
    motion.noise = 0.05;
    const TSyntheticSeries synthetic = MakeSyntheticMotion(motion);
    TMeasuredSeries series;
    series.time = synthetic.time;
    series.value = synthetic.value;
    return series;
}

class TFollowedGraph {
public:
    TFollowedGraph() : graph_(history_) {
        history_.Begin(SwingParameters(static_cast<Single>(RunDt)));
        for (; step_ < static_cast<long long>(RunPoints); ++step_)
            history_.Add(SwingStep(step_, RunDt));
        graph_.show();
        graph_.ShowWholeRun();
        Settle();
    }
    TGraphWindow& Graph() { return graph_; }
    // One more step and its follow, until the plot has drawn it: ms.
    double Follow() {
        history_.Add(SwingStep(step_++, RunDt));
        const Clock::time_point start = Clock::now();
        graph_.Follow();
        Settle();
        return Milliseconds(Clock::now() - start);
    }

private:
    TRunHistory history_;
    TGraphWindow graph_;
    long long step_ = 0;
};

void MeasureOverlay(std::size_t rows, int repetitions) {
    const TMeasuredSeries series = Measured(rows);
    const TFitResult fit = FitDampedOscillation(series.time, series.value);
    TFollowedGraph bare, measured;
    TMeasuredOverlay overlay(measured.Graph());
    overlay.Show(series, &fit, 0, QStringLiteral("measured.csv"));
    Settle();
    std::vector<double> with, without;
    for (int i = 0; i < repetitions * 4; ++i) {
        with.push_back(measured.Follow());
        without.push_back(bare.Follow());
    }
    const QCustomPlot& plot = labparts::TimePlot(measured.Graph());
    int drawn = 0;
    std::size_t markers = 0; // after thinning to the plot's pixels
    for (int i = 0; i < plot.graphCount(); ++i)
        if (plot.graph(i)->name() == QStringLiteral("measured.csv")) {
            drawn = plot.graph(i)->data()->size();
            if (const auto* trace = dynamic_cast<const TLabTrace*>(plot.graph(i)))
                markers = trace->DrawnPoints();
        }
    std::printf("lab measured_overlay_%zu rows %zu drawn %d markers %zu fitted %d plot %dx%d update_ms %.2f "
                "bare_ms %.2f\n",
                rows, rows, drawn, markers, fit.succeeded ? 1 : 0, plot.width(), plot.height(), Median(with),
                Median(without));
}

} // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 7;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    MeasureOverlay(600, repetitions);
    MeasureOverlay(1000000, repetitions);
    Application->Reset();
    return 0;
}
