/*
 * Draws on small in-memory bitmaps and checks both the stored pixels and the rectangles reported
 * as changed. A test fills a TBitmap with a background, attaches a ChangeLog before drawing where
 * reports matter, then compares PaintedPixels and the logged rectangles with expected values.
 * Reporting has two sides: OnChange hands over one rectangle per drawing that paints, while
 * OnChangesPending, HasChanges and TakeChanges deal with one gathered rectangle that stays until
 * it is taken.
 */
#include "Pixels.h"
#include "vcl/core/Graphics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(Bitmap, StoresPixelsAsScreenWordsAndReadsThemBackAsColors) {
    TBitmap bitmap(3, 2, RGB(0x12, 0x34, 0x56));
    ASSERT_EQ(bitmap.Width(), 3);
    ASSERT_EQ(bitmap.Height(), 2);
    // A stored word holds 0xFF in its top byte, then red, green and blue down to the lowest byte,
    // whatever order TColor itself uses.
    EXPECT_EQ(bitmap.Bits()[0], 0xFF123456u);
    EXPECT_EQ(bitmap.Pixel(2, 1), RGB(0x12, 0x34, 0x56));

    bitmap.SetPixel(1, 0, clBlue);
    bitmap.SetPixel(2, 1, clRed);
    EXPECT_EQ(bitmap.Bits()[1], 0xFF0000FFu);
    // Rows follow each other without padding: (2, 1) in a bitmap 3 wide is word 1 * 3 + 2 = 5.
    EXPECT_EQ(bitmap.Bits()[5], 0xFFFF0000u);
    EXPECT_EQ(bitmap.Pixel(1, 0), clBlue);
    EXPECT_EQ(bitmap.Pixel(2, 1), clRed);
}

TEST(Bitmap, OutsideReadsBlackAndIgnoresWrites) {
    TBitmap bitmap(4, 4, clWhite);
    ChangeLog log;
    log.Attach(bitmap);
    // One point just past each edge, then the extremes of the integer range, where an index
    // computed before the range check would overflow.
    for (const TPoint p :
         {TPoint{-1, 0}, TPoint{0, -1}, TPoint{4, 0}, TPoint{0, 4}, TPoint{INT32_MIN, INT32_MAX}}) {
        EXPECT_EQ(bitmap.Pixel(p.X, p.Y), clBlack);
        bitmap.SetPixel(p.X, p.Y, clRed);
    }
    EXPECT_TRUE(PaintedPixels(bitmap, clWhite).empty());
    EXPECT_TRUE(log.rects.empty());

    bitmap.SetPixel(3, 2, clRed);
    ASSERT_EQ(log.rects.size(), 1u);
    // Right and bottom are exclusive, so the single pixel (3, 2) is reported as {3, 2, 4, 3}.
    EXPECT_EQ(log.rects[0], (TRect{3, 2, 4, 3}));
}

// The changes gather into their bounding rectangle until taken, and whoever shows the bitmap
// hears once per gathering; a drawing that paints nothing adds nothing.
TEST(Bitmap, GathersChangesUntilTheyAreTaken) {
    TBitmap bitmap(20, 10, clWhite);
    TCanvas& canvas = bitmap.Canvas();
    int pendings = 0;
    bitmap.OnChangesPending = [&] {
        ++pendings;
        // A listener may want to take the changes from inside the callback, so they have to be
        // there already when it runs.
        EXPECT_TRUE(bitmap.HasChanges()) << "told before the change was kept";
    };
    ChangeLog log;
    log.Attach(bitmap);
    EXPECT_FALSE(bitmap.HasChanges());
    EXPECT_EQ(bitmap.TakeChanges(), TRect{});

    canvas.FillRect({30, 0, 40, 5}); // outside: nothing changes
    canvas.MoveTo(-5, -5);
    canvas.LineTo(-1, -9);
    EXPECT_FALSE(bitmap.HasChanges());
    EXPECT_EQ(pendings, 0);

    canvas.MoveTo(3, 2);
    canvas.LineTo(6, 2); // x 3..5, y 2
    bitmap.SetPixel(1, 8, clRed);
    canvas.FillRect({10, -4, 12, 1}); // clipped to y 0
    canvas.MoveTo(25, 5);
    canvas.LineTo(15, 5); // clipped on the right: x 16..19
    // Four drawings each reported their own rectangle, but only the first found nothing gathered
    // and so raised the pending notice.
    EXPECT_EQ(pendings, 1);
    EXPECT_EQ(log.rects.size(), 4u);
    // The union starts from a real rectangle; starting from TRect{} would pull Left to 0. The four
    // are {3, 2, 6, 3}, {1, 8, 2, 9}, {10, 0, 12, 1} and {16, 5, 20, 6}.
    TRect bounds = log.rects[0];
    for (const TRect& rect : log.rects)
        bounds = {std::min(bounds.Left, rect.Left), std::min(bounds.Top, rect.Top),
                  std::max(bounds.Right, rect.Right), std::max(bounds.Bottom, rect.Bottom)};
    EXPECT_EQ(bounds, (TRect{1, 0, 20, 9}));
    EXPECT_EQ(bitmap.TakeChanges(), bounds);
    EXPECT_FALSE(bitmap.HasChanges());
    EXPECT_EQ(bitmap.TakeChanges(), TRect{});

    bitmap.SetPixel(7, 7, clBlue); // a new gathering
    // Taking the changes rearmed the notice, so the next pixel raises it again and the one after
    // does not.
    EXPECT_EQ(pendings, 2);
    bitmap.SetPixel(9, 3, clBlue);
    EXPECT_EQ(pendings, 2);
    EXPECT_EQ(bitmap.TakeChanges(), (TRect{7, 3, 10, 8}));
}

