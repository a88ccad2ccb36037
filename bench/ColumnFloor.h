#pragma once
// The floor of drawing traces thinned to the plot's pixel columns: for each trace, one pass over
// its points keeps each pixel column's minimum and maximum, and a bare QPainter draws one polyline
// through them into an image of the plot's size, one pixel wide, unsmoothed. The plot's own
// thinning and drawing are measured against it.

#include <QSize>

#include <cstddef>
#include <vector>

struct TFloorTrace {
    std::vector<double> X; // non-decreasing
    std::vector<double> Y;
};

struct TFloorView {
    double XFrom = 0, XTo = 1; // the view's times
    double YFrom = 0, YTo = 1; // and values
};

// The wall time in ms of thinning and drawing `traces` into an image of `size` device pixels.
double ColumnPolylineFloor(const std::vector<TFloorTrace>& traces, const TFloorView& view, QSize size);
