/*
 * Runs the spring from start to end on the virtual clock and compares what the run leaves behind:
 * the lines in the results memo, the recorded sleeps, the pixels of the figure and the way it
 * ended. A test sets its parameters first, since Configure also computes the drawing scale, then
 * arranges a stop, a click or a listener, and calls Run last, which returns only when the run is
 * over. The sleeps begin with a pause of 1000 ms, and a drawn frame adds its delay, so a stop set
 * at 1000 + n * delay falls due as the n-th sleep ends.
 */
#include "tests/spring/SpringFixture.h"
#include "tests/support/Gui.h"
#include "tests/support/PlainFigure.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <string>
#include <vector>

namespace {

// Runs against a results memo, a detail-rows box and buttons the test made itself: only the spring
// and the controls, no main window.
class SpringRunTest : public SpringRunFixture {};

const std::string Header = "Time\tA\tV\tX";
// Columns are eight characters wide with a blank between them, and X is the distance from the rest
// position, not from the unstretched end. The end row is the last state again behind "*End* ", so
// the tests build it from the same string.
const std::string ZeroRow = "    0.00     0.00     0.00     0.00";

// Without a start velocity the unconstrained mass already lies at its rest position, so the run
// ends at its first test. The pause of 1000 ms is still slept and the end row still written.
TEST_F(SpringRunTest, FromRestTakesNoStep) {
    TSpringParameters p = StartUpParameters();
    p.V0 = 0;
    Configure(p);
    spring->Run();
    EXPECT_EQ(Lines(results), (std::vector<std::string>{Header, ZeroRow, "*End* " + ZeroRow}));
    EXPECT_EQ(Fake().Sleeps, std::vector<unsigned>{1000});
}

TEST_F(SpringRunTest, WritesARowForEveryDrawnFrame) {
    TSpringParameters p = StartUpParameters();
    p.Dt = 0.1f;
    Configure(p);
    StopAt(1000 + 3 * 125);
    spring->Run();
    // A step first updates the velocity with the old acceleration, then the position with the new
    // velocity, then the acceleration. With mass 15 and stiffness 5, the first step keeps V at 30,
    // moves X to 30 * 0.1 = 3 and gives A = -(5 * 3 + 0.866 * 30) / 15 = -2.73. The second gives V
    // = 30 - 0.273 = 29.73 and X = 3 + 2.973 = 5.97. Changing that order changes these rows.
    const std::vector<std::string> expected{
        Header,
        "    0.00     0.00    30.00     0.00",
        "    0.10    -2.73    30.00     3.00",
        "    0.20    -3.71    29.73     5.97",
        "    0.30    -4.66    29.36     8.91",
        "*End*     0.30    -4.66    29.36     8.91",
    };
    EXPECT_EQ(Lines(results), expected);
    EXPECT_EQ(Fake().Sleeps, (std::vector<unsigned>{1000, 125, 125, 125}));
}

// Only the header, the first row and the end row remain. The 51 sleeps are the pause and 50
// frames, so the box governs the rows and not the drawing.
TEST_F(SpringRunTest, WithoutDetailsLeavesThreeLines) {
    run_.details->SetChecked(false);
    TSpringParameters p = StartUpParameters();
    p.Dt = 0.1f;
    Configure(p);
    StopAt(1000 + 50 * 125);
    spring->Run();
    const auto lines = Lines(results);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].rfind("*End* ", 0), 0u);
    EXPECT_EQ(Fake().Sleeps.size(), 51u) << "the frames were drawn all the same";
}

TEST_F(SpringRunTest, StopsWritingDetailsAtTwoThousandLines) {
    TSpringParameters p = StartUpParameters();
    p.Damping = 0;
    p.Dt = 0.01f;
    FigureSettings figure;
    figure.Delay = 10;
    Configure(p, figure);
    StopAt(1000 + 2500 * 10);
    spring->Run();
    const auto lines = Lines(results);
    ASSERT_EQ(lines.size(), 2001u);
    EXPECT_EQ(lines[1999].rfind("*End* ", 0), std::string::npos);
    EXPECT_EQ(lines[2000].rfind("*End* ", 0), 0u);
    EXPECT_GE(Fake().Sleeps.size(), 2400u);
}

TEST_F(SpringRunTest, APullOnlySpringHasNoSpringForceAtOrAboveRest) {
    // Thrown upward from rest: above the rest position only gravity and damping act.
    spring->SpringType = PullOnly;
    TSpringParameters p = StartUpParameters();
    p.V0 = -30;
    p.Dt = 0.1f;
    Configure(p);
    StopAt(1000 + 5 * 125);
    spring->Run();
    // Above rest the first step gives A = 9.81 + 0.866 * 30 / 15 = 11.54, gravity plus damping. A
    // spring that also pushed would give 5 * 3 / 15 + 1.73 = 2.73 instead.
    const std::vector<std::string> expected{
        "Time\tA\tV\tX",
        "    0.00     0.00   -30.00     0.00",
        "    0.10    11.54   -30.00    -3.00",
        "    0.20    11.48   -28.85    -5.88",
        "    0.30    11.41   -27.70    -8.65",
        "    0.40    11.34   -26.56   -11.31",
        "    0.50    11.28   -25.42   -13.85",
        "*End*     0.50    11.28   -25.42   -13.85",
    };
    EXPECT_EQ(Lines(results), expected);
}

