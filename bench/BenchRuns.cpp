// Runs side by side in the graph window (offscreen): resident memory with one run of 10^7 steps
// and with eight of them (records and plot data), and the time plot's full redraw with eight runs
// of 10^6 recorded steps against a bare QPainter drawing, in the same pens, a polyline through
// each trace's minimum and maximum in every pixel column. Each redraw alternates with its floor.
//   bench_runs [memory steps] [redraw steps] [repetitions]

#include "ResidentMemory.h"
#include "SwingRun.h"

#include "lab/GraphWindow.h"
#include "lab/RunLook.h"
#include "lab/core/RunHistory.h"
#include "tests/lab_ui/LabPlotParts.h"
#include "vcl/Forms.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <qcustomplot.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Run r: the swing at its own time increment.
TSpringParameters Parameters(int r) {
    return SwingParameters(0.01f * static_cast<Single>(r + 1));
}

// A run as the lab records it: begun, followed every 2^16 steps, shown whole at its end.
void Run(TRunHistory& history, TGraphWindow& graph, int r, long long steps) {
    const TSpringParameters p = Parameters(r);
    history.Begin(p);
    graph.BeginRun();
    for (long long i = 0; i < steps; ++i) {
        history.Add(SwingStep(i, static_cast<double>(p.Dt)));
        if ((i & 0xffff) == 0)
            graph.Follow();
    }
    history.End();
    graph.ShowWholeRun();
    Settle();
}

void MeasureMemory(long long steps) {
    TRunHistory history;
    TGraphWindow graph(history);
    graph.show();
    Settle();
    const long start = ResidentKb();
    Run(history, graph, 0, steps);
    const long one = ResidentKb();
    for (int r = 1; r < 8; ++r)
        Run(history, graph, r, steps);
    const long eight = ResidentKb();
    std::printf("lab runs_memory steps %lld rss_start_kb %ld rss_one_run_kb %ld rss_eight_runs_kb %ld "
                "growth_kb %ld\n",
                steps, start, one, eight, eight - one);
}

// Each trace's minimum and maximum in every pixel column, as one polyline, x from 0 to `last`.
std::vector<QPointF> ColumnExtremes(const TRunRecord& record, int trace, double last, QSize size, double low,
                                    double high) {
    const int width = size.width();
    std::vector<double> lo(static_cast<std::size_t>(width), std::numeric_limits<double>::infinity());
    std::vector<double> hi(static_cast<std::size_t>(width), -std::numeric_limits<double>::infinity());
    for (std::size_t i = 0; i < record.Count(); ++i) {
        const TRunEntry& e = record[i];
        const double value = trace == 0   ? static_cast<double>(record.DisplacementAt(i))
                             : trace == 1 ? e.Vel
                                          : e.Accel;
        const auto column = static_cast<std::size_t>(
            std::clamp(static_cast<double>(record.StepTimeAt(i)) / last * (width - 1), 0.0, width - 1.0));
        lo[column] = std::min(lo[column], value);
        hi[column] = std::max(hi[column], value);
    }
    std::vector<QPointF> line;
    const auto y = [&](double value) { return (size.height() - 1) * (high - value) / (high - low); };
    for (int x = 0; x < width; ++x)
        if (lo[static_cast<std::size_t>(x)] <= hi[static_cast<std::size_t>(x)]) {
            line.emplace_back(x, y(lo[static_cast<std::size_t>(x)]));
            line.emplace_back(x, y(hi[static_cast<std::size_t>(x)]));
        }
    return line;
}

struct TFloorLine {
    std::vector<QPointF> points;
    QPen pen;
};

double DrawFloor(const std::vector<TFloorLine>& lines, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const Clock::time_point start = Clock::now();
    QPainter painter(&image);
    for (const TFloorLine& line : lines) {
        painter.setPen(line.pen);
        painter.drawPolyline(line.points.data(), static_cast<int>(line.points.size()));
    }
    painter.end();
    return Milliseconds(Clock::now() - start);
}

void MeasureRedraw(long long steps, int repetitions) {
    TRunHistory history;
    TGraphWindow graph(history);
    graph.resize(1000, 900); // room for the plot beside eight runs' legend entries and rows
    graph.show();
    Settle();
    for (int r = 0; r < 8; ++r)
        Run(history, graph, r, steps);
    QCustomPlot& plot = labparts::TimePlot(graph);
    const QSize size = plot.axisRect()->size() * plot.devicePixelRatio();
    const double last = plot.xAxis->range().upper;
    const double low = plot.yAxis->range().lower, high = plot.yAxis->range().upper;
    std::vector<TFloorLine> lines;
    for (std::size_t r = 0; r < history.Size(); ++r)
        for (int trace = 0; trace < 3; ++trace)
            lines.push_back(
                {ColumnExtremes(history.Run(r).Record, trace, last, size, low, high),
                 RunPen(MotionTraceColor(trace), r + 1 == history.Size() ? -1 : history.Run(r).Dash)});
    std::vector<double> redraws, floors;
    for (int i = 0; i < repetitions; ++i) {
        const Clock::time_point start = Clock::now();
        plot.replot(QCustomPlot::rpImmediateRefresh);
        redraws.push_back(Milliseconds(Clock::now() - start));
        floors.push_back(DrawFloor(lines, size));
    }
    int points = 0;
    for (int i = 0; i < plot.graphCount(); ++i)
        points += plot.graph(i)->visible() ? plot.graph(i)->data()->size() : 0;
    std::printf(
        "lab runs_redraw runs %zu steps %lld plot %dx%d redraw_ms %.1f floor_ms %.1f trace_points %d\n",
        history.Size(), steps, size.width(), size.height(), Median(redraws), Median(floors), points);
}

} // namespace

int main(int argc, char** argv) {
    const long long memorySteps = argc > 1 ? std::atoll(argv[1]) : 10000000;
    const long long redrawSteps = argc > 2 ? std::atoll(argv[2]) : 1000000;
    const int repetitions = argc > 3 ? std::atoi(argv[3]) : 11;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    MeasureMemory(memorySteps);
    MeasureRedraw(redrawSteps, repetitions);
    Application->Reset();
    return 0;
}
