// What the graph's read-out costs: a pointer moved over the time plot (the nearest trace found
// among this run's and the previous run's traces, read from the record, the marker moved and
// painted) against the plot's full redraw, the same window and records, alternately. Two runs of
// 2^18 steps, the whole run in view. Prints one line.
//   bench_lab_readout [steps] [repetitions]

#include "lab/GraphWindow.h"
#include "lab/core/RunRecord.h"
#include "tests/lab_ui/LabPlotParts.h"
#include "tests/support/StartUpParameters.h"
#include "vcl/Forms.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <qcustomplot.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A slow undamped swing at time increment 0.01, as a run hands it to its listeners.
void Fill(TRunHistory& history, long long steps, double amplitude) {
    TSpringParameters p = StartUpParameters();
    p.Dt = 0.01f;
    history.Begin(p);
    for (long long i = 0; i < steps; ++i) {
        const double t = 0.01 * static_cast<double>(i);
        history.Add({i, static_cast<Single>(t), static_cast<Single>(29.43 + amplitude * std::cos(0.577 * t)),
                     static_cast<Single>(-0.577 * amplitude * std::sin(0.577 * t)),
                     static_cast<Single>(-0.333 * amplitude * std::cos(0.577 * t)), i % 3 == 0});
    }
    history.End();
}

void Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    const long long steps = argc > 1 ? std::atoll(argv[1]) : (1LL << 18);
    const int repetitions = argc > 2 ? std::atoi(argv[2]) : 15;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    {
        TRunHistory history;
        TGraphWindow graph(history);
        graph.show();
        Fill(history, steps, 40);
        graph.BeginRun();
        Fill(history, steps, 30);
        graph.BeginRun();
        graph.ShowWholeRun();
        Settle();
        QCustomPlot& plot = labparts::TimePlot(graph);
        plot.replot();
        Settle();
        const QRect area = plot.axisRect()->rect();
        std::vector<double> readouts, redraws;
        for (int i = 0; i < repetitions * 4; ++i) {
            // Across the plot, up and down, so that each move finds another trace and step.
            const QPointF at(area.left() + (i * 37 % area.width()), area.top() + (i * 53 % area.height()));
            const Clock::time_point start = Clock::now();
            QMouseEvent move(QEvent::MouseMove, at, plot.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(&plot, &move);
            Settle();
            readouts.push_back(Milliseconds(Clock::now() - start));
            const Clock::time_point redraw = Clock::now();
            plot.replot();
            Settle();
            redraws.push_back(Milliseconds(Clock::now() - redraw));
        }
        std::printf("lab readout points %lld plot %dx%d readout_ms %.3f redraw_ms %.2f\n", steps,
                    plot.width(), plot.height(), Median(readouts), Median(redraws));
    }
    Application->Reset();
    return 0;
}