// After the first step the velocity is exactly 0.5 and the acceleration almost 0: no frame.
TEST_F(SpringRunTest, TheFrameTestIsStrict) {
    TSpringParameters p = StartUpParameters();
    p.V0 = 0.5f;
    p.Damping = 0;
    p.Gravity = 0;
    // The step moves the mass by 0.5, so the acceleration is only -1e-6 * 0.5 / 1 and the velocity
    // alone decides about the frame. At 0.5 it is still far from rest, so the run would go on
    // without the Stop.
    p.SpringK = 1e-6f;
    p.Mass = 1;
    p.Dt = 1;
    Configure(p);
    // Stop, clicked during the pause, is handled after the first step.
    Fake().ScheduleAt(500, [this] { PostClick(*run_.stop); });
    spring->Run();
    EXPECT_EQ(Lines(results), (std::vector<std::string>{Header, "    0.00     0.00     0.50     0.00",
                                                        "*End*     1.00     0.00     0.50     0.50"}));
    // A step without a frame writes no row and does not sleep; its values appear in the end row
    // alone.
    EXPECT_EQ(Fake().Sleeps, std::vector<unsigned>{1000});
}

// A Stop reaches the run at its next test: handled before the one-second pause it ends the run
// before the first step, clicked during the pause after it.
struct TStopCase {
    const char* name;
    bool duringThePause;
    std::vector<std::string> lines;
    std::vector<unsigned> sleeps;
};

class StopAroundThePauseTest : public SpringRunFixture, public testing::WithParamInterface<TStopCase> {};

TEST_P(StopAroundThePauseTest, EndsTheRunAtItsNextTest) {
    TSpringParameters p = StartUpParameters();
    p.Dt = 0.1f;
    Configure(p);
    // Posted here, the click is already in the queue when the run first handles messages.
    // Scheduled for 500 ms, it arrives inside the pause, and the run takes its first step before
    // it sees it. Both cases sleep the full 1000 ms.
    if (GetParam().duringThePause)
        Fake().ScheduleAt(500, [this] { PostClick(*run_.stop); });
    else
        PostClick(*run_.stop);
    StopAt(1000 + 5 * 125); // only if the Stop were lost
    spring->Run();
    EXPECT_EQ(Lines(results), GetParam().lines);
    EXPECT_EQ(Fake().Sleeps, GetParam().sleeps);
}

const std::string FirstRow = "    0.00     0.00    30.00     0.00";
const std::string FirstStepRow = "    0.10    -2.73    30.00     3.00";

INSTANTIATE_TEST_SUITE_P(
    Stops, StopAroundThePauseTest,
    testing::Values(
        TStopCase{"HandledBeforeThePause", false, {Header, FirstRow, "*End* " + FirstRow}, {1000}},
        TStopCase{"ClickedDuringThePause",
                  true,
                  {Header, FirstRow, FirstStepRow, "*End* " + FirstStepRow},
                  {1000, 125}}),
    [](const testing::TestParamInfo<TStopCase>& info) { return std::string(info.param.name); });

// The mass climbs nearly 100 a step from 29.43 and stands near -268 after the third, past the 250
// pixels above the unstretched end. That third frame still gets its row, but no sleep.
TEST_F(SpringRunTest, AboveTheTopEdgeEndsAtOnceWithAnEmptyPanel) {
    TSpringParameters p = StartUpParameters();
    p.V0 = -1000;
    p.Dt = 0.1f;
    Configure(p);
    // This must follow Configure, which sets a scale of its own. At 1, a unit of length is one
    // pixel.
    spring->Scale = 1;
    StopAt(60000);
    spring->Run();
    const auto lines = Lines(results);
    ASSERT_EQ(lines.size(), 6u) << "header, first row, three frames, end row";
    EXPECT_EQ(lines[5], "*End* " + lines[4].substr(0));
    EXPECT_EQ(Fake().Sleeps, (std::vector<unsigned>{1000, 125, 125})) << "no sleep at the top edge";
    // The edge position -(501 / 2) = -250 at scale 1 leaves 250 - 250 = 0 pixels of coil, hence
    // the blank panel.
    EXPECT_TRUE(Blank(*spring));
    EXPECT_LT(spring->SpringLength(spring->Pos), 0);
}

