#pragma once
// The coil figure written straight from its steps, on a bitmap of the test's own: the plain points
// and the pixels that drawing and erasing them paint.

#include "spring/Spring.h"
#include "vcl/core/Graphics.h"
#include "vcl/core/Numbers.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

// The nominal length in pixels: half the panel's height plus the scaled position cut toward zero.
inline std::int64_t PlainLength(const TSpring& s, Single position) {
    return s.Height() / 2 + Trunc(static_cast<Extended>(position) * s.Scale);
}

// A rectangle edge of the steps, which can lie beyond the 32-bit range far below the bitmap.
inline Integer PlainRow(std::int64_t row) {
    return static_cast<Integer>(std::clamp<std::int64_t>(row, std::numeric_limits<Integer>::min(),
                                                         std::numeric_limits<Integer>::max()));
}

// The coil's points for a spring `length` pixels long, from the top down, written straight from the
// figure's steps. The coil goes down by PointSpacing a point, so once a point lies at `lowestRow`
// or below, every later one does too: the list may stop after it, for lengths whose millions of
// points would lie off the bitmap anyway.
inline std::vector<TPoint> PlainCoil(const TSpring& s, Integer length,
                                     std::int64_t lowestRow = std::numeric_limits<std::int64_t>::max()) {
    const Integer period = length / s.CoilCount;
    const Integer amplitude = s.Width() / 4;
    const Integer n = length / s.PointSpacing;
    const Single step = ToSingle((2.0L * s.PointSpacing * Pi) / period);
    const Integer cx = s.Width() / 2;
    std::vector<TPoint> points;
    for (Integer i = 0; i <= n - 2; ++i) {
        points.push_back({static_cast<Integer>(Trunc(Sin(static_cast<Extended>(i) * step) * amplitude)) + cx,
                          i * s.PointSpacing});
        if (points.back().Y >= lowestRow)
            break;
    }
    return points;
}

// Draws the figure for `length` pixels as the steps do (coil, line back to the middle, connector,
// weight) and returns its point list, the coil's points up to `lowestRow` (see PlainCoil).
inline std::vector<TPoint> PlainDraw(TCanvas& canvas, const TSpring& s, Integer length, Integer imageWidth,
                                     std::int64_t lowestRow = std::numeric_limits<std::int64_t>::max()) {
    const Integer n = length / s.PointSpacing;
    std::vector<TPoint> points = PlainCoil(s, length, lowestRow);
    canvas.MoveTo(s.Width() / 2, 0);
    canvas.SetPenColor(s.CoilColor);
    for (const TPoint& point : points)
        canvas.LineTo(point.X, point.Y);
    const TPoint last{imageWidth / 2, (n - 2) * s.PointSpacing};
    points.push_back(last);
    canvas.LineTo(last.X, last.Y);
    canvas.LineTo(last.X, last.Y + 2);
    canvas.SetBrushColor(clBlue);
    canvas.FillRect({2, last.Y + 2, imageWidth - 2, PlainRow(std::int64_t{last.Y} + imageWidth - 2)});
    return points;
}

// Erases a figure as the steps do: the polyline retraced and the rectangle of the weight and the
// connector, in the panel's color.
inline void PlainErase(TCanvas& canvas, const TSpring& s, const std::vector<TPoint>& points) {
    canvas.SetPenColor(s.Color());
    canvas.MoveTo(points.front().X, points.front().Y);
    for (std::size_t i = 1; i < points.size(); ++i)
        canvas.LineTo(points[i].X, points[i].Y);
    const Integer y = points.back().Y;
    canvas.LineTo(s.Width() / 2, y);
    canvas.SetBrushColor(s.Color());
    canvas.FillRect({2, y, s.Width() - 2, PlainRow(std::int64_t{y} + s.Width() - 2)});
}

// The rows 0 to rows - 1 of a bitmap, every pixel.
inline std::vector<TColor> TopRows(const TBitmap& bitmap, Integer rows) {
    std::vector<TColor> pixels;
    for (Integer y = 0; y < rows; ++y)
        for (Integer x = 0; x < bitmap.Width(); ++x)
            pixels.push_back(bitmap.Pixel(x, y));
    return pixels;
}
