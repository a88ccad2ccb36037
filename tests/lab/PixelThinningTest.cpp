// Thinning markers to device pixels: the first point at each pixel of the window is taken, later
// ones at the same pixel, points outside and points that are not numbers are not, and a window
// too large to keep is refused.

#include "lab/core/PixelThinning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

struct Point {
    double column, row;
};

// Offers the points in order to a single thinning, since each answer depends on the points taken
// before. Begin is checked with EXPECT because ASSERT cannot be used in a function that returns a
// value.
std::vector<bool> Taken(const TPixelWindow& window, const std::vector<Point>& points) {
    TPixelThinning thinning;
    EXPECT_TRUE(thinning.Begin(window));
    std::vector<bool> taken;
    for (const Point& p : points)
        taken.push_back(thinning.Take(p.column, p.row));
    return taken;
}

TEST(PixelThinning, TakesTheFirstPointAtEachPixelOfTheWindow) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        // Left column, top row, width and height: {-5, 10, 3, 2} covers columns -5 to -3 and rows
        // 10 to 11, so column -2 and row 12 are already outside.
        TPixelWindow window;
        std::vector<Point> points;
        std::vector<bool> taken;
    };
    // A NaN fails every comparison, and 1e300 fits no integer type, so both must be turned away
    // while still doubles. In the 100-wide window, counting row by row, the points are numbers 63,
    // 64, 127 and 199, the last being its final pixel.
    const Case cases[] = {
        {"distinct pixels", {0, 0, 4, 3}, {{0, 0}, {1, 0}, {0, 1}, {3, 2}}, {true, true, true, true}},
        {"the same pixel again", {0, 0, 4, 3}, {{2, 1}, {2, 1}, {2, 2}, {2, 1}}, {true, false, true, false}},
        {"coming back to a column",
         {0, 0, 4, 3},
         {{1, 1}, {2, 1}, {1, 1}, {1, 2}},
         {true, true, false, true}},
        {"edges of a window away from the origin",
         {-5, 10, 3, 2},
         {{-5, 10}, {-3, 11}, {-6, 10}, {-2, 10}, {-5, 9}, {-5, 12}, {-3, 11}},
         {true, true, false, false, false, false, false}},
        {"not numbers",
         {0, 0, 4, 3},
         {{nan, 0}, {0, nan}, {inf, 1}, {1, -inf}, {0, 0}},
         {false, false, false, false, true}},
        {"far outside", {0, 0, 4, 3}, {{1e300, 1}, {1, -1e300}, {1, 1}}, {false, false, true}},
        {"the words' boundaries of a wide window",
         {0, 0, 100, 2},
         {{63, 0}, {64, 0}, {63, 0}, {27, 1}, {64, 0}, {99, 1}},
         {true, true, false, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Taken(c.window, c.points), c.taken);
    }
}

TEST(PixelThinning, EachDrawingStartsAfresh) {
    TPixelThinning thinning;
    ASSERT_TRUE(thinning.Begin({0, 0, 2, 2}));
    EXPECT_TRUE(thinning.Take(1, 1));
    EXPECT_FALSE(thinning.Take(1, 1));
    // The same window again, so only Begin itself can have cleared the pixel taken above.
    ASSERT_TRUE(thinning.Begin({0, 0, 2, 2}));
    EXPECT_TRUE(thinning.Take(1, 1));
}

TEST(PixelThinning, RefusesAnEmptyOrTooLargeWindowAndThenTakesNothing) {
    // Besides the windows without area, 2^15 x 2^14 = 2^29 pixels is refused, while the 2^28
    // pixels of the window below are still accepted.
    const TPixelWindow windows[] = {{0, 0, 0, 5}, {0, 0, 5, 0}, {0, 0, -1, 5}, {0, 0, 1 << 15, 1 << 14}};
    for (const TPixelWindow& window : windows) {
        TPixelThinning thinning;
        EXPECT_FALSE(thinning.Begin(window));
        // A caller that ignores the refusal draws no markers, instead of marking pixels that have
        // no storage.
        EXPECT_FALSE(thinning.Take(0, 0));
    }
    TPixelThinning largest;
    EXPECT_TRUE(largest.Begin({0, 0, 1 << 14, 1 << 14}));
}

} // namespace