TEST_F(SpringRunTest, AtTheTopEdgeWithAScaleBelowOneTheShortCoilStaysAndNoMessageIsHandled) {
    TSpringParameters p = StartUpParameters();
    p.V0 = -1000;
    p.Dt = 0.1f;
    Configure(p);
    spring->Scale = 0.5f; // the top edge's -(Height / 2) then draws 250 - 125 pixels of coil

    // A message queued during the step that meets the top edge: it must wait until the run has
    // written its end row.
    bool endRowFirst = false, queued = false;
    spring->RunListeners().Add(TRunListener{{},
                                            [&](const TRunStep& step) {
                                                // Only the drawn step whose length is negative, the
                                                // one past the edge, queues the probe.
                                                if (!step.Drawn || spring->SpringLength(step.Pos) >= 0)
                                                    return;
                                                queued = true;
                                                QMetaObject::invokeMethod(
                                                    QCoreApplication::instance(),
                                                    [&] {
                                                        const auto lines = Lines(results);
                                                        endRowFirst = lines.back().rfind("*End* ", 0) == 0;
                                                    },
                                                    Qt::QueuedConnection);
                                            },
                                            {}});
    StopAt(60000); // only if the top edge were missed
    spring->Run();
    // Delivers the probe if the run returned with it still queued. It refers to locals of this
    // test, so it has to be handled before they go out of scope.
    Application->ProcessMessages();

    ASSERT_TRUE(queued) << "the run met the top edge";
    EXPECT_TRUE(endRowFirst) << "no message handling between the top edge and the end row";
    EXPECT_LT(Fake().Now(), 60000);

    TBitmap plain(spring->Image->Bitmap().Width(), spring->Image->Bitmap().Height(), spring->Color());
    PlainDraw(plain.Canvas(), *spring, 125, spring->Image->Width());
    EXPECT_EQ(Pixels(*spring), TopRows(plain, plain.Height())) << "the short coil at the top";
}

// An overflow in the first step ends the run at once, without an end row; and still for the run's
// listeners, with no pause left behind, whether a listener paused the run or none listens.
struct TLoopFaultCase {
    const char* name;
    bool listening;
    // Has an effect only together with `listening`, since the pause is set by the listener.
    bool pausedAtTheStart;
};

class LoopFaultTest : public SpringRunFixture, public testing::WithParamInterface<TLoopFaultCase> {};

// The first step moves the mass by 3, and the spring term 1e30 * 3 / 1e-30 = 3e60 is far past the
// largest Single, about 3.4e38. The fault leaves Run as an exception, yet the ending is recorded
// and the listener hears of it exactly once.
TEST_P(LoopFaultTest, EndsTheRunWithoutAnEndRow) {
    TSpringParameters p = StartUpParameters();
    p.Mass = 1e-30f;
    p.SpringK = 1e30f;
    p.Dt = 0.1f;
    Configure(p);
    int ends = 0;
    if (GetParam().listening) {
        const bool pause = GetParam().pausedAtTheStart;
        spring->RunListeners().Add(TRunListener{[this, pause](const TSpring&) { spring->SetPaused(pause); },
                                                {},
                                                [&ends](const TSpring&) { ++ends; }});
    }
    EXPECT_THROW(spring->Run(), EOverflow);
    EXPECT_TRUE(spring->LastRunEnding().Faulted);
    EXPECT_EQ(spring->LastRunEnding().Fault, "Floating point overflow");
    EXPECT_EQ(Lines(results).size(), 2u) << "the header and the first row";
    EXPECT_EQ(ends, GetParam().listening ? 1 : 0);
    EXPECT_FALSE(spring->Paused());
}

INSTANTIATE_TEST_SUITE_P(Faults, LoopFaultTest,
                         testing::Values(TLoopFaultCase{"WithoutListeners", false, false},
                                         TLoopFaultCase{"WithAListener", true, false},
                                         TLoopFaultCase{"PausedByAListener", true, true}),
                         [](const testing::TestParamInfo<TLoopFaultCase>& info) {
                             return std::string(info.param.name);
                         });

// Nothing else is arranged to end this undamped run, so a lost close would leave it going. The
// three lines show that it ended before the first step.
TEST_F(SpringRunTest, ACloseIsNeverLost) {
    TSpringParameters p = StartUpParameters();
    p.Damping = 0;
    p.Dt = 0.1f;
    Configure(p);
    PostClick(*run_.close);
    spring->Run();
    const auto lines = Lines(results);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].rfind("*End* ", 0), 0u);
}

TEST_F(SpringRunTest, RunsFromTheFallbackScales) {
    struct Case {
        const char* name;
        // The braces below fill these by position, and all four have the same type, so a
        // reordering would swap values without a compile error.
        Single v0, springK, mass, gravity;
    };
    const Case cases[] = {
        {"nothing moves", 0, 5, 15, 0},
        {"a very stiff spring", 30, 30000, 1, 9.81f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpringParameters p = StartUpParameters();
        p.V0 = c.v0;
        p.SpringK = c.springK;
        p.Mass = c.mass;
        p.Gravity = c.gravity;
        p.Dt = 0.01f;
        Configure(p);
        // No stop is set: both parameter sets have to end by themselves and still write their end
        // row.
        spring->Run();
        const auto lines = Lines(results);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines.back().rfind("*End* ", 0), 0u);
    }
}

} // namespace
