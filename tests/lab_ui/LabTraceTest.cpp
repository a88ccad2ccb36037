// The lab's traces, thinned to the plot's pixel columns: the picture equals the one of every point,
// pixel for pixel, on an image at scale 1 and 2 and in an export; a spike inside one column still
// shows; the trace stays one device pixel wide at scale 2 while the plot's text doubles; and the
// graph window draws a long run in a few points a column.

#include "LabFixture.h"

#include "lab/GraphWindow.h"
#include "lab/LabTrace.h"
#include "lab/PlotStyle.h"
#include "tests/lab/Stepper.h"
#include "tests/lab_ui/LabPlotParts.h"

#include <QCoreApplication>
#include <QImage>

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

const QColor TraceColor{0, 114, 178};

struct TracePlot {
    std::unique_ptr<QCustomPlot> plot;
    TLabTrace* trace = nullptr;
};

// A plot of the lab's look, 400 × 300, with one trace in `color`.
TracePlot NewTracePlot(const QColor& color = TraceColor) {
    TracePlot made{std::unique_ptr<QCustomPlot>(NewLabPlot(QStringLiteral("Time (s)"), QStringLiteral("y"),
                                                           QStringLiteral("a trace"))),
                   nullptr};
    made.plot->resize(400, 300);
    made.trace = static_cast<TLabTrace*>(AddLabTrace(made.plot.get(), QStringLiteral("trace"), color));
    return made;
}

// As the window draws it: onto an image of the plot's size times `scale`, at that pixel ratio.
QImage Screen(QCustomPlot& plot, double scale) {
    QImage image(plot.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QCPPainter painter(&image);
    plot.toPainter(&painter, plot.width(), plot.height());
    painter.end();
    return image;
}

// As Export Graph and Copy Graph draw it.
QImage Export(QCustomPlot& plot, double scale) {
    return plot.toPixmap(plot.width(), plot.height(), scale).toImage().convertToFormat(QImage::Format_ARGB32);
}

int Pixels(const QImage& image, const QColor& color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += QColor(image.pixel(x, y)) == color ? 1 : 0;
    return count;
}

struct Data {
    std::vector<double> x, y;
};

Data Sampled(std::size_t n, double last, const std::function<double(double, std::size_t)>& f) {
    Data d;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = last * static_cast<double>(i) / static_cast<double>(n - 1);
        d.x.push_back(t);
        d.y.push_back(f(t, i));
    }
    return d;
}

