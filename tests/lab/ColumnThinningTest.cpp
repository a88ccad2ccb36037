// Thinning a trace to its pixel columns: which points each column keeps, and the index of minima
// and maxima giving the same points as a scan of every point.

#include "lab/core/ColumnThinning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Owns the coordinates that Points() only points into, so a trace must outlive the points taken
// from it, and its vector must not change meanwhile. The constructor goes by the length of x; y
// needs at least as many values.
struct Trace {
    std::vector<double> xy; // x and y side by side, as a plot keeps them

    Trace(const std::vector<double>& x, const std::vector<double>& y) {
        for (std::size_t i = 0; i < x.size(); ++i) {
            xy.push_back(x[i]);
            xy.push_back(y[i]);
        }
    }
    // The y values start one double after the x values, and both advance by 2 doubles a point, so
    // the count is half the vector's size.
    TTracePoints Points() const { return TTracePoints{xy.data(), xy.data() + 1, 2, xy.size() / 2}; }
};

std::vector<double> Counting(std::size_t n) {
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = static_cast<double>(i);
    return x;
}

// Thins the whole trace by scanning its points; the end of the stretch is exclusive, so the count
// serves as the end.
std::vector<std::size_t> Thinned(const Trace& trace, const TColumnMapping& mapping) {
    std::vector<std::size_t> kept;
    ThinToColumns(trace.Points(), 0, trace.Points().Count, mapping, kept);
    return kept;
}

// The same stretch and mapping as in Thinned, but with the extremes taken from an index built over
// the whole trace first, so that one expected list can serve both ways.
std::vector<std::size_t> ThinnedByIndex(const Trace& trace, const TColumnMapping& mapping) {
    TExtremesIndex index;
    index.Extend(trace.Points());
    std::vector<std::size_t> kept;
    ThinToColumns(trace.Points(), index, 0, trace.Points().Count, mapping, kept);
    return kept;
}

