/*
 * Checks the spring's picture by reading back the pixels of its image and the point list that
 * drawing leaves in CoilPoints. DrawSpring turns a position into a coil, a connector and a weight,
 * and EraseSpring takes that figure away again using the stored points. The later tests go through
 * ShowRest and Resized, which redraw on their own, and compare the whole surface with that of a
 * second, freshly made spring. The fixture has already resized the spring once, so a surface
 * exists before the first draw.
 */
#include "tests/spring/SpringFixture.h"

#include <algorithm>

namespace {

class SpringFigureTest : public SpringTest {
protected:
    void SetUp() override {
        spring->CoilCount = 4;
        spring->PointSpacing = 2;
        spring->CoilColor = clBlack;
        spring->Scale = 3.5f; // position 0 draws the same at any scale
    }

    TColor At(Integer x, Integer y) const { return spring->Image->Bitmap().Pixel(x, y); }
};

TEST_F(SpringFigureTest, DrawsTheCoilTheConnectorAndTheWeightPixelByPixel) {
    spring->DrawSpring(0);

    const auto& points = spring->CoilPoints;
    // 124 coil points two rows apart, from y 0 to 123 * 2 = 246, plus the final point that leads
    // to the weight.
    ASSERT_EQ(points.size(), 125u);
    const std::vector<TPoint> first(points.begin(), points.begin() + 12);
    const std::vector<TPoint> expected{{25, 0},  {27, 2},  {29, 4},  {31, 6},  {33, 8},  {35, 10},
                                       {36, 12}, {36, 14}, {36, 16}, {36, 18}, {35, 20}, {34, 22}};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(points[123], (TPoint{23, 246})) << "the last coil point";
    EXPECT_EQ(points[124], (TPoint{24, 246})) << "the final point, under the image's middle";

    // Trunc cuts the products just below 12 down to 11: x spans cx - 11 ... cx + 11.
    const auto [least, most] =
        std::minmax_element(points.begin(), points.end() - 1, [](TPoint a, TPoint b) { return a.X < b.X; });
    EXPECT_EQ(least->X, 14);
    EXPECT_EQ(most->X, 36);

    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        EXPECT_EQ(At(points[i].X, points[i].Y), clBlack) << "coil point " << i;
    EXPECT_EQ(At(24, 246), clBlack) << "connector";
    EXPECT_EQ(At(24, 247), clBlack) << "connector";
    EXPECT_EQ(At(24, 248), clBlue) << "the weight starts right under the connector";

    for (Integer y = 240; y < 299; ++y)
        for (Integer x = 0; x < 48; ++x) {
            // The weight is 44 pixels square and centred on x 24: 24 - 22 = 2 up to, but not
            // including, 24 + 22 = 46. Scanning from row 240 also catches blue spilling out above
            // or beside it.
            const bool inWeight = x >= 2 && x < 46 && y >= 248 && y < 292;
            if (inWeight)
                EXPECT_EQ(At(x, y), clBlue) << x << "," << y;
            else
                EXPECT_NE(At(x, y), clBlue) << x << "," << y;
        }
}

TEST_F(SpringFigureTest, EraseLeavesOnlyThePanelsColor) {
    spring->DrawSpring(0);
    spring->EraseSpring();
    EXPECT_TRUE(Blank());
    EXPECT_EQ(spring->CoilPoints.size(), 125u) << "the points stay for another erase";

    // A displaced figure (a different zigzag) erases as cleanly.
    spring->DrawSpring(31.7f);
    spring->EraseSpring();
    EXPECT_TRUE(Blank());

    // The erase rectangle reaches two columns and two rows beyond the weight.
    TCanvas& canvas = spring->Image->Canvas();
    canvas.SetBrushColor(clRed);
    // A red ground makes the reach of the erase visible, since untouched pixels stay red.
    canvas.FillRect({0, 240, 48, 299});
    spring->DrawSpring(0);
    spring->EraseSpring();
    for (Integer y = 240; y < 299; ++y)
        for (Integer x = 0; x < 48; ++x) {
            const bool erased = x >= 2 && x < 48 && y >= 246 && y < 294;
            // Rows 240 to 245 hold coil points, whose erasing leaves a mix of red and panel color,
            // so they are not compared.
            const bool coil = y < 246;
            if (!coil) {
                EXPECT_EQ(At(x, y), erased ? spring->Color() : clRed) << x << "," << y;
            }
        }
}

TEST_F(SpringFigureTest, TheGuardsDrawNothingAndKeepThePreviousPoints) {
    spring->DrawSpring(0);
    const auto points = spring->CoilPoints;
    // The surface has to be blank before the cases run, while the stored points remain as the
    // reference for "unchanged".
    spring->EraseSpring();

    struct Case {
        const char* name;
        Integer coilCount, pointSpacing;
        Single position;
    };
    // At scale 3.5, position -70.9 is about 248 pixels upward, which uses up the 246 rows that the
    // coil spans at position 0.
    const Case cases[] = {
        {"not configured", 0, 2, 0},          {"no point spacing", 4, 0, 0},
        {"negative point spacing", 4, -2, 0}, {"shorter than one pixel per period", 4, 2, -70.9f},
        {"far above the top", 4, 2, -1e30f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spring->CoilCount = c.coilCount;
        spring->PointSpacing = c.pointSpacing;
        spring->DrawSpring(c.position);
        EXPECT_TRUE(Blank());
        EXPECT_EQ(spring->CoilPoints, points);
    }
}

TEST_F(SpringFigureTest, FarBelowTheImageIsNotDrawn) {
    spring->DrawSpring(0);
    const auto points = spring->CoilPoints;
    spring->EraseSpring();
    spring->DrawSpring(1e30f);
    EXPECT_TRUE(Blank());
    EXPECT_EQ(spring->CoilPoints, points);
}

TEST_F(SpringFigureTest, ShowRestRedrawsAtTheRestPositionUnlessConstrained) {
    spring->Gravity = 9.81f;
    spring->Mass = 15;
    spring->SpringK = 5;
    // Pos differs from the drawn position 0, so a constrained ShowRest that redrew at either Pos
    // or the rest position would change the pixels.
    spring->Pos = 3;
    spring->DrawSpring(0);

    spring->Constrained = true;
    const auto figure = Pixels();
    spring->ShowRest();
    EXPECT_EQ(Pixels(), figure);
    EXPECT_EQ(spring->Pos, 3.0f);

    spring->Constrained = false;
    spring->ShowRest();
    // The rest position is Gravity * Mass / SpringK = 9.81 * 15 / 5 = 29.43.
    EXPECT_EQ(spring->Pos, 29.43f);
    SpringOnHost expected;
    expected.spring->CoilCount = 4;
    expected.spring->PointSpacing = 2;
    expected.spring->Scale = 3.5f;
    expected.spring->DrawSpring(29.43f);
    EXPECT_EQ(Pixels(), expected.Pixels());
}

TEST_F(SpringFigureTest, ShowRestWithoutASpringConstantFaultsWithTheFigureErased) {
    struct Case {
        const char* name;
        Single gravity;
        const char* message;
    };
    const Case cases[] = {
        {"weight over nothing", 9.81f, "Floating point division by zero"},
        {"nothing over nothing", 0, "Invalid floating point operation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spring->Gravity = c.gravity;
        spring->Mass = 15;
        spring->SpringK = 0;
        spring->Pos = 3;
        // Each case needs a visible figure first, otherwise a blank surface afterwards would prove
        // nothing about ShowRest erasing it.
        spring->DrawSpring(0);
        try {
            spring->ShowRest();
            // FAIL returns from the test instead of throwing, so the catch below does not swallow
            // it.
            FAIL() << "no fault";
        } catch (const EMathError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
        EXPECT_TRUE(Blank());
        // The fault must come before the new position is stored.
        EXPECT_EQ(spring->Pos, 3.0f);
    }
}

TEST_F(SpringFigureTest, ResizedClearsAndShowsTheSpringAtPositionZero) {
    spring->DrawSpring(40);
    spring->Pos = 40;
    spring->Resized(spring);
    EXPECT_EQ(spring->Image->Parent(), spring);
    EXPECT_EQ(spring->Image->Left(), 1);
    EXPECT_EQ(spring->Image->Top(), 1);
    EXPECT_EQ(spring->CoilPoints.back(), (TPoint{24, 246}));
    // Scale can stay at its default here because position 0 does not depend on it.
    SpringOnHost expected;
    expected.spring->CoilCount = 4;
    expected.spring->PointSpacing = 2;
    expected.spring->DrawSpring(0);
    EXPECT_EQ(Pixels(), expected.Pixels());
}

} // namespace