TEST(LabTrace, TheThinnedPictureEqualsThePictureOfEveryPoint) {
    std::mt19937_64 random(42);
    std::normal_distribution<double> noise(0, 1);
    struct Case {
        const char* name;
        Data data;
        QCPRange x, y; // the view
    };
    const Case cases[] = {
        {"a damped swing of 10^5 points",
         Sampled(100000, 100,
                 [](double t, std::size_t) { return 40 * std::exp(-0.02 * t) * std::cos(0.577 * t); }),
         {0, 100},
         {-45, 45}},
        {"noise, 20000 points",
         Sampled(20000, 10, [&](double, std::size_t) { return noise(random); }),
         {0, 10},
         {-4, 4}},
        {"spikes in a flat line",
         Sampled(50000, 50,
                 [](double, std::size_t i) { return i % 977 == 0 ? 1.0 : (i % 1409 == 0 ? -1.0 : 0.0); }),
         {0, 50},
         {-1.2, 1.2}},
        {"steps",
         Sampled(30000, 30, [](double t, std::size_t) { return std::floor(t / 3); }),
         {0, 30},
         {-1, 11}},
        {"fewer points than columns",
         Sampled(40, 1, [](double t, std::size_t) { return t * t; }),
         {0, 1},
         {0, 1}},
        {"zoomed in: points beyond both edges",
         Sampled(100000, 100, [](double t, std::size_t) { return std::sin(t) + 0.1 * std::sin(37 * t); }),
         {41.3, 47.9},
         {-1.2, 1.2}},
        {"beyond the view above and below",
         Sampled(60000, 60, [](double t, std::size_t) { return 3 * std::sin(t); }),
         {0, 60},
         {-1, 1}},
        {"the view starting after the last point",
         Sampled(1000, 10, [](double t, std::size_t) { return t; }),
         {12, 20},
         {0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TracePlot indexed = NewTracePlot(), scanned = NewTracePlot();
        for (std::size_t i = 0; i < c.data.x.size(); ++i) {
            indexed.trace->AddPoint(c.data.x[i], c.data.y[i]);
            scanned.trace->data()->add(QCPGraphData(c.data.x[i], c.data.y[i])); // no index: every point read
        }
        for (TracePlot* p : {&indexed, &scanned}) {
            p->plot->xAxis->setRange(c.x);
            p->plot->yAxis->setRange(c.y);
        }
        for (const double scale : {1.0, 2.0}) {
            SCOPED_TRACE(scale);
            const QImage thinned = Screen(*indexed.plot, scale);
            if (c.x.lower < c.data.x.back()) { // something to see
                EXPECT_GT(Pixels(thinned, TraceColor), 100);
            }
            const std::size_t drawn = indexed.trace->DrawnPoints();
            const std::size_t columns =
                static_cast<std::size_t>(indexed.plot->axisRect()->width() * scale) + 2; // and one each side
            EXPECT_LE(drawn, 4 * columns);
            EXPECT_EQ(Screen(*scanned.plot, scale), thinned);
            const QImage thinnedExport = Export(*indexed.plot, scale);
            indexed.trace->SetThinned(false);
            EXPECT_EQ(Screen(*indexed.plot, scale), thinned);
            EXPECT_GE(indexed.trace->DrawnPoints(), drawn);
            EXPECT_EQ(Export(*indexed.plot, scale), thinnedExport);
            indexed.trace->SetThinned(true);
        }
    }
}

// Markers alone, thinned to one per occupied device pixel: the picture equals the one of every
// marker, on an image at scale 1 and 2 and in an export, for open and filled markers of any size.
TEST(LabTrace, TheThinnedMarkersPictureEqualsThePictureOfEveryMarker) {
    std::mt19937_64 random(7);
    std::normal_distribution<double> noise(0, 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        Data data;
        QCPRange x, y; // the view
        QCPScatterStyle marker;
        bool dense = false; // most markers fall on a pixel taken already
    };
    const QCPScatterStyle circle(QCPScatterStyle::ssCircle, TraceColor, 5);
    const QCPScatterStyle disc(QCPScatterStyle::ssDisc, TraceColor, 9);
    const QCPScatterStyle cross(QCPScatterStyle::ssCross, TraceColor, 7);
    const Case cases[] = {
        {"a noisy swing of 10^5 points",
         Sampled(100000, 100,
                 [&](double t, std::size_t) { return 40 * std::cos(0.577 * t) + 2 * noise(random); }),
         {0, 100},
         {-50, 50},
         circle,
         true},
        {"600 points, hardly any at one pixel",
         Sampled(600, 100, [](double t, std::size_t) { return 40 * std::cos(0.577 * t); }),
         {0, 100},
         {-45, 45},
         circle},
        {"steps: many points at each pixel",
         Sampled(30000, 30, [](double t, std::size_t) { return std::floor(t / 3); }),
         {0, 30},
         {-1, 11},
         disc,
         true},
        {"noise filling the plot",
         Sampled(50000, 10, [&](double, std::size_t) { return noise(random); }),
         {0, 10},
         {-3, 3},
         cross},
        {"zoomed in: markers beyond every edge reach in",
         Sampled(100000, 100, [](double t, std::size_t) { return 3 * std::sin(t); }),
         {41.3, 47.9},
         {-1, 1},
         disc},
        {"values that are not numbers leave no marker",
         Sampled(5000, 50, [&](double t, std::size_t i) { return i % 7 == 0 ? nan : std::sin(t); }),
         {0, 50},
         {-1.2, 1.2},
         circle},
        {"the view starting after the last point",
         Sampled(1000, 10, [](double t, std::size_t) { return t; }),
         {12, 20},
         {0, 10},
         circle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TracePlot p = NewTracePlot();
        p.trace->setLineStyle(QCPGraph::lsNone);
        p.trace->setScatterStyle(c.marker);
        for (std::size_t i = 0; i < c.data.x.size(); ++i)
            p.trace->AddPoint(c.data.x[i], c.data.y[i]);
        p.plot->xAxis->setRange(c.x);
        p.plot->yAxis->setRange(c.y);
        for (const double scale : {1.0, 2.0}) {
            SCOPED_TRACE(scale);
            p.trace->SetThinned(true);
            const QImage thinned = Screen(*p.plot, scale);
            const std::size_t drawn = p.trace->DrawnPoints();
            const QImage thinnedExport = Export(*p.plot, scale);
            p.trace->SetThinned(false);
            const QImage every = Screen(*p.plot, scale);
            const std::size_t drawnEvery = p.trace->DrawnPoints();
            EXPECT_EQ(every, thinned);
            EXPECT_EQ(Export(*p.plot, scale), thinnedExport);
            EXPECT_LE(drawn, drawnEvery);
            if (c.x.lower < c.data.x.back()) { // something to see
                EXPECT_GT(Pixels(thinned, TraceColor), 100);
            }
            const QRect area = p.plot->axisRect()->rect();
            const std::size_t pixels = static_cast<std::size_t>((area.width() + 2 * 10) * scale) *
                                       static_cast<std::size_t>((area.height() + 2 * 10) * scale);
            EXPECT_LE(drawn, pixels);
            if (c.dense) {
                EXPECT_LT(drawn, drawnEvery / 2);
            }
        }
    }
}

// The pixels of the trace's color in column `x` of `image`.
int TracePixels(const QImage& image, int x, const QColor& color = TraceColor) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        count += QColor(image.pixel(x, y)) == color ? 1 : 0;
    return count;
}

TEST(LabTrace, ASpikeInsideOneColumnStillShows) {
    TracePlot p = NewTracePlot();
    const std::size_t n = 200000, spike = 123457; // some five hundred points a column
    for (std::size_t i = 0; i < n; ++i)
        p.trace->AddPoint(static_cast<double>(i), i == spike ? 1.0 : 0.0);
    p.plot->xAxis->setRange(0, static_cast<double>(n - 1));
    p.plot->yAxis->setRange(-0.5, 1.5);
    p.plot->replot(); // lays the axes out
    const QImage image = Screen(*p.plot, 1);
    const int x = static_cast<int>(p.plot->xAxis->coordToPixel(static_cast<double>(spike)));
    const int top = static_cast<int>(p.plot->yAxis->coordToPixel(1.0));
    const int rest = static_cast<int>(p.plot->yAxis->coordToPixel(0.0));
    EXPECT_EQ(QColor(image.pixel(x, top)), TraceColor);
    EXPECT_GE(TracePixels(image, x), rest - top); // the whole way up
    EXPECT_EQ(TracePixels(image, x - 5), 1);      // a flat line elsewhere
    EXPECT_LE(p.trace->DrawnPoints(), 4 * static_cast<std::size_t>(p.plot->axisRect()->width() + 2));
}

// The dark pixels outside the plot's data area: axis labels, tick labels, the frame.
int TextPixels(const QImage& image, const QRect& dataArea) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!dataArea.contains(x, y) && qGray(image.pixel(x, y)) < 128)
                ++count;
    return count;
}

