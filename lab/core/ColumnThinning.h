#pragma once
// Thinning a trace to the pixel columns it is drawn in. A polyline drawn one pixel wide with its
// corners at the centres of their pixels paints, inside one column, every pixel between the
// column's lowest and highest point, whatever the order of the points in between. So a column
// keeps its first and last point (the lines to its neighbours) and its lowest and highest point
// (in the order they occur), and the picture stays the same pixel for pixel while a trace of any
// length draws at most four points a column. An index of minima and maxima over blocks of the
// points finds a column's extremes without reading each of its points, so that a long trace in a
// narrow plot costs the plot's width, not the trace's length.

#include <cstddef>
#include <vector>

// The points of a trace, x non-decreasing, read in place: the i-th x at X[i * Stride].
struct TTracePoints {
    const double* X = nullptr;
    const double* Y = nullptr;
    std::size_t Stride = 1; // in doubles
    std::size_t Count = 0;

    double XAt(std::size_t i) const { return X[i * Stride]; }
    double YAt(std::size_t i) const { return Y[i * Stride]; }
};

// From x to the device's pixels: (x - Origin) × Scale + Base, Scale > 0. A point lies in the
// column of its pixel's floor.
struct TColumnMapping {
    double Origin = 0;
    double Scale = 1;
    double Base = 0;

    double Pixel(double x) const { return (x - Origin) * Scale + Base; }
    double Column(double x) const;
};

// The lowest and highest point of a stretch of a trace; of equal values, the first.
struct TExtremes {
    std::size_t Min = 0;
    std::size_t Max = 0;
};

// A block's extremes with their values, so that a search compares blocks without reading the
// points again, far apart in memory.
struct TBlockExtremes {
    TExtremes At;
    double Low = 0;
    double High = 0;
};

// Minima and maxima over blocks of a trace's points, grown as points are appended.
class TExtremesIndex {
public:
    static constexpr std::size_t Leaf = 8; // points in the smallest block

    // Indexes the points past the ones indexed already (which must not have changed).
    void Extend(const TTracePoints& points);
    // Forgets every point from `count` on.
    void Truncate(std::size_t count);
    void Clear() { Truncate(0); }
    std::size_t Size() const { return size_; }

    // The extremes of points [from, to), from < to <= points.Count; the part past Size() is read
    // point by point.
    TExtremes Extremes(const TTracePoints& points, std::size_t from, std::size_t to) const;

private:
    std::vector<std::vector<TBlockExtremes>> levels_; // level k: blocks of Leaf << k points
    std::size_t size_ = 0;
};

// Appends to `kept` the points of [from, to) that a polyline needs in each column, in order:
// every point of a column with at most two, else its first, lowest, highest and last.
void ThinToColumns(const TTracePoints& points, std::size_t from, std::size_t to,
                   const TColumnMapping& mapping, std::vector<std::size_t>& kept);
// The same, finding each column's end by a search and its extremes in `index`.
void ThinToColumns(const TTracePoints& points, const TExtremesIndex& index, std::size_t from, std::size_t to,
                   const TColumnMapping& mapping, std::vector<std::size_t>& kept);
