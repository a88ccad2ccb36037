#include "lab/core/ColumnThinning.h"

#include <algorithm>
#include <cassert>
#include <cmath>

double TColumnMapping::Column(double x) const {
    return std::floor(Pixel(x));
}

namespace {

// One order for both searches, so that the index and a scan pick the same points: by value, and
// of equal values the first.
bool Lower(double ya, std::size_t a, double yb, std::size_t b) {
    return ya < yb || (ya == yb && a < b);
}

bool Higher(double ya, std::size_t a, double yb, std::size_t b) {
    return ya > yb || (ya == yb && a < b);
}

void Take(TBlockExtremes& into, const TBlockExtremes& part) {
    if (Lower(part.Low, part.At.Min, into.Low, into.At.Min)) {
        into.At.Min = part.At.Min;
        into.Low = part.Low;
    }
    if (Higher(part.High, part.At.Max, into.High, into.At.Max)) {
        into.At.Max = part.At.Max;
        into.High = part.High;
    }
}

TBlockExtremes Point(const TTracePoints& points, std::size_t i) {
    const double y = points.YAt(i);
    return TBlockExtremes{TExtremes{i, i}, y, y};
}

void Scan(const TTracePoints& points, TBlockExtremes& into, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
        Take(into, Point(points, i));
}

// The column's points from `first` to `last`, each once and in order.
void Keep(std::size_t first, const TExtremes& extremes, std::size_t last, std::vector<std::size_t>& kept) {
    const std::size_t low = std::min(extremes.Min, extremes.Max);
    const std::size_t high = std::max(extremes.Min, extremes.Max);
    kept.push_back(first);
    for (const std::size_t i : {low, high, last})
        if (i != kept.back())
            kept.push_back(i);
}

} // namespace

void TExtremesIndex::Extend(const TTracePoints& points) {
    assert(points.Count >= size_);
    size_ = points.Count;
    for (std::size_t level = 0;; ++level) {
        const std::size_t blocks = size_ / (Leaf << level);
        if (blocks == 0)
            break;
        if (levels_.size() <= level)
            levels_.emplace_back();
        std::vector<TBlockExtremes>& here = levels_[level];
        for (std::size_t b = here.size(); b < blocks; ++b) {
            TBlockExtremes block;
            if (level == 0) {
                block = Point(points, b * Leaf);
                Scan(points, block, b * Leaf + 1, (b + 1) * Leaf);
            } else {
                block = levels_[level - 1][2 * b];
                Take(block, levels_[level - 1][2 * b + 1]);
            }
            here.push_back(block);
        }
    }
}

void TExtremesIndex::Truncate(std::size_t count) {
    size_ = std::min(size_, count);
    for (std::size_t level = 0; level < levels_.size(); ++level)
        levels_[level].resize(std::min(levels_[level].size(), size_ / (Leaf << level)));
}

TExtremes TExtremesIndex::Extremes(const TTracePoints& points, std::size_t from, std::size_t to) const {
    assert(from < to && to <= points.Count);
    TBlockExtremes result = Point(points, from);
    // Point by point up to the first whole block, and past the last one.
    const std::size_t indexedTo = std::min(to, size_);
    std::size_t lo = std::max(from, std::min((from + Leaf - 1) / Leaf * Leaf, indexedTo));
    std::size_t hi = std::max(indexedTo / Leaf * Leaf, lo);
    Scan(points, result, from + 1, lo);
    Scan(points, result, hi, to);
    // The whole blocks between, fewest first: a block of a level up covers two of this one.
    lo /= Leaf;
    hi /= Leaf;
    for (std::size_t level = 0; lo < hi; ++level, lo /= 2, hi /= 2) {
        const std::vector<TBlockExtremes>& here = levels_[level];
        if (lo % 2 != 0)
            Take(result, here[lo++]);
        if (hi % 2 != 0)
            Take(result, here[--hi]);
    }
    return result.At;
}

void ThinToColumns(const TTracePoints& points, std::size_t from, std::size_t to,
                   const TColumnMapping& mapping, std::vector<std::size_t>& kept) {
    std::size_t first = from;
    while (first < to) {
        const double column = mapping.Column(points.XAt(first));
        TBlockExtremes extremes = Point(points, first);
        std::size_t end = first + 1;
        for (; end < to && !(mapping.Column(points.XAt(end)) > column); ++end)
            Take(extremes, Point(points, end));
        Keep(first, extremes.At, end - 1, kept);
        first = end;
    }
}

namespace {

// The first point from `first` on in a column right of `column`, or `to`. Columns of a trace
// mostly hold as many points as the one before (`guess`): that one is looked at first, then the
// search doubles its step from there, so that a column costs a few reads of memory wherever its
// points lie.
std::size_t ColumnEnd(const TTracePoints& points, std::size_t first, std::size_t to,
                      const TColumnMapping& mapping, double column, std::size_t guess) {
    const auto inColumn = [&](std::size_t i) { return !(mapping.Column(points.XAt(i)) > column); };
    std::size_t known = first; // in the column
    std::size_t beyond = std::min(first + std::max<std::size_t>(guess, 1), to);
    if (beyond < to && inColumn(beyond)) { // longer than the guess: forward
        known = beyond;
        std::size_t step = 1;
        while (to - known > step && inColumn(known + step)) {
            known += step;
            step *= 2;
        }
        beyond = std::min(known + step, to);
    } else { // at most the guess: back from its end
        std::size_t step = 1;
        while (beyond - known > step && !inColumn(beyond - step)) {
            beyond -= step;
            step *= 2;
        }
        if (beyond - known > step)
            known = beyond - step;
    }
    while (beyond - known > 1) {
        const std::size_t mid = known + (beyond - known) / 2;
        (inColumn(mid) ? known : beyond) = mid;
    }
    return beyond;
}

} // namespace

void ThinToColumns(const TTracePoints& points, const TExtremesIndex& index, std::size_t from, std::size_t to,
                   const TColumnMapping& mapping, std::vector<std::size_t>& kept) {
    std::size_t first = from;
    std::size_t guess = 1;
    while (first < to) {
        const std::size_t end =
            ColumnEnd(points, first, to, mapping, mapping.Column(points.XAt(first)), guess);
        Keep(first, index.Extremes(points, first, end), end - 1, kept);
        guess = end - first;
        first = end;
    }
}