TEST(LabTrace, AtScaleTwoTheTraceStaysOneDevicePixelWideWhileTheTextDoubles) {
    TracePlot p = NewTracePlot();
    for (int i = 0; i <= 1000; ++i)
        p.trace->AddPoint(i, 0.3); // flat
    p.plot->xAxis->setRange(0, 1000);
    p.plot->yAxis->setRange(0, 1);
    p.plot->replot();
    const QRect area = p.plot->axisRect()->rect();
    for (const auto& draw : {Screen, Export}) {
        const QImage one = draw(*p.plot, 1), two = draw(*p.plot, 2);
        ASSERT_EQ(two.size(), one.size() * 2);
        const int column = area.center().x();
        EXPECT_EQ(TracePixels(one, column), 1);
        EXPECT_EQ(TracePixels(two, 2 * column), 1);
        EXPECT_EQ(TracePixels(two, 2 * column + 1), 1);
        const double text = static_cast<double>(TextPixels(two, QRect(area.topLeft() * 2, area.size() * 2))) /
                            TextPixels(one, area);
        EXPECT_GT(text, 2.5); // each stroke of the text twice as long and about twice as wide
    }
}

TEST(LabTrace, AHeavierPenIsDrawnAsWideAsItsWidthScaled) {
    TracePlot p = NewTracePlot();
    p.trace->setPen(QPen(TraceColor, 3));
    for (int i = 0; i <= 1000; ++i)
        p.trace->AddPoint(i, 0.5);
    p.plot->xAxis->setRange(0, 1000);
    p.plot->yAxis->setRange(0, 1);
    p.plot->replot();
    const int column = p.plot->axisRect()->rect().center().x();
    EXPECT_EQ(TracePixels(Screen(*p.plot, 1), column), 3);
    EXPECT_EQ(TracePixels(Screen(*p.plot, 2), 2 * column), 6);
}