TEST(Bitmap, NegativeSizeIsEmpty) {
    TBitmap bitmap(-3, 5);
    EXPECT_EQ(bitmap.Width(), 0);
    // The negative width became 0, which leaves no pixel inside, not even (0, 0).
    EXPECT_EQ(bitmap.Pixel(0, 0), clBlack);
}

TEST(FillRect, PaintsTheHalfOpenRectangleClippedToTheBitmap) {
    constexpr Integer Min = INT32_MIN;
    constexpr Integer Max = INT32_MAX;
    struct Case {
        const char* name;
        TRect rect;
        TRect painted; // empty when nothing is painted
    };
    // In "the whole range" Right - Left does not fit in 32 bits, so clipping has to come before a
    // width is computed. "above the bitmap" ends at the exclusive bottom 0 and so just misses row
    // 0.
    const Case cases[] = {
        {"inside", {2, 3, 5, 6}, {2, 3, 5, 6}},
        {"one pixel", {9, 7, 10, 8}, {9, 7, 10, 8}},
        {"whole bitmap", {0, 0, 10, 8}, {0, 0, 10, 8}},
        {"over the top-left corner", {-5, -5, 3, 2}, {0, 0, 3, 2}},
        {"over the bottom-right corner", {7, 6, 15, 20}, {7, 6, 10, 8}},
        {"the whole range", {Min, Min, Max, Max}, {0, 0, 10, 8}},
        {"empty width", {3, 3, 3, 5}, {}},
        {"empty height", {3, 3, 6, 3}, {}},
        {"inverted", {5, 5, 2, 2}, {}},
        {"right of the bitmap", {10, 0, 30, 5}, {}},
        {"above the bitmap", {0, Min, 10, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap bitmap(10, 8, clWhite);
        ChangeLog log;
        log.Attach(bitmap);
        bitmap.Canvas().SetBrushColor(clBlue);
        bitmap.Canvas().FillRect(c.rect);

        PixelSet expected;
        // An empty `painted` is all zeros, so neither loop runs and the expected set stays empty.
        for (Integer y = c.painted.Top; y < c.painted.Bottom; ++y) {
            for (Integer x = c.painted.Left; x < c.painted.Right; ++x) {
                expected.insert({x, y});
            }
        }
        EXPECT_EQ(PaintedPixels(bitmap, clWhite), expected);
        if (expected.empty()) {
            EXPECT_TRUE(log.rects.empty());
        } else {
            ASSERT_EQ(log.rects.size(), 1u);
            // The report is the clipped rectangle, not the one asked for: {-5, -5, 3, 2} is logged
            // as {0, 0, 3, 2}.
            EXPECT_EQ(log.rects[0], c.painted);
            EXPECT_EQ(bitmap.Pixel(c.painted.Left, c.painted.Top), clBlue);
        }
    }
}

TEST(Canvas, PenAndBrushAreSeparate) {
    TBitmap bitmap(10, 10, clWhite);
    TCanvas& canvas = bitmap.Canvas();
    canvas.SetPenColor(clRed);
    canvas.SetBrushColor(clYellow);
    canvas.FillRect({0, 0, 10, 5});
    canvas.MoveTo(0, 7);
    canvas.LineTo(10, 7);
    EXPECT_EQ(bitmap.Pixel(4, 4), clYellow);
    EXPECT_EQ(bitmap.Pixel(4, 7), clRed);
    // The row below the line keeps the background, so the pen is one pixel thick.
    EXPECT_EQ(bitmap.Pixel(4, 8), clWhite);
}

} // namespace
