// Long springs: every length of the 32-bit range paints the pixels of the figure's plain steps and
// the erase takes exactly them away, while the stored points stay within what the image shows.

#include "tests/spring/SpringFixture.h"
#include "tests/support/PlainFigure.h"

#include <string>

namespace {

constexpr TColor Stripe = 0x3355AA; // under the figure, so that an erase of too much shows

class LongSpringTest : public SpringTest {
protected:
    // A surface with stripes under the figure, on the spring's image and on a bitmap of the test.
    static void Stripes(TBitmap& bitmap, Integer rows) {
        for (Integer y = 0; y < rows; y += 7)
            for (Integer x = 0; x < bitmap.Width(); ++x)
                bitmap.SetPixel(x, y, Stripe);
    }

    // The image's rows of both bitmaps agree; else the first pixel that differs.
    static void ExpectSameRows(const TBitmap& image, const TBitmap& plain, const char* what) {
        for (Integer y = 0; y < image.Height(); ++y)
            for (Integer x = 0; x < image.Width(); ++x)
                if (image.Pixel(x, y) != plain.Pixel(x, y)) {
                    ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << image.Pixel(x, y)
                                  << ", the plain steps paint " << plain.Pixel(x, y);
                    return;
                }
    }

    // Draws with the spring and with the plain steps, from the same striped surface, then erases
    // both; the image must show the plain pixels each time. Beyond `exactUpTo` pixels the plain
    // steps run on a bitmap reaching `margin` rows below the image, cut there, and only the image's
    // rows are compared.
    void ExpectPlainFigure(Single position, std::int64_t exactUpTo = std::int64_t{1} << 22) {
        TBitmap& image = spring->Image->Bitmap();
        const std::int64_t length = PlainLength(*spring, position);
        ASSERT_GT(length, 0);
        ASSERT_LE(length, std::numeric_limits<Integer>::max());
        const Integer margin = 64;
        const bool cut = length > exactUpTo;
        TBitmap plain(image.Width(), image.Height() + (cut ? margin : 0), spring->Color());
        Stripes(image, image.Height());
        Stripes(plain, image.Height());

        spring->DrawSpring(position);
        const std::vector<TPoint> points =
            PlainDraw(plain.Canvas(), *spring, static_cast<Integer>(length), spring->Image->Width(),
                      cut ? plain.Height() : std::numeric_limits<std::int64_t>::max());
        ExpectSameRows(image, plain, "drawn");
        EXPECT_LE(spring->CoilPoints.size(),
                  static_cast<std::size_t>(image.Height() / spring->PointSpacing + 3))
            << "points for the image's rows, no more";
        EXPECT_EQ(spring->CoilPoints.back(), points.back()) << "the final point, where the weight hangs";

        spring->EraseSpring();
        PlainErase(plain.Canvas(), *spring, points);
        ExpectSameRows(image, plain, "erased");
    }
};

TEST_F(LongSpringTest, EveryLengthPaintsThePlainStepsPixels) {
    struct Case {
        const char* name;
        Single position, scale;
        Integer coilCount, pointSpacing;
    };
    // The image is 499 rows high; the spring's length is 250 + Trunc(position × scale).
    const Case cases[] = {
        {"the shortest coil", -246, 1, 4, 2},
        {"the worked example", 0, 1, 4, 2},
        {"last point inside the image", 248, 1, 4, 2},
        {"weight at the bottom edge", 249, 1, 4, 2},
        {"first point below the image", 252, 1, 4, 2},
        {"a few points below, coil at full swing", 260, 1, 4, 2},
        {"more points below", 270, 1, 4, 2},
        {"a screen and a half", 500, 1, 4, 2},
        {"spacing 3 at the bottom edge", 265, 1, 4, 3},
        {"spacing 5 past the bottom edge", 290, 1, 3, 5},
        {"two screens down", 750, 1, 4, 2},
        {"the old limit of 2^20 pixels", 1048326, 1, 4, 2},
        {"one pixel beyond it", 1048327, 1, 4, 2},
        {"2^22 pixels", 4194054, 1, 4, 2},
        {"another spacing and coil count", 1200000, 1, 7, 3},
        {"2^22 + 1 pixels, cut", 4194055, 1, 4, 2},
        {"2^24 pixels and more, cut", 16777216, 1, 4, 2},
        {"two thousand million pixels, cut", 1e9f, 2, 4, 2},
        {"the longest, 2^31 - 1 pixels, cut", 10683997, 201, 4, 2},
        {"the longest with another spacing, cut", 10683997, 201, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spring->CoilCount = 0;
        spring->Resized(spring); // a fresh surface, with no figure yet
        spring->Scale = c.scale;
        spring->CoilCount = c.coilCount;
        spring->PointSpacing = c.pointSpacing;
        spring->CoilPoints.clear();
        ExpectPlainFigure(c.position);
    }
}

TEST_F(LongSpringTest, TheLongestLengthIsTwoToTheThirtyOneMinusOne) {
    spring->Scale = 201;
    spring->CoilCount = 4;
    spring->PointSpacing = 2;
    EXPECT_EQ(PlainLength(*spring, 10683997), std::numeric_limits<Integer>::max());
    spring->DrawSpring(10683997);
    EXPECT_FALSE(Blank()) << "a straight coil from the top to the bottom of the image";
}

TEST_F(LongSpringTest, ATypedMassOfThreeHundredThousandRedrawsAStraightCoil) {
    // The start-up values, then the mass typed: the redraw at rest is some 1.44 million pixels long.
    spring->SpringType = PushPull; // as the window starts
    ASSERT_TRUE(Configure(*spring, StartUpParameters()));
    spring->EraseSpring();
    spring->Mass = 300000;
    const Single rest = ToSingle(static_cast<Extended>(spring->Gravity) * spring->Mass / spring->SpringK);
    EXPECT_GT(PlainLength(*spring, rest), 1'400'000);
    EXPECT_LT(PlainLength(*spring, rest), 1'500'000);
    ExpectPlainFigure(rest);
    spring->ShowRest();
    EXPECT_EQ(spring->Pos, rest);
    EXPECT_FALSE(Blank());
    // The coil's line crosses every row of the image.
    TBitmap& image = spring->Image->Bitmap();
    for (Integer y = 0; y < image.Height(); ++y) {
        bool black = false;
        for (Integer x = 0; x < image.Width(); ++x)
            black = black || image.Pixel(x, y) == clBlack;
        ASSERT_TRUE(black) << "row " << y;
    }
}

} // namespace