TEST(LabTrace, TheValueAxisFitsThePointsGivenAndThoseWrittenDirectly) {
    TracePlot p = NewTracePlot();
    std::vector<double> y;
    for (int i = 0; i < 10000; ++i) {
        y.push_back(std::sin(i * 0.01) * (i == 7777 ? 50 : 1));
        p.trace->AddPoint(i, y.back());
    }
    const auto expect = [&](const QCPRange& range, int from, int to) {
        EXPECT_EQ(range.lower, *std::min_element(y.begin() + from, y.begin() + to));
        EXPECT_EQ(range.upper, *std::max_element(y.begin() + from, y.begin() + to));
    };
    bool found = false;
    expect(p.trace->getValueRange(found), 0, 10000);
    EXPECT_TRUE(found);
    expect(p.trace->getValueRange(found, QCP::sdBoth, QCPRange(100, 200)), 100, 201);
    p.trace->RemovePointsAfter(5000);
    expect(p.trace->getValueRange(found), 0, 5001);
    p.trace->data()->add(QCPGraphData(6000, 9)); // past the functions: read point by point
    EXPECT_EQ(p.trace->getValueRange(found).upper, 9);
    p.trace->ClearPoints();
    p.trace->getValueRange(found);
    EXPECT_FALSE(found);
}

// A long run in the graph window: each of its traces is drawn in at most four points a column.
TEST_F(LabTest, TheGraphWindowDrawsALongRunInAFewPointsAColumn) {
    TRunHistory history;
    history.Begin(labtest::StartUp(0.01f));
    labtest::Replay(labtest::StartUp(0.01f), 1 << 18, [&](const TRunStep& step) { history.Add(step); });
    history.End();
    TGraphWindow graph(history);
    graph.show();
    graph.ShowWholeRun();
    QCustomPlot& plot = labparts::TimePlot(graph);
    plot.replot();
    const std::size_t columns =
        static_cast<std::size_t>(plot.axisRect()->width() * plot.devicePixelRatioF()) + 2;
    for (const char* name : {"Displacement", "Velocity", "Acceleration"}) {
        SCOPED_TRACE(name);
        auto* trace = dynamic_cast<TLabTrace*>(&labparts::Trace(graph, QString::fromLatin1(name)));
        ASSERT_NE(trace, nullptr);
        EXPECT_GT(trace->data()->size(), 10000);
        EXPECT_GT(trace->DrawnPoints(), columns / 2);
        EXPECT_LE(trace->DrawnPoints(), 4 * columns);
    }
}

} // namespace

namespace {

// The graph window as the screen shows it, at whatever scale the test runs (also run with
// QT_SCALE_FACTOR=2): a level run's traces are lines one device pixel high, while the picture has
// the screen's density.
TEST_F(LabTest, TheGraphWindowsTracesAreOneDevicePixelWideAtAnyScale) {
    TRunHistory history;
    history.Begin(labtest::StartUp(0.01f));
    for (long long i = 0; i < 5000; ++i) // level: x, v and a each at a value of its own
        history.Add(TRunStep{i, ToSingle(i * 0.01L), 40, 10, -10, i % 4 == 0});
    history.End();
    TGraphWindow graph(history);
    graph.show();
    graph.ShowWholeRun();
    QCustomPlot& plot = labparts::TimePlot(graph);
    plot.replot();
    const QImage image = plot.grab().toImage();
    const double ratio = plot.devicePixelRatioF();
    ASSERT_EQ(image.size(), plot.size() * ratio);
    const int column = static_cast<int>(plot.axisRect()->rect().center().x() * ratio);
    const QColor colors[] = {LabColors::Displacement, LabColors::Velocity, LabColors::Acceleration};
    for (const QColor& color : colors) {
        SCOPED_TRACE(color.name().toStdString());
        EXPECT_EQ(TracePixels(image, column, color), 1);
    }
}

} // namespace
