/*
 * Thins each trace to at most two points per pixel column and draws them as one polyline, timing
 * both steps together. The image is allocated and filled before the clock starts, so neither
 * counts, and one point vector is refilled for each trace in turn.
 */
#include "ColumnFloor.h"

#include <QImage>
#include <QPainter>
#include <QPointF>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// Each column's minimum and maximum, in the order they occur, as device pixels.
void Thin(const TFloorTrace& trace, const TFloorView& view, QSize size, std::vector<QPointF>& line) {
    line.clear();
    const double xScale = size.width() / (view.XTo - view.XFrom);
    const double yScale = size.height() / (view.YTo - view.YFrom);
    const auto y = [&](double value) { return std::floor((view.YTo - value) * yScale); };
    std::size_t i = 0;
    const std::size_t n = trace.X.size();
    while (i < n) {
        // X never decreases, so a column's points lie side by side and one pass finds them. With
        // XFrom 0, XTo 10 and a width of 100, X = 2.57 falls in column 25.
        const double column = std::floor((trace.X[i] - view.XFrom) * xScale);
        std::size_t low = i, high = i, end = i + 1;
        for (; end < n && std::floor((trace.X[end] - view.XFrom) * xScale) == column; ++end) {
            if (trace.Y[end] < trace.Y[low])
                low = end;
            if (trace.Y[end] > trace.Y[high])
                high = end;
        }
        // The earlier extreme goes first, so the polyline keeps the trace's direction; a column
        // whose extremes are the same point gives one point.
        line.emplace_back(column, y(trace.Y[std::min(low, high)]));
        if (low != high)
            line.emplace_back(column, y(trace.Y[std::max(low, high)]));
        i = end;
    }
}

} // namespace

double ColumnPolylineFloor(const std::vector<TFloorTrace>& traces, const TFloorView& view, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    std::vector<QPointF> line;
    const auto start = std::chrono::steady_clock::now();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::blue, 0));
    for (const TFloorTrace& trace : traces) {
        Thin(trace, view, size, line);
        painter.drawPolyline(line.data(), static_cast<int>(line.size()));
    }
    painter.end();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
