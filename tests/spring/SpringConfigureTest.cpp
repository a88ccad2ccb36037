/*
 * Pins down what building and configuring a spring leaves behind: its bounds, stored fields,
 * scale, coil points and pixels. Configure stores its arguments, checks them, derives the rest
 * offset and start state, sizes the drawing by a dry run and then replaces the figure. The tests
 * stop it at different stages, by a rejected value or an overflow, to show which fields have
 * changed by then. Derived numbers are compared exactly, so the expected values must be computed
 * with the same Extended and Single roundings.
 */
#include "tests/spring/SpringFixture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The height comes from the host and not from the rectangle: 513 - 10 - 2 = 501 for each of the
// three bottoms, even 0, which lies above the top. The width is the rectangle's own, 150 - 100 =
// 50.
TEST(SpringConstruction, PlacesThePanelDownToTwoPixelsAboveTheHostsEdge) {
    for (const Integer bottom : {463, 0, 2000}) {
        SCOPED_TRACE(bottom);
        TPanel host(nullptr);
        host.SetBounds(0, 0, 209, 513);
        host.SetColor(clYellow);
        auto* spring = new TSpring(&host, TRect{100, 10, 150, bottom});
        EXPECT_EQ(spring->Owner(), &host);
        EXPECT_EQ(spring->Parent(), &host);
        EXPECT_EQ(spring->Left(), 100);
        EXPECT_EQ(spring->Top(), 10);
        EXPECT_EQ(spring->Width(), 50);
        EXPECT_EQ(spring->Height(), 501);
        host.SetColor(clRed);
        EXPECT_EQ(spring->Color(), clYellow) << "the spring keeps its own copy of the host's color";
        EXPECT_EQ(spring->BevelOuter(), bvNone);
        EXPECT_EQ(spring->BevelInner(), bvNone);
        EXPECT_EQ(spring->BorderStyle(), bsNone);
        EXPECT_TRUE(spring->DoubleBuffered());
    }
}

TEST_F(SpringTest, StartsUnconfiguredAndDrawsNothingBeforeTheFirstConfigure) {
    EXPECT_EQ(spring->Dt, 1.0f);
    EXPECT_EQ(spring->Scale, 0.0f);
    EXPECT_EQ(spring->CoilCount, 0);
    EXPECT_EQ(spring->Tag(), 0);
    EXPECT_TRUE(spring->CoilPoints.empty());
    EXPECT_EQ(spring->Image->Width(), 48);
    EXPECT_EQ(spring->Image->Height(), 499);

    // The fields are set directly, without Configure, so that ShowRest has a rest position to work
    // out: 9.81 * 15 / 5 = 29.43.
    spring->SpringK = 5;
    spring->Mass = 15;
    spring->Gravity = 9.81f;
    spring->ShowRest();
    spring->Resized(spring);
    EXPECT_TRUE(Blank());
    EXPECT_TRUE(spring->CoilPoints.empty());
    EXPECT_EQ(spring->Pos, 29.43f) << "the rest position is stored even though nothing is drawn";
}

