// One measured run: the model's own run, its ends, its limit and its cancel flag, and the time
// increment's rounding as the field stores it.

#include "lab/sweep/core/MeasuredRun.h"
#include "lab/core/Energy.h"
#include "spring/core/StartUpParameters.h"
#include "spring/core/TimeIncrement.h"
#include "vcl/core/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// With no damping the weight does not settle, so a run from these values needs a limit or a cancel
// flag to end it. The rest offset is left as the start-up set has it; a test that uses it directly
// passes the result through WithRestOffset first.
TSpringParameters Undamped(Single dt) {
    TSpringParameters p = StartUpParameters();
    p.Damping = 0;
    p.Dt = dt;
    return p;
}

// The longest run a limit in steps can ask for. It is still a limit, so a run that neither settles
// nor leaves the panel comes to an end.
const TRunLimit NoLimit{TRunLimit::TKind::Steps, static_cast<Extended>(MaxRunSteps)};

// Runs the model once directly and once through MeasureRun, then compares them step by step for
// exact equality. Measuring must only watch the run, never change it.
TEST(MeasuredRunTest, IsTheModelsRunOnTheWindowsPanel) {
    const TSpringParameters p = StartUpParameters();
    std::vector<TRunStep> expected;
    // The top edge can end a run, so the edge has to be the one of the window's panel at its
    // scale; another height could give another last step.
    const TRunResult plain = RunWithoutPanel(
        p, TPanelEdge{DrawingScale(p, SpringPanelHeight), SpringPanelHeight}, [&](const TRunStep& step) {
            expected.push_back(step);
            return true;
        });
    std::vector<TRunStep> seen;
    TSpringParameters unconfigured = p;
    unconfigured.RestOffset = 0; // the run derives it
    const TRunMeasurement m =
        MeasureRun(unconfigured, NoLimit, nullptr, [&](const TRunStep& s) { seen.push_back(s); });
    // Stops the test here if the lengths differ, since the loop below indexes both lists by the
    // same number.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].Pos, expected[i].Pos);
        EXPECT_EQ(seen[i].Vel, expected[i].Vel);
        EXPECT_EQ(seen[i].Accel, expected[i].Accel);
        EXPECT_EQ(seen[i].Time, expected[i].Time);
    }
    EXPECT_EQ(m.End, TEndReason::Rest);
    EXPECT_EQ(m.Last.Index, plain.Last.Index);
    ASSERT_TRUE(m.TimeToRest.has_value());
    // The time is the step's number times the increment, worked out in Extended, and not the time
    // the step itself carries.
    EXPECT_EQ(*m.TimeToRest, static_cast<Extended>(plain.Last.Index) * p.Dt);
    EXPECT_EQ(m.Parameters.RestOffset, p.RestOffset);
}

TEST(MeasuredRunTest, MeasuresThePeriodTheAmplitudeAndTheConservedEnergy) {
    const TSpringParameters p = Undamped(0.01f);
    const TRunMeasurement m = MeasureRun(p, TRunLimit{TRunLimit::TKind::Periods, 20});
    EXPECT_EQ(m.End, TEndReason::Limit);
    // The integrator's own period at this increment, which is what a run can show; the undamped
    // period of the theory differs from it as the increment grows.
    const TPeriod steps = StepPeriod(WithRestOffset(p));
    ASSERT_TRUE(m.Period.has_value());
    EXPECT_NEAR(*m.Period / steps.Seconds, 1, 5e-4L);
    ASSERT_TRUE(m.DampingRatio.has_value());
    EXPECT_NEAR(*m.DampingRatio, 0, 1e-3L);
    // The start's speed 30 at ω0 = √(1/3): an amplitude of 30 √3.
    EXPECT_NEAR(m.MaxDisplacement, 30 * std::sqrt(3.0L), 0.05L);
    // E' is conserved by the step up to the Singles' rounding.
    EXPECT_LT(m.EnergyDrift, 1e-4L);
    // Rounding leaves some trace over twenty periods, so a drift of exactly 0 would mean that it
    // was not measured at all.
    EXPECT_GT(m.EnergyDrift, 0);
}

