// The raster part of a frame alone: the default figure's polyline and weight, already computed,
// drawn and then erased on a bitmap of the spring's surface, by our canvas and by QPainter on a
// QImage of the same size.

#include "spring/Spring.h"
#include "tests/support/StartUpParameters.h"
#include "vcl/ExtCtrls.h"

#include <QImage>
#include <QPainter>
#include <QPoint>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr Integer SurfaceWidth = 48;
constexpr Integer SurfaceHeight = 499;
// Both widths serve below: 50 / 2 = 25 is the column the coil hangs from, and 50 - 2 = 48 takes
// the erasing rectangle to the surface's right edge.
constexpr Integer PanelWidth = 50;

// The coil points of the default figure, as Configure leaves them.
std::vector<TPoint> DefaultFigure() {
    TPanel host(nullptr);
    host.SetBounds(320, 16, 209, 513);
    auto* spring = new TSpring(&host, TRect{100, 10, 150, 463});
    spring->Resized(spring);
    spring->SpringType = PushPull;
    const TSpringParameters p = StartUpParameters();
    spring->Configure(p.Constrained, StandardCoilCount, p.V0, p.X0, p.Damping, p.SpringK, p.Mass, p.Gravity,
                      p.Dt, StandardPointSpacing, 125, StandardCoilColor);
    // Returned by value, so the points outlive the panel, which ends with this function.
    return spring->CoilPoints;
}

void BM_RasterCanvas(benchmark::State& state) {
    const std::vector<TPoint> points = DefaultFigure();
    // Needs at least one point: back() on an empty vector is undefined.
    const TPoint last = points.back();
    TBitmap bitmap(SurfaceWidth, SurfaceHeight, clBtnFace);
    TCanvas& canvas = bitmap.Canvas();
    for (auto _ : state) {
        canvas.MoveTo(PanelWidth / 2, 0);
        canvas.SetPenColor(clBlack);
        for (const TPoint& point : points)
            canvas.LineTo(point.X, point.Y);
        canvas.LineTo(last.X, last.Y + 2);
        canvas.SetBrushColor(clBlue);
        canvas.FillRect({2, last.Y + 2, SurfaceWidth - 2, last.Y + SurfaceWidth - 2});

        canvas.SetPenColor(clBtnFace);
        canvas.MoveTo(points.front().X, points.front().Y);
        for (const TPoint& point : points)
            canvas.LineTo(point.X, point.Y);
        canvas.LineTo(PanelWidth / 2, last.Y);
        canvas.SetBrushColor(clBtnFace);
        // Larger than the weight, so it also clears the line joining it to the coil: with last.Y
        // at 250 the weight fills rows 252 to 295, this rows 250 to 297.
        canvas.FillRect({2, last.Y, PanelWidth - 2, last.Y + PanelWidth - 2});
        benchmark::DoNotOptimize(bitmap.Bits());
    }
}

void BM_RasterQPainter(benchmark::State& state) {
    const std::vector<TPoint> points = DefaultFigure();
    const TPoint last = points.back();
    // Built ahead of the loop, so converting the points is not timed.
    std::vector<QPoint> coil{{PanelWidth / 2, 0}};
    for (const TPoint& point : points)
        coil.emplace_back(point.X, point.Y);
    // Copied before the weight's end point is appended, and without the hanging point, because the
    // canvas's erasing also starts at the first coil point.
    std::vector<QPoint> trace(coil.begin() + 1, coil.end());
    coil.emplace_back(last.X, last.Y + 2);
    trace.emplace_back(PanelWidth / 2, last.Y);
    const QColor face(240, 240, 240);
    QImage image(SurfaceWidth, SurfaceHeight, QImage::Format_RGB32);
    // A new QImage's pixels are uninitialised.
    image.fill(face);
    for (auto _ : state) {
        // Made anew for each frame, so the timing includes beginning and ending the painting.
        QPainter painter(&image);
        // Width 0 gives a cosmetic pen, one pixel wide.
        painter.setPen(QPen(Qt::black, 0));
        painter.drawPolyline(coil.data(), static_cast<int>(coil.size()));
        // QRect takes a width and height, not right and bottom edges: 48 - 4 = 44 matches the
        // canvas's 46 - 2.
        painter.fillRect(QRect(2, last.Y + 2, SurfaceWidth - 4, SurfaceWidth - 4), Qt::blue);

        painter.setPen(QPen(face, 0));
        painter.drawPolyline(trace.data(), static_cast<int>(trace.size()));
        painter.fillRect(QRect(2, last.Y, PanelWidth - 4, PanelWidth - 4), face);
        painter.end();
        // constBits reads without detaching, so no copy of the image can enter the timing.
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_RasterCanvas)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RasterQPainter)->Unit(benchmark::kMicrosecond);

} // namespace
