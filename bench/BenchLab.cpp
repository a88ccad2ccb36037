// What the lab costs: the record's memory over a long run; saving a run as CSV against a floor
// that formats the same numbers with std::to_chars into one buffer and writes it to the same
// folder at once; the graph window (offscreen) following a run with 10^5 points in view, and
// redrawn whole with 10^6, and the same with 2^18 points per trace, each against a bare QPainter
// drawing as many points as one polyline into an image of the plot's size, and the update against
// a bare QPainter polyline through each trace's per-pixel-column minimum and maximum as well. Each
// figure and its floors alternate, so that both see the same machine. Prints one line per figure.
// Run it with QT_SCALE_FACTOR=2 for the plot at scale 2.
//   bench_lab [record steps] [csv steps] [repetitions]

#include "ColumnFloor.h"
#include "ResidentMemory.h"
#include "SwingRun.h"

#include "lab/GraphWindow.h"
#include "lab/SaveResults.h"
#include "lab/core/RunHistory.h"
#include "tests/lab_ui/LabPlotParts.h"
#include "vcl/Forms.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <qcustomplot.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The swing at time increment 0.01.
TSpringParameters Parameters() {
    return SwingParameters(0.01f);
}
TRunStep Step(long long i) {
    return SwingStep(i, 0.01);
}

void Fill(TRunRecord& record, long long steps) {
    record.Begin(Parameters());
    for (long long i = 0; i < steps; ++i)
        record.Add(Step(i));
    record.End();
}

void MeasureRecord(long long steps) {
    const long before = ResidentKb();
    TRunRecord record;
    record.Begin(Parameters());
    std::size_t largest = 0, atFirstThinning = 0;
    std::vector<std::size_t> quarters;
    for (long long i = 0; i < steps; ++i) {
        record.Add(Step(i));
        largest = std::max(largest, record.Bytes());
        if (atFirstThinning == 0 && record.Stride() > 1)
            atFirstThinning = record.Bytes();
        if ((i + 1) % (steps / 4) == 0)
            quarters.push_back(record.Bytes());
    }
    record.End();
    std::printf("lab record steps %lld bytes_largest %zu bytes_at_first_thinning %zu bytes_end %zu", steps,
                largest, atFirstThinning, record.Bytes());
    std::printf(" bytes_quarters ");
    for (std::size_t i = 0; i < quarters.size(); ++i)
        std::printf("%s%zu", i > 0 ? "/" : "", quarters[i]);
    std::printf(" rss_growth_kb %ld entries %zu\n", ResidentKb() - before, record.Count());
}

// The floor: the same numbers as the saved file's rows, formatted into one buffer and written at once.
void WriteFloor(const TRunRecord& record, const std::string& path) {
    std::string text =
        "step,listed time (s),step time n*dt (s),position (length),displacement (length),"
        "velocity (length/s),acceleration (length/s^2),drawn frame (listed as a detail row)\r\n";
    text.reserve(record.Count() * 80);
    char buffer[64];
    for (std::size_t i = 0; i < record.Count(); ++i) {
        const TRunEntry& entry = record[i];
        text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, record.StepIndex(i)).ptr);
        for (const Extended value : {static_cast<Extended>(entry.Time), record.StepTimeAt(i),
                                     static_cast<Extended>(entry.Pos), record.DisplacementAt(i),
                                     static_cast<Extended>(entry.Vel), static_cast<Extended>(entry.Accel)}) {
            text += ',';
            text.append(
                buffer,
                std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9).ptr);
        }
        text += entry.Drawn ? ",1\r\n" : ",0\r\n";
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

void MeasureCsv(long long steps, int repetitions) {
    TRunRecord record;
    Fill(record, steps);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "wobblix-bench-csv";
    std::filesystem::create_directories(folder);
    const std::string saved = (folder / "saved.csv").string(), floor = (folder / "floor.csv").string();
    std::vector<double> savedTimes, floorTimes;
    for (int i = 0; i < repetitions; ++i) {
        Clock::time_point start = Clock::now();
        SaveResults(record, saved);
        savedTimes.push_back(Milliseconds(Clock::now() - start));
        start = Clock::now();
        WriteFloor(record, floor);
        floorTimes.push_back(Milliseconds(Clock::now() - start));
    }
    std::printf("lab csv steps %lld saved_ms %.1f floor_ms %.1f saved_bytes %ju floor_bytes %ju\n", steps,
                Median(savedTimes), Median(floorTimes),
                static_cast<std::uintmax_t>(std::filesystem::file_size(saved)),
                static_cast<std::uintmax_t>(std::filesystem::file_size(floor)));
    std::filesystem::remove_all(folder);
}