TEST(ColumnThinning, EachColumnKeepsItsFirstLowestHighestAndLastPointInOrder) {
    const TColumnMapping tenAColumn{0, 0.1, 0}; // x 0 to 9 in column 0, 10 to 19 in column 1, ...
    const TColumnMapping oneAColumn{0, 1, 0};
    struct Case {
        const char* name;
        std::vector<double> x, y;
        TColumnMapping mapping;
        std::vector<std::size_t> kept;
    };
    // A point that is several things at once is kept once. In "two columns thin apart", column 0
    // has its first and lowest at 0, its highest at 1 and its last at 9, giving 0, 1, 9; column 1
    // has its first and highest at 10, its lowest at 18 and its last at 19.
    const Case cases[] = {
        {"a spike inside one column keeps the spike",
         Counting(10),
         {1, 1, 1, 9, 1, 1, 1, 1, 1, 1},
         tenAColumn,
         {0, 3, 9}},
        {"a dip inside one column keeps the dip",
         Counting(10),
         {5, 5, 5, 5, 5, -7, 5, 5, 5, 5},
         tenAColumn,
         {0, 5, 9}},
        {"rising data keeps its ends", Counting(10), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, tenAColumn, {0, 9}},
        {"falling data keeps its ends", Counting(10), {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, tenAColumn, {0, 9}},
        {"the highest before the lowest stays before it",
         Counting(10),
         {4, 4, 8, 4, 4, 4, 0, 4, 4, 5},
         tenAColumn,
         {0, 2, 6, 9}},
        {"of equal extremes, the first",
         Counting(10),
         {3, 9, 0, 9, 0, 3, 3, 3, 3, 3},
         tenAColumn,
         {0, 1, 2, 9}},
        {"two columns thin apart",
         Counting(20),
         {0, 5, 1, 1, 1, 1, 1, 1, 1, 0, 3, 3, 3, 3, 3, 3, 3, 3, -1, 3},
         tenAColumn,
         {0, 1, 9, 10, 18, 19}},
        {"a point a column keeps every point", Counting(5), {3, 1, 4, 1, 5}, oneAColumn, {0, 1, 2, 3, 4}},
        {"two points in a column keep both", {0, 0.5, 1, 1.5}, {2, 7, 1, 8}, oneAColumn, {0, 1, 2, 3}},
        {"a column may hold a single point",
         {0, 0.2, 0.4, 5, 9.1, 9.2},
         {0, 2, 1, 4, 6, 6},
         oneAColumn,
         {0, 1, 2, 3, 4, 5}},
        {"points on a column's edge lie right of it",
         {0.5, 0.999, 1, 1.5, 2},
         {0, 1, 2, 3, 4},
         oneAColumn,
         {0, 1, 2, 3, 4}},
        {"the mapping's origin, scale and base place the columns",
         {10, 10.2, 10.4, 10.6, 10.8, 11},
         {1, 5, 0, 2, 3, 1},
         TColumnMapping{10, 2, 0.5}, // pixels 0.5, 0.9, 1.3, 1.7, 2.1, 2.5
         {0, 1, 2, 3, 4, 5}},
        {"several equal points in one column keep the first and the last",
         Counting(6),
         {2, 2, 2, 2, 2, 2},
         tenAColumn,
         {0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Trace trace(c.x, c.y);
        EXPECT_EQ(Thinned(trace, c.mapping), c.kept);
        EXPECT_EQ(ThinnedByIndex(trace, c.mapping), c.kept);
    }
}

TEST(ColumnThinning, ThinsOnlyTheStretchAskedFor) {
    const Trace trace(Counting(30), std::vector<double>(30, 1.0));
    std::vector<std::size_t> kept;
    // The stretch is 12 up to but not including 25, so it starts and ends inside a column: 12 to
    // 19 lie in column 1 and 20 to 24 in column 2. All y are equal, which makes the first point of
    // each part its lowest and highest too, and only the two ends of each part remain.
    ThinToColumns(trace.Points(), 12, 25, TColumnMapping{0, 0.1, 0}, kept);
    EXPECT_EQ(kept, (std::vector<std::size_t>{12, 19, 20, 24}));
}

// Random walks with jumps, on columns of random width, over random stretches.
TEST(ColumnThinning, TheIndexKeepsTheSamePointsAsAScanOfEveryPoint) {
    // The fixed seed brings a failing round back on the next run. The order of the draws below is
    // part of that: one draw more or less changes all later rounds.
    std::mt19937_64 random(20261226);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int round = 0; round < 200; ++round) {
        const std::size_t n = 1 + random() % 5000;
        std::vector<double> x(n), y(n);
        double t = unit(random), v = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // Steps are never negative, so x never falls and the points of a column lie side by
            // side.
            t += unit(random) < 0.05 ? unit(random) * 10 : unit(random) * 0.01; // gaps now and then
            v += unit(random) < 0.01 ? (unit(random) - 0.5) * 100 : unit(random) - 0.5;
            x[i] = t;
            // Rounding in every third round makes ties common, where both ways must settle on the
            // same one of several equal points.
            y[i] = round % 3 == 0 ? std::round(v) : v; // many equal values
        }
        const Trace trace(x, y);
        const TTracePoints points = trace.Points();
        TExtremesIndex index;
        index.Extend(points);
        // The scale runs from 0.001 to 1000 pixels per unit of x, so rounds range from many points
        // in a column to columns with a single point.
        const TColumnMapping mapping{x[0], std::pow(10, unit(random) * 6 - 3), unit(random) * 100};
        // from is at most n - 1 and to lies between from + 1 and n, so the stretch holds at least
        // one point, even when n is 1.
        const std::size_t from = random() % n, to = from + 1 + random() % (n - from);
        std::vector<std::size_t> scanned, indexed;
        ThinToColumns(points, from, to, mapping, scanned);
        ThinToColumns(points, index, from, to, mapping, indexed);
        SCOPED_TRACE(round);
        ASSERT_EQ(indexed, scanned);
        ASSERT_FALSE(scanned.empty());
        // The first point of the first column and the last point of the last column are kept
        // whatever their values, so the thinned trace spans the whole stretch.
        EXPECT_EQ(scanned.front(), from);
        EXPECT_EQ(scanned.back(), to - 1);
    }
}

// The extremes of every stretch, against looking at each of its points.
TEST(ColumnThinning, TheIndexFindsTheExtremesOfAnyStretchAsItGrowsAndShrinks) {
    std::mt19937_64 random(7);
    std::vector<double> x, y;
    TExtremesIndex index;
    // Takes a fresh trace of x and y as they are now, while the index stays as the last Extend or
    // Truncate left it. Neither vector may be empty, since the random stretch is drawn modulo
    // their size.
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const Trace trace(x, y);
        const TTracePoints points = trace.Points();
        for (int k = 0; k < 300; ++k) {
            const std::size_t from = random() % x.size(), to = from + 1 + random() % (x.size() - from);
            const auto first = y.begin() + static_cast<std::ptrdiff_t>(from);
            const auto last = y.begin() + static_cast<std::ptrdiff_t>(to);
            const TExtremes found = index.Extremes(points, from, to);
            // min_element and max_element both give the first of equal values, so the index has to
            // do so too; with y limited to whole numbers from 0 to 999, ties are common.
            ASSERT_EQ(found.Min, static_cast<std::size_t>(std::min_element(first, last) - y.begin()));
            ASSERT_EQ(found.Max, static_cast<std::size_t>(std::max_element(first, last) - y.begin()));
        }
    };
    // Lengthens only the vectors; the index learns of the new points at the next Extend.
    const auto grow = [&](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            x.push_back(static_cast<double>(x.size()));
            y.push_back(static_cast<double>(random() % 1000));
        }
    };
    grow(1000);
    // The temporary trace is gone after this statement, which is why each query in check hands the
    // points over again.
    index.Extend(Trace(x, y).Points());
    check("indexed at once");
    grow(333);
    // 1333 points with only the first 1000 indexed: stretches reaching into the last 333 must
    // still give the right extremes.
    check("partly indexed");
    index.Extend(Trace(x, y).Points());
    check("extended");
    x.resize(517);
    y.resize(517);
    // The index cannot see that the vectors were cut, so it is told before new values take the old
    // places. Regrown to 1217 points, the trace differs from the old one from 517 on.
    index.Truncate(517);
    grow(700); // other values where the old ones were
    index.Extend(Trace(x, y).Points());
    check("cut and grown anew");
    index.Clear();
    index.Extend(Trace(x, y).Points());
    check("cleared and indexed again");
}

} // namespace
