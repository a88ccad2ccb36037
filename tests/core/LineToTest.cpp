/*
 * Checks which pixels LineTo paints from the pen position up to, but not including, its end point,
 * and that the pen then stands at that end even if nothing was painted. The expected pixels come
 * from hand-written tables for short lines, from the same line drawn whole on a larger bitmap, and
 * from ReferenceLine for coordinates across the whole integer range. Where a ChangeLog is
 * attached, a line that paints must report exactly once and one that paints nothing must stay
 * silent.
 */
#include "Pixels.h"
#include "vcl/core/Graphics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>

namespace {

// PaintedPixels finds painted pixels by color alone, so this has to differ from the pen colors
// used below, including the default pen of the tests that set none.
constexpr TColor Background = clBtnFace;

struct LineCase {
    const char* name;
    TPoint to;
    PixelSet pixels;
};

// Each step moves one pixel along the longer axis and rounds the other. To (15, 12) the offsets
// are 0, 0.4, 0.8, 1.2 and 1.6, giving y 10, 10, 11, 11 and 12. A tie goes towards the end: to
// (14, 11) step 2 has offset 0.5 and paints y 11. The eight slanted directions are mirror images,
// so a rounding rule that favors one sign shows up.
TEST(LineTo, PaintsTheNearestPixelsWithoutTheEndPixel) {
    // All lines start at (10, 10).
    const LineCase cases[] = {
        {"east-south-east", {15, 12}, {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12}}},
        {"south-south-east", {12, 15}, {{10, 10}, {10, 11}, {11, 12}, {11, 13}, {12, 14}}},
        {"south-south-west", {8, 15}, {{10, 10}, {10, 11}, {9, 12}, {9, 13}, {8, 14}}},
        {"west-south-west", {5, 12}, {{10, 10}, {9, 10}, {8, 11}, {7, 11}, {6, 12}}},
        {"west-north-west", {5, 8}, {{10, 10}, {9, 10}, {8, 9}, {7, 9}, {6, 8}}},
        {"north-north-west", {8, 5}, {{10, 10}, {10, 9}, {9, 8}, {9, 7}, {8, 6}}},
        {"north-north-east", {12, 5}, {{10, 10}, {10, 9}, {11, 8}, {11, 7}, {12, 6}}},
        {"east-north-east", {15, 8}, {{10, 10}, {11, 10}, {12, 9}, {13, 9}, {14, 8}}},
        {"halfway steps towards the end", {14, 11}, {{10, 10}, {11, 10}, {12, 11}, {13, 11}}},
        {"horizontal east", {14, 10}, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
        {"horizontal west", {7, 10}, {{10, 10}, {9, 10}, {8, 10}}},
        {"vertical south", {10, 13}, {{10, 10}, {10, 11}, {10, 12}}},
        {"vertical north", {10, 6}, {{10, 10}, {10, 9}, {10, 8}, {10, 7}}},
        {"diagonal south-west", {7, 13}, {{10, 10}, {9, 11}, {8, 12}}},
        {"diagonal north-east", {13, 7}, {{10, 10}, {11, 9}, {12, 8}}},
        {"one step", {11, 11}, {{10, 10}}},
        {"zero length", {10, 10}, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap bitmap(20, 20, Background);
        ChangeLog log;
        log.Attach(bitmap);
        TCanvas& canvas = bitmap.Canvas();
        canvas.SetPenColor(clRed);
        canvas.MoveTo(10, 10);
        canvas.LineTo(c.to.X, c.to.Y);

        EXPECT_EQ(PaintedPixels(bitmap, Background), c.pixels);
        EXPECT_EQ(canvas.PenPos(), c.to);
        if (c.pixels.empty()) {
            EXPECT_TRUE(log.rects.empty());
        } else {
            ASSERT_EQ(log.rects.size(), 1u);
            // The report must hug the pixels and have its sides in order even when the line runs
            // left or up.
            EXPECT_EQ(log.rects[0], Bounds(c.pixels));
            EXPECT_EQ(bitmap.Pixel(10, 10), clRed);
        }
    }
}

// Drawing the same path twice must hit the same pixels, or blue ones would remain after the second
// pass. The path leaves the bitmap at (-6, 20) and (20, 45), so clipped segments are covered too.
TEST(LineTo, RetracingInTheBackgroundLeavesOnlyBackground) {
    TBitmap bitmap(40, 30, Background);
    TCanvas& canvas = bitmap.Canvas();
    const TPoint polyline[] = {{20, 0},  {27, 3},  {13, 9},  {35, 14}, {-6, 20},
                               {20, 45}, {20, 25}, {21, 25}, {3, 2}};
    for (const TColor color : {clBlue, Background}) {
        canvas.SetPenColor(color);
        canvas.MoveTo(polyline[0].X, polyline[0].Y);
        // The first point is where the pen already stands, so the first LineTo has zero length and
        // paints nothing.
        for (const TPoint& p : polyline) {
            canvas.LineTo(p.X, p.Y);
        }
        if (color == clBlue) {
            // Without this check a LineTo that painted nothing at all would pass the test.
            EXPECT_GT(PaintedPixels(bitmap, Background).size(), 100u);
        }
    }
    EXPECT_TRUE(PaintedPixels(bitmap, Background).empty());
}

// Clipping must not change the slope or the rounding. Cutting a line at the border and starting
// afresh from the rounded cut point could move later pixels by one.
TEST(LineTo, ClippedLinePaintsThePixelsOfTheWholeLine) {
    // Each line is drawn on a small bitmap it leaves and, shifted, on a large one that holds it whole.
    constexpr Integer Shift = 40;
    std::mt19937 random(4711);
    // Coordinates from -40 to 60 become 0 to 100 after the shift, which just fits the bitmap of
    // 101 by 101.
    std::uniform_int_distribution<Integer> coordinate(-Shift, 60);
    for (int trial = 0; trial < 3000; ++trial) {
        const TPoint from{coordinate(random), coordinate(random)};
        const TPoint to{coordinate(random), coordinate(random)};
        SCOPED_TRACE(::testing::Message()
                     << "(" << from.X << ", " << from.Y << ") to (" << to.X << ", " << to.Y << ")");
        TBitmap whole(101, 101, Background);
        whole.Canvas().MoveTo(from.X + Shift, from.Y + Shift);
        whole.Canvas().LineTo(to.X + Shift, to.Y + Shift);
        TBitmap clipped(21, 15, Background);
        ChangeLog log;
        log.Attach(clipped);
        clipped.Canvas().MoveTo(from.X, from.Y);
        clipped.Canvas().LineTo(to.X, to.Y);

        for (Integer y = 0; y < clipped.Height(); ++y) {
            for (Integer x = 0; x < clipped.Width(); ++x) {
                // Both bitmaps use the default pen, so colors can be compared directly, painted or
                // not.
                ASSERT_EQ(clipped.Pixel(x, y), whole.Pixel(x + Shift, y + Shift)) << "at " << x << ", " << y;
            }
        }
        const PixelSet painted = PaintedPixels(clipped, Background);
        if (painted.empty()) {
            ASSERT_TRUE(log.rects.empty());
        } else {
            ASSERT_EQ(log.rects.size(), 1u);
            ASSERT_EQ(log.rects[0], Bounds(painted));
        }
    }
}

// The pixels of a line inside a width x height bitmap, straight from the rule: step i of n paints
// i along the major axis and round(i a / n), halves towards the end, along the minor one.
PixelSet ReferenceLine(TPoint from, TPoint to, Integer width, Integer height) {
    // The differences need 64 bits: from INT32_MIN to INT32_MAX is 2^32 - 1, too much for Integer.
    const std::int64_t dx = std::int64_t{to.X} - from.X;
    const std::int64_t dy = std::int64_t{to.Y} - from.Y;
    const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
    // On an exact diagonal the choice of axis does not matter: a equals n, so both coordinates
    // advance by one at each step.
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t majorStart = xMajor ? from.X : from.Y;
    const std::int64_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t a = xMajor ? std::abs(dy) : std::abs(dx);
    const std::int64_t size = xMajor ? width : height;
    PixelSet pixels;
    // Walks the bitmap's rows or columns rather than the steps of the line, so a line of four
    // billion steps costs no more than one pass over `size`.
    for (std::int64_t major = 0; major < size; ++major) {
        // Turns the coordinate back into a step number; it is negative when the coordinate lies
        // behind the start.
        const std::int64_t i = (major - majorStart) * majorSign;
        // i == n is the end pixel, which is not painted. For a line of zero length n is 0 and
        // every step is dropped here, before the division by 2n.
        if (i < 0 || i >= n) {
            continue;
        }
        // Adding n before dividing by 2n rounds i * a / n with halves up: i 2, a 1, n 4 gives (4 +
        // 4) / 8 = 1. The product can come close to 2^65, hence the 128-bit type.
        const auto k = static_cast<std::int64_t>((__int128{2} * i * a + n) / (__int128{2} * n));
        // The sign is applied after rounding the magnitude, so halves go towards the end in both
        // directions.
        const std::int64_t minor = (xMajor ? from.Y : from.X) + minorSign * k;
        const std::int64_t x = xMajor ? major : minor;
        const std::int64_t y = xMajor ? minor : major;
        if (x >= 0 && x < width && y >= 0 && y < height) {
            pixels.insert({static_cast<Integer>(x), static_cast<Integer>(y)});
        }
    }
    return pixels;
}

TEST(LineTo, FarOutsideCoordinatesAreClippedExactly) {
    constexpr Integer Min = INT32_MIN;
    constexpr Integer Max = INT32_MAX;
    struct Case {
        const char* name;
        TPoint from;
        TPoint to;
    };
    // The last row needs exact arithmetic. At y 0 it has i = 1000000000, a = 2000000000 and n =
    // 2000000001, so i * a / n lies about 0.49999999975 below 1000000000. It rounds up to that by
    // the narrowest margin and puts x at 0.
    const Case cases[] = {
        {"long diagonal", {-2000000000, -2000000000}, {2000000000, 2000000000}},
        {"corner to corner of the whole range", {Min, Min}, {Max, Max}},
        {"back again", {Max, Max}, {Min, Min}},
        {"shallow through the middle", {-2000000000, 0}, {2000000000, 40}},
        {"shallow falling", {Max, 37}, {Min, 3}},
        {"steep through the middle", {7, Min}, {31, Max}},
        {"steep leaving through the sides", {-1000000000, Max}, {1000000000, Min}},
        {"from inside to far away", {25, 20}, {Max, Min + 12345}},
        {"from far away to inside", {Min, 987654321}, {10, 10}},
        {"horizontal along a row", {Min, 5}, {Max, 5}},
        {"vertical along a column", {49, Max}, {49, Min}},
        {"horizontal below the bitmap", {Min, 40}, {Max, 40}},
        {"missing the bitmap", {-2000000000, 100}, {100, -2000000000}},
        {"near miss of the corner", {-1000000000, 1000000000}, {1000000000, -1000000001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap bitmap(50, 40, Background);
        ChangeLog log;
        log.Attach(bitmap);
        bitmap.Canvas().SetPenColor(clYellow);
        bitmap.Canvas().MoveTo(c.from.X, c.from.Y);
        bitmap.Canvas().LineTo(c.to.X, c.to.Y);

        const PixelSet expected = ReferenceLine(c.from, c.to, bitmap.Width(), bitmap.Height());
        EXPECT_EQ(PaintedPixels(bitmap, Background), expected);
        EXPECT_EQ(bitmap.Canvas().PenPos(), c.to);
        // Even a line with thousands of millions of steps outside reports once, and not at all
        // when it misses.
        EXPECT_EQ(log.rects.size(), expected.empty() ? 0u : 1u);
    }
}

TEST(LineTo, LongDiagonalPaintsTheMainDiagonal) {
    TBitmap bitmap(50, 40, Background);
    bitmap.Canvas().MoveTo(-2000000000, -2000000000);
    bitmap.Canvas().LineTo(2000000000, 2000000000);
    PixelSet diagonal;
    // The expected pixels are written down without ReferenceLine, as an independent check. The
    // bitmap is 50 wide but 40 high, so the diagonal stops at (39, 39).
    for (Integer k = 0; k < 40; ++k) {
        diagonal.insert({k, k});
    }
    EXPECT_EQ(PaintedPixels(bitmap, Background), diagonal);
}

TEST(LineTo, EmptyBitmapPaintsNothing) {
    TBitmap bitmap(0, 0);
    ChangeLog log;
    log.Attach(bitmap);
    bitmap.Canvas().MoveTo(-5, -5);
    bitmap.Canvas().LineTo(5, 5);
    EXPECT_TRUE(log.rects.empty());
    // The pen moves although there is no pixel to paint.
    EXPECT_EQ(bitmap.Canvas().PenPos(), (TPoint{5, 5}));
}

} // namespace