// The floor of the graph: a bare QPainter drawing the displacement of the record's first `points`
// entries as one polyline into an image as large as the graph's time plot.
double PolylineFloor(const TRunRecord& record, std::size_t points, QSize size) {
    std::vector<QPointF> line(points);
    const double last = record[points - 1].Time;
    for (std::size_t i = 0; i < points; ++i)
        line[i] = QPointF(record[i].Time / last * (size.width() - 1),
                          (size.height() - 1) * (0.5 - static_cast<double>(record.DisplacementAt(i)) / 100));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const Clock::time_point start = Clock::now();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::blue, 1));
    painter.drawPolyline(line.data(), static_cast<int>(line.size()));
    painter.end();
    return Milliseconds(Clock::now() - start);
}

// This run's traces as the time plot holds them, and the plot's view and data area in device pixels.
std::vector<TFloorTrace> ShownTraces(const QWidget& graph, TFloorView& view, QSize& area) {
    std::vector<TFloorTrace> traces;
    for (const char* name : {"Displacement", "Velocity", "Acceleration"}) {
        TFloorTrace trace;
        for (const QCPGraphData& point : *labparts::Trace(graph, QString::fromLatin1(name)).data()) {
            trace.X.push_back(point.key);
            trace.Y.push_back(point.value);
        }
        traces.push_back(std::move(trace));
    }
    const QCustomPlot& plot = labparts::TimePlot(graph);
    view = TFloorView{plot.xAxis->range().lower, plot.xAxis->range().upper, plot.yAxis->range().lower,
                      plot.yAxis->range().upper};
    area = plot.axisRect()->rect().size() * plot.devicePixelRatio();
    return traces;
}

// The graph window's update per drawn frame with `points` steps in view (the whole run so far):
// one more step, the follow, the replot and its paint; and a full redraw of a fresh record of
// `fullPoints` steps. Each beside its floor, alternately.
void MeasureGraph(const char* name, std::size_t points, std::size_t fullPoints, int repetitions) {
    TRunHistory history;
    history.Begin(Parameters());
    long long step = 0;
    for (; step < static_cast<long long>(points); ++step)
        history.Add(Step(step));
    TGraphWindow graph(history);
    graph.show();
    graph.ShowWholeRun();
    Settle();
    const QSize size = labparts::TimePlot(graph).size() * labparts::TimePlot(graph).devicePixelRatio();
    TFloorView view;
    QSize area;
    const std::vector<TFloorTrace> shown = ShownTraces(graph, view, area);
    std::vector<double> updates, floors, columnFloors;
    for (int i = 0; i < repetitions * 4; ++i) {
        history.Add(Step(step++));
        const Clock::time_point start = Clock::now();
        graph.Follow();
        Settle();
        updates.push_back(Milliseconds(Clock::now() - start));
        floors.push_back(PolylineFloor(history.Current(), points, size));
        columnFloors.push_back(ColumnPolylineFloor(shown, view, area));
    }
    std::printf("lab %s_update points %zu plot %dx%d update_ms %.2f floor_ms %.2f column_floor_ms %.2f "
                "trace_points %d\n",
                name, points, size.width(), size.height(), Median(updates), Median(floors),
                Median(columnFloors), labparts::TracePoints(graph, 0));

    updates.clear();
    floors.clear();
    for (int i = 0; i < repetitions; ++i) {
        history.Begin(Parameters());
        while (history.HasPrevious()) // one run drawn, as it was measured before runs were kept
            history.Remove(history.Run(0).Number);
        for (long long k = 0; k < static_cast<long long>(fullPoints); ++k)
            history.Add(Step(k));
        graph.BeginRun();
        const Clock::time_point start = Clock::now();
        graph.ShowWholeRun();
        Settle();
        updates.push_back(Milliseconds(Clock::now() - start));
        floors.push_back(PolylineFloor(history.Current(), fullPoints, size));
    }
    std::printf("lab %s_full points %zu redraw_ms %.1f floor_ms %.1f trace_points %d\n", name, fullPoints,
                Median(updates), Median(floors), labparts::TracePoints(graph, 0));
}

} // namespace

int main(int argc, char** argv) {
    const long long recordSteps = argc > 1 ? std::atoll(argv[1]) : 10000000;
    const long long csvSteps = argc > 2 ? std::atoll(argv[2]) : 1000000;
    const int repetitions = argc > 3 ? std::atoi(argv[3]) : 7;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    MeasureRecord(recordSteps);
    MeasureCsv(csvSteps, repetitions);
    MeasureGraph("graph", 100000, 1000000, repetitions);
    MeasureGraph("graph_2p18", std::size_t{1} << 18, std::size_t{1} << 18, repetitions);
    Application->Reset();
    return 0;
}