// The run feeds its motion scan only where a crossing or a peak can end, and works out E' and the
// loss with their shared products held apart: the same figures, to the last bit, as a scan fed
// every step and the lab's energy of every step.
TEST(MeasuredRunTest, MeasuresWhatAScanAndTheEnergyOfEveryStepMeasure) {
    // The cases vary what decides where crossings and peaks fall: damping up to critical, fine and
    // coarse steps, a spring that only pulls, and a rest position at 0.
    struct Case {
        const char* name;
        Single damping, dt, gravity;
        Integer springType;
        bool displaced;
    } const cases[] = {
        {"undamped, fine steps", 0, 0.01f, 9.81f, PushPull, false},
        {"damped, coarse steps", 0.05f, 1, 9.81f, PushPull, true},
        {"pull only, displaced", 0.02f, 0.1f, 9.81f, PullOnly, true},
        {"no gravity, rest at 0", 0.01f, 0.37f, 0, PushPull, true},
        {"critically damped", 1, 0.05f, 9.81f, PushPull, true},
        {"pull only, coarse, lightly damped", 0.003f, 0.73f, 9.81f, PullOnly, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpringParameters p = StartUpParameters();
        p.Damping = c.damping;
        p.Dt = c.dt;
        p.Gravity = c.gravity;
        p.SpringType = c.springType;
        p.Constrained = c.displaced;
        // The observer below needs the rest offset to measure displacements from it. The run gets
        // the plain values and derives the same offset itself.
        const TSpringParameters configured = WithRestOffset(p);
        TMotionScan every;
        Extended largest = 0;
        Extended start = 0, lost = 0, drift = 0;
        Single before = 0;
        const TRunMeasurement m =
            MeasureRun(p, TRunLimit{TRunLimit::TKind::Steps, 20000}, nullptr, [&](const TRunStep& step) {
                const Extended y = static_cast<Extended>(step.Pos) - configured.RestOffset;
                every.Feed(static_cast<Extended>(step.Index) * configured.Dt, y);
                largest = std::max(largest, std::fabs(y));
                // StepLoss needs the speeds on both sides of a step, so the earlier one is
                // replaced only at the end of this function. The sum starts at step 2, and the
                // run's own figure must agree with that to the last bit.
                if (step.Index >= 2)
                    lost += StepLoss(DampingCoefficient(configured), configured.Dt, before, step.Vel);
                const Extended energy = ConservedEnergy(configured, step.Pos, step.Vel);
                if (step.Index == 0)
                    start = energy;
                // Energy and what damping has taken so far should add up to the energy at the
                // start; the drift is the largest departure from it.
                drift = std::max(drift, std::fabs(energy + lost - start));
                before = step.Vel;
            });
        // Without a crossing or a peak both sides could have no period and no ratio, and the
        // comparisons below would pass without showing anything.
        EXPECT_GT(every.Crossings() + every.Peaks(), 0);
        EXPECT_EQ(m.Period, every.Period());
        EXPECT_EQ(m.DampingRatio, every.DampingRatio());
        EXPECT_EQ(m.MaxDisplacement, largest);
        EXPECT_GT(drift, 0);
        // The drift is relative to the energy at the start. The tiny floor keeps the division
        // defined when that energy is 0.
        EXPECT_EQ(m.EnergyDrift, drift / std::max(std::fabs(start), 1e-30L));
    }
}

// Each case ends for another reason and must name it. Only a refusal has a message here; a limit
// and the top edge leave it empty.
TEST(MeasuredRunTest, EndsAtTheLimitAtTheTopEdgeOrWithTheConfigurationsRefusal) {
    TSpringParameters thrown = StartUpParameters();
    thrown.V0 = -100; // the pull-only spring lets go and the weight flies up
    thrown.SpringType = PullOnly;
    TSpringParameters massless = StartUpParameters();
    massless.Mass = 0;
    TSpringParameters overdamped = StartUpParameters();
    overdamped.Damping = 1.5f;
    TSpringParameters antigravity = StartUpParameters();
    antigravity.Gravity = -1;
    TSpringParameters growing = StartUpParameters();
    growing.V0 = 3e38f;
    struct Case {
        const char* name;
        TSpringParameters p;
        TRunLimit limit;
        TEndReason end;
        const char* message;
    } const cases[] = {
        {"stopped after 7 steps", Undamped(1), {TRunLimit::TKind::Steps, 7}, TEndReason::Limit, ""},
        {"stopped after 3 s, 300 steps",
         Undamped(0.01f),
         {TRunLimit::TKind::Seconds, 3},
         TEndReason::Limit,
         ""},
        {"thrown up past the top edge", thrown, NoLimit, TEndReason::TopEdge, ""},
        {"no mass", massless, NoLimit, TEndReason::Refused, "Mass and Spring constant should be positive."},
        {"damping above 1", overdamped, NoLimit, TEndReason::Refused, "Damping factor range is from 0 to 1"},
        {"negative gravity", antigravity, NoLimit, TEndReason::Refused, "Graviy must not be negative."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TRunMeasurement m = MeasureRun(c.p, c.limit);
        EXPECT_EQ(m.End, c.end);
        EXPECT_EQ(m.Message, c.message);
    }
    EXPECT_EQ(MeasureRun(Undamped(1), {TRunLimit::TKind::Steps, 7}).Last.Index, 7);
    // The Single nearest 0.01 is slightly less than 0.01, so step 300 lies just within the 3 s and
    // is still run.
    EXPECT_EQ(MeasureRun(Undamped(0.01f), {TRunLimit::TKind::Seconds, 3}).Last.Index, 300);

    // Kept out of the table because only the presence of the message is checked, not its wording.
    const TRunMeasurement fault = MeasureRun(growing, NoLimit);
    EXPECT_EQ(fault.End, TEndReason::Fault);
    EXPECT_FALSE(fault.Message.empty());
}

TEST(MeasuredRunTest, LooksAtTheCancelFlagAtLeastEvery100000Steps) {
    for (const long long raisedAt : {1LL, 12345LL, 65536LL, 200001LL}) {
        SCOPED_TRACE(raisedAt);
        std::atomic<bool> cancel{false};
        // The observer raises the flag from within the run, so the exact step is known. An
        // undamped run does not settle first, and it may go on for up to 100000 steps before it
        // notices.
        const TRunMeasurement m = MeasureRun(Undamped(0.01f), NoLimit, &cancel, [&](const TRunStep& step) {
            if (step.Index == raisedAt)
                cancel = true;
        });
        EXPECT_EQ(m.End, TEndReason::Cancelled);
        EXPECT_GE(m.Last.Index, raisedAt);
        EXPECT_LE(m.Last.Index - raisedAt, 100000);
    }
}

// Rounding and the field's text must agree: a stored increment, written with two decimals and read
// again, gives the same Single bit for bit.
TEST(TimeIncrementTest, TheRoundedValueIsTheOneTheFieldsTextReadsBackAs) {
    SetDecimalSeparatorOverride('.');
    for (int hundredths = 1; hundredths <= 100; ++hundredths) {
        SCOPED_TRACE(hundredths);
        // Each hundredth is tried exactly and 0.004 to either side, less than half a hundredth:
        // 0.37, 0.374 and 0.366 all belong to 0.37.
        for (const Extended entered :
             {hundredths / 100.0L, hundredths / 100.0L + 0.004L, hundredths / 100.0L - 0.004L}) {
            const Single stored = RoundedTimeIncrement(ToSingle(entered));
            EXPECT_EQ(ToSingle(StrToFloat(FormatFixed(stored, 5, 2))), stored);
        }
    }
    SetDecimalSeparatorOverride('\0');
    EXPECT_FALSE(TimeIncrementInRange(0.0089f));
    // The small addition keeps the value off the edge, where the rounding of 0.009 to a Single
    // would decide the answer.
    EXPECT_TRUE(TimeIncrementInRange(0.009f + 1e-6f));
    EXPECT_TRUE(TimeIncrementInRange(1.0f));
    EXPECT_FALSE(TimeIncrementInRange(1.001f));
}

} // namespace