TEST_F(SpringTest, ChecksInOrderWithOneMessageEach) {
    struct Case {
        const char* name;
        Single mass, springK, damping, gravity;
        const char* message; // nullptr: accepted
    };
    // The first case breaks two rules and must give one message, which shows that mass is checked
    // before damping and that checking ends at the first failure. The limits differ: 0 is refused
    // for mass and spring constant, but 0 and 1 are accepted for damping and 0 for gravity.
    const Case cases[] = {
        {"mass 0, damping 2: only the first", 0, 5, 2, 9.81f, "Mass and Spring constant should be positive."},
        {"negative spring constant", 15, -1, 0.05f, 9.81f, "Mass and Spring constant should be positive."},
        {"spring constant 0", 15, 0, 0.05f, 9.81f, "Mass and Spring constant should be positive."},
        {"damping above 1", 15, 5, 1.5f, 9.81f, "Damping factor range is from 0 to 1"},
        {"negative damping", 15, 5, -0.01f, 9.81f, "Damping factor range is from 0 to 1"},
        {"negative gravity", 15, 5, 0.05f, -1, "Graviy must not be negative."},
        {"damping 1 and gravity 0", 15, 5, 1, 0, nullptr},
        {"damping 0", 15, 5, 0, 9.81f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dialogs pile up in the fake, so the count of one below holds only from an empty list.
        Fake().Dialogs.clear();
        TSpringParameters p = StartUpParameters();
        p.Mass = c.mass;
        p.SpringK = c.springK;
        p.Damping = c.damping;
        p.Gravity = c.gravity;
        EXPECT_EQ(Configure(*spring, p), c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(Fake().Dialogs.size(), 1u);
            EXPECT_EQ(Fake().Dialogs[0].Caption, "Error");
            EXPECT_EQ(Fake().Dialogs[0].Text, c.message);
            EXPECT_EQ(Fake().Dialogs[0].Icon, TDialogIcon::Error);
            EXPECT_EQ(Fake().Dialogs[0].Buttons, std::vector<std::string>{"OK"});
        } else {
            EXPECT_TRUE(Fake().Dialogs.empty());
        }
    }
}

TEST_F(SpringTest, ARejectedCallKeepsTheSevenArgumentsAndChangesNothingElse) {
    // An accepted call comes first, so that there is a figure and a derived state that the
    // rejected call could damage.
    ASSERT_TRUE(Configure(*spring, StartUpParameters()));
    const auto figure = Pixels();
    const auto points = spring->CoilPoints;
    const Single restOffset = spring->RestOffset, scale = spring->Scale, pos = spring->Pos, vel = spring->Vel;
    // An accepted Configure sets Accel to 0; a value other than 0 shows that the rejected one
    // never got that far.
    spring->Accel = 0.5f; // as a run would leave it

    TSpringParameters rejected = StartUpParameters();
    rejected.Constrained = true;
    rejected.V0 = -3;
    rejected.X0 = 12;
    rejected.Damping = 0.5f;
    // The one value that causes the rejection; the others are valid but differ from the current
    // ones, so each field shows whether it was stored.
    rejected.SpringK = -1;
    rejected.Mass = 2;
    rejected.Gravity = 1;
    rejected.Dt = 0.25f;
    const FigureSettings rejectedFigure{7, 3, 9, clRed};
    EXPECT_FALSE(Configure(*spring, rejected, rejectedFigure));

    // These seven are stored before the checks and so keep even the refused values.
    EXPECT_EQ(spring->SpringK, -1.0f);
    EXPECT_EQ(spring->Mass, 2.0f);
    EXPECT_EQ(spring->Gravity, 1.0f);
    EXPECT_EQ(spring->Damping, 0.5f);
    EXPECT_EQ(spring->V0, -3.0f);
    EXPECT_EQ(spring->X0, 12.0f);
    EXPECT_EQ(spring->Dt, 0.25f);

    // Everything from here on is written only after the checks have passed, Constrained and the
    // figure's settings included.
    EXPECT_EQ(spring->RestOffset, restOffset);
    EXPECT_EQ(spring->Scale, scale);
    EXPECT_EQ(spring->Pos, pos);
    EXPECT_EQ(spring->Vel, vel);
    EXPECT_EQ(spring->Accel, 0.5f);
    EXPECT_FALSE(spring->Constrained);
    EXPECT_EQ(spring->CoilCount, 4);
    EXPECT_EQ(spring->PointSpacing, 2);
    EXPECT_EQ(spring->Delay, 125);
    EXPECT_EQ(spring->CoilColor, clBlack);
    EXPECT_EQ(spring->CoilPoints, points);
    EXPECT_EQ(Pixels(), figure);
}

// The dry-run estimate and the drawing scale, to the last digit, with the number of passes.
TEST_F(SpringTest, EstimatesThePeakByTheDryRun) {
    struct Case {
        const char* name;
        bool constrained;
        Single x0, v0;
        Integer springType;
        Single pos, peak;
        Integer passes;
        Single scale; // 0: not checked
    };
    // X0 counts only when constrained: 29.43 + 100 = 129.43 and 29.43 - 100 = -70.57, otherwise
    // the start is at rest. The quarter period is about 1.5708 * sqrt(15 / 5) = 2.72, which in
    // steps of 0.01 from 0 makes the 273 passes of the pull-only case. In the last case the start
    // itself is the peak, taken without its sign.
    const Case cases[] = {
        {"push/pull ends by the rest test", false, 100, 30, 1, 29.4300003f, 81.856323f, 224, 2.4481921f},
        {"pull only runs the whole quarter period", false, 100, 30, 0, 29.4300003f, 115.05276f, 273,
         1.7418096f},
        {"constrained starts displaced", true, 100, 30, 1, 129.42999f, 140.58369f, 235, 0},
        {"constrained above the unstretched end", true, -100, 0, 1, -70.57f, 70.57f, 218, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spring->SpringType = c.springType;
        TSpringParameters p = StartUpParameters();
        p.Constrained = c.constrained;
        p.X0 = c.x0;
        p.V0 = c.v0;
        ASSERT_TRUE(Configure(*spring, p));
        EXPECT_EQ(spring->RestOffset, 29.4300003f);
        EXPECT_EQ(spring->Pos, c.pos);
        EXPECT_EQ(spring->Vel, c.v0);
        EXPECT_EQ(spring->Accel, 0.0f);
        const TDryRun dryRun = spring->DryRun();
        EXPECT_EQ(dryRun.Peak, c.peak);
        EXPECT_EQ(dryRun.Passes, c.passes);
        EXPECT_EQ(spring->PeakDisplacement(), c.peak);
        if (c.scale != 0) {
            EXPECT_EQ(spring->Scale, c.scale);
        }
        // The peak takes 0.4 of the panel's 501 pixels: 200.4 / 81.856323 gives 2.4481921. This
        // also covers the cases whose scale is not listed.
        EXPECT_EQ(spring->Scale, ToSingle(501 * 0.4L / c.peak));
    }
}

TEST_F(SpringTest, EveryLaterConfigureErasesTheFigureBeforeItDraws) {
    TSpringParameters p = StartUpParameters();
    ASSERT_TRUE(Configure(*spring, p));
    p.Constrained = true;
    ASSERT_TRUE(Configure(*spring, p));

    // A spring configured once with the same values serves as the reference; any pixel left from
    // the first figure would make the two differ.
    SpringOnHost fresh;
    ASSERT_TRUE(Configure(*fresh.spring, p));
    EXPECT_EQ(Pixels(), fresh.Pixels()) << "only the new figure is left";
    EXPECT_EQ(spring->CoilPoints, fresh.spring->CoilPoints);
}

// An accepted parameter set never faults while the scale is derived: where the estimate is 0,
// the undamped amplitude of the start sizes the drawing, and where nothing moves, one pixel a unit.
TEST_F(SpringTest, AZeroEstimateFallsBackToTheAmplitudeOfTheStart) {
    struct Case {
        const char* name;
        Single v0, springK, mass, gravity;
    };
    // The amplitudes are 0, then 5 * sqrt(3) = 8.66 for a scale of about 23.1, then about 0.1735
    // for about 1155. In the last case the quarter period is about 0.009, less than one step of
    // 0.01.
    const Case cases[] = {
        {"no gravity, no start velocity: nothing moves", 0, 5, 15, 0},
        {"no gravity, upward start", -5, 5, 15, 0},
        {"a quarter period below one counter step", 30, 30000, 1, 9.81f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpringParameters p = StartUpParameters();
        p.V0 = c.v0;
        p.SpringK = c.springK;
        p.Mass = c.mass;
        p.Gravity = c.gravity;
        ASSERT_TRUE(Configure(*spring, p));
        EXPECT_EQ(spring->DryRun().Peak, 0.0f);
        // Narrowed to Single before it is added below, as the stored RestOffset is; keeping it in
        // Extended could change the last digit of the scale.
        const Single restOffset = ToSingle(static_cast<Extended>(c.gravity) * c.mass / c.springK);
        const Extended amplitude =
            std::fabs(c.v0) * std::sqrt(static_cast<Extended>(c.mass) / c.springK) + restOffset;
        EXPECT_EQ(spring->Scale, amplitude == 0 ? 1.0f : ToSingle(501 * 0.4L / amplitude));
        EXPECT_FALSE(spring->CoilPoints.empty()) << "the spring is drawn";
    }
}

// From a mass about 2.8e10 times the spring constant on, adding 0.01 no longer moves the counter
// before the quarter period: the dry run stops there instead of running forever.
TEST_F(SpringTest, TheDryRunEndsWhereItsCounterStopsAdvancing) {
    // Finds the limit by counting as a Single does. From 262144 on, neighbouring Singles lie
    // 0.03125 apart, so adding 0.01 rounds back to the same value. The mass below gives a quarter
    // period of about 272000, beyond that point.
    Integer counterSteps = 0;
    for (Single t = 0;; ++counterSteps) {
        const Single next = ToSingle(t + 0.01L);
        if (next == t)
            break;
        t = next;
    }
    TSpringParameters p = StartUpParameters();
    p.Damping = 0;
    p.SpringK = 1;
    p.Mass = 3e10f;
    ASSERT_TRUE(Configure(*spring, p));
    // One more than the advances, because the pass at the counter's starting value of 0 counts as
    // well.
    EXPECT_EQ(spring->DryRun().Passes, counterSteps + 1);
}

TEST_F(SpringTest, TheCoilIsDrawnInTheColorConfigured) {
    spring->SpringType = PushPull;
    auto count = [this](TColor color) {
        const std::vector<TColor> pixels = Pixels();
        return std::count(pixels.begin(), pixels.end(), color);
    };
    const TColor colors[] = {clRed, RGB(0, 128, 0), clBlack};
    for (TColor color : colors) {
        SCOPED_TRACE(color);
        FigureSettings figure;
        figure.CoilColor = color;
        ASSERT_TRUE(Configure(*spring, StartUpParameters(), figure));
        EXPECT_EQ(spring->CoilColor, color);
        EXPECT_GT(count(color), 200) << "the coil";
        // In the first round this also shows that nothing else on the surface has one of these
        // colors, so the counts above are the coil's alone.
        for (TColor other : colors)
            if (other != color) {
                EXPECT_EQ(count(other), 0) << "the coil before is erased, none in another color";
            }
    }
}

TEST_F(SpringTest, AnOverflowingRestOffsetFaultsAfterStoringTheArguments) {
    ASSERT_TRUE(Configure(*spring, StartUpParameters()));
    const auto figure = Pixels();
    TSpringParameters p = StartUpParameters();
    p.Constrained = true;
    // The rest offset would be 1e30 * 1e30 / 5 = 2e59, far above the largest Single of about
    // 3.4e38. Both values pass the checks, so the fault comes from the derivation.
    p.Gravity = 1e30f;
    p.Mass = 1e30f;
    FigureSettings settings;
    settings.Delay = 7;
    try {
        Configure(*spring, p, settings);
        // Reached only if Configure returns; without it, a call that does not throw would pass
        // this part unnoticed.
        FAIL() << "no fault";
    } catch (const EOverflow& error) {
        EXPECT_EQ(error.Message(), "Floating point overflow");
    }
    EXPECT_EQ(spring->Gravity, 1e30f);
    EXPECT_EQ(spring->Mass, 1e30f);
    EXPECT_EQ(spring->Delay, 7) << "stored before the fault";
    // The old offset, flag and pixels remain: the fault comes after the figure's settings are
    // stored, but before Constrained is set and the old figure is erased.
    EXPECT_EQ(spring->RestOffset, 29.4300003f);
    EXPECT_FALSE(spring->Constrained);
    EXPECT_EQ(Pixels(), figure);
}

} // namespace
