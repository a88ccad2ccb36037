#include "lab/core/Measurements.h"
#include "lab/core/MeasurementText.h"
#include "lab/core/MotionScan.h"
#include "lab/core/RunMeasureText.h"
#include "spring/core/Periods.h"
#include "tests/lab/Stepper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using labtest::Record;
using labtest::StartUp;

TEST(Measures, PeriodOfAnUndampedRunIsTheIntegratorsOwn) {
    const Extended exact = 2 * Pi * std::sqrt(15.0L / 5.0L); // 10.883 s
    struct Case {
        Single dt;
        Extended expected; // the integrator's period, to the three decimals
        Extended tolerance;
    };
    const Case cases[] = {{1.0f, 10.728L, 0.002L}, {0.1f, 10.881L, 0.0005L}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        TSpringParameters p = StartUp(c.dt);
        p.Damping = 0;
        TRunRecord record;
        Record(record, p, static_cast<long long>(std::lround(100 / c.dt))); // some nine periods
        TRunMeasures measures;
        measures.Update(record);
        ASSERT_GE(measures.Crossings(), 6);
        ASSERT_TRUE(measures.Period().has_value());
        const Extended period = *measures.Period();
        const Extended stepPeriod = StepPeriod(p).Seconds; // the integrator's own
        EXPECT_NEAR(stepPeriod, c.expected, 0.0005L);
        EXPECT_NEAR(period / stepPeriod, 1.0L, c.tolerance) << "measured " << static_cast<double>(period);
        if (c.dt == 1.0f) { // the measurement tells the integrator's period from the exact one
            EXPECT_LT(period / exact, 0.99L);
        }
    }
}

TEST(Measures, PeriodOnTheStepsModelTime) {
    // Measured on n x dt, not on the results list's Single sum of dt, which runs 0.056 % ahead at
    // 0.01 and would show in the period; the start-up values give the steps' own damped period.
    struct Case {
        const char* name;
        Single dt;
        Single damping;
        long long steps;
        Extended tolerance; // relative, against the steps' own period
        const char* shown;  // the measured period to three decimals
    };
    const Case cases[] = {
        {"undamped at 0.01", 0.01f, 0, 75423, 0.00005L, "10.883"},
        {"start-up values", 1, 0.05f, 10000000, 0.0005L, "10.579"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpringParameters p = StartUp(c.dt);
        p.Damping = c.damping;
        TRunRecord record;
        Record(record, p, c.steps);
        TRunMeasures measures;
        measures.Update(record);
        ASSERT_TRUE(measures.Period().has_value());
        const TPeriod steps = StepPeriod(p);
        ASSERT_EQ(steps.Kind, TOscillation::Periodic);
        EXPECT_NEAR(*measures.Period() / steps.Seconds, 1, c.tolerance)
            << static_cast<double>(*measures.Period()) << " against " << static_cast<double>(steps.Seconds);
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.3f", static_cast<double>(*measures.Period()));
        EXPECT_STREQ(shown, c.shown);
        std::snprintf(shown, sizeof shown, "%.3f", static_cast<double>(steps.Seconds));
        EXPECT_STREQ(shown, c.shown);
    }
}

TEST(Measures, DampingRatioByTheLogarithmicDecrement) {
    // The start-up values; and a stronger damping, where the decrement over 2 pi (0.58 for 0.5)
    // is far from the ratio.
    struct Case {
        Single dt;
        Single damping;
        Extended tolerance; // relative
        int peaks;          // at least, before the run comes to rest
    };
    const Case cases[] = {{0.1f, 0.05f, 0.02L, 20}, {0.01f, 0.5f, 0.02L, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damping);
        TSpringParameters p = StartUp(c.dt);
        p.Damping = c.damping;
        TRunRecord record;
        Record(record, p, 10000000);
        ASSERT_LT(record.Steps(), 10000000); // at rest
        TRunMeasures measures;
        measures.Update(record);
        ASSERT_GE(measures.Peaks(), c.peaks);
        ASSERT_TRUE(measures.DampingRatio().has_value());
        EXPECT_NEAR(*measures.DampingRatio() / c.damping, 1, c.tolerance)
            << static_cast<double>(*measures.DampingRatio());
    }
}

TEST(Measures, AppearOnlyOnceTwoCrossingsOrPeaksExist) {
    TSpringParameters p = StartUp(0.1f);
    TRunRecord record;
    record.Begin(p);
    TRunMeasures measures;
    // Follow the run step by step: half a period down and back brings the first crossing, the
    // second comes a period later; the peaks come a quarter period before each crossing.
    int firstPeriodAt = -1, firstRatioAt = -1, step = 0;
    labtest::Replay(p, 300, [&](const TRunStep& s) {
        record.Add(s);
        measures.Update(record);
        if (firstPeriodAt < 0 && measures.Period())
            firstPeriodAt = step;
        if (firstRatioAt < 0 && measures.DampingRatio())
            firstRatioAt = step;
        ++step;
    });
    EXPECT_EQ(measures.Crossings(), 3);                  // 30 s: at 5.44, 16.3 and 27.2 s
    EXPECT_NEAR(measures.FirstCrossing(), 5.44L, 0.01L); // rising back through rest, not leaving it
    EXPECT_NEAR(measures.LastCrossing(), 5.44L + 2 * 10.88L, 0.02L);
    // 5.44 s to the first crossing, one period of 10.88 s more to the second.
    EXPECT_GE(firstPeriodAt, 162);
    EXPECT_LE(firstPeriodAt, 165);
    EXPECT_GE(firstRatioAt, 135);
    EXPECT_LE(firstRatioAt, 138);
}

TEST(Measures, FollowAThinnedRecordAndStartOverWithANewRun) {
    // A record fed a sine of period 10 s, 10^4 steps per period, thinned twice by the end: the
    // measures read step by step as the record grows equal the measures of the finished record.
    TSpringParameters p = StartUp(0.001f);
    TRunRecord record;
    record.Begin(p);
    TRunMeasures live;
    const long long steps = 2 * static_cast<long long>(TRunRecord::Capacity) + 12345;
    for (long long n = 0; n < steps; ++n) {
        const Extended t = n * 0.001L;
        const Single pos = ToSingle(p.RestOffset + 20 * std::exp(-0.001L * t) * std::sin(2 * Pi * t / 10));
        record.Add(TRunStep{n, ToSingle(t), pos, 0, 0, false});
        if (n % 100000 == 0)
            live.Update(record);
    }
    live.Update(record);
    EXPECT_EQ(record.Stride(), 4);
    TRunMeasures once;
    once.Update(record);
    EXPECT_EQ(live.Crossings(), once.Crossings());
    EXPECT_EQ(live.Peaks(), once.Peaks());
    ASSERT_TRUE(live.Period().has_value());
    EXPECT_EQ(*live.Period(), *once.Period());
    EXPECT_NEAR(*live.Period(), 10.0L, 1e-4L);
    // zeta of a decay rate 0.001 over a period of 10 s: decrement 0.01.
    EXPECT_NEAR(*live.DampingRatio(), 0.01L / std::sqrt(4 * Pi * Pi + 0.0001L), 1e-5L);

    record.Begin(p);
    live.Update(record);
    EXPECT_EQ(live.Crossings(), 0);
    EXPECT_FALSE(live.Period().has_value());
    EXPECT_FALSE(live.DampingRatio().has_value());
}

} // namespace

namespace {

// Two lowest points that are parabolas' vertices between the steps, at heights 4 and then 2: the
// refined peaks are the vertices exactly, so the decrement is ln 2 and the ratio follows by hand,
// on even steps and on uneven ones.
TEST(Measures, PeaksAreTheVerticesOfTheParabolaThroughThreeSteps) {
    struct Sample {
        Extended t, d;
    };
    const auto first = [](Extended t) { return 4 - (t - 2.7L) * (t - 2.7L); };
    const auto uneven = [](Extended t) { return 4 - (t - 3.2L) * (t - 3.2L); };
    const auto second = [](Extended t) { return 2 - (t - 9.4L) * (t - 9.4L); };
    struct Case {
        const char* name;
        std::vector<Sample> samples;
    };
    const Case cases[] = {
        {"even steps",
         {{0, -1},
          {1, first(1)},
          {2, first(2)},
          {3, first(3)},
          {4, first(4)},
          {5, -1},
          {6, -3},
          {7, -1},
          {8, second(8)},
          {9, second(9)},
          {10, second(10)},
          {11, -1}}},
        {"uneven steps",
         {{0, -1},
          {1, 0.5L},
          {2, uneven(2)},
          {3.5L, uneven(3.5L)},
          {4, uneven(4)},
          {5, -1},
          {6, -3},
          {7, -1},
          {8.5L, second(8.5L)},
          {9.2L, second(9.2L)},
          {10, second(10)},
          {11, -1}}},
    };
    const Extended decrement = std::log(2.0L);
    const Extended ratio = decrement / std::sqrt(4 * Pi * Pi + decrement * decrement); // 0.109653
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMotionScan scan;
        for (const Sample& s : c.samples)
            scan.Feed(s.t, s.d);
        ASSERT_EQ(scan.Peaks(), 2);
        ASSERT_TRUE(scan.DampingRatio().has_value());
        EXPECT_NEAR(static_cast<double>(*scan.DampingRatio()), 0.109653, 1e-6);
        EXPECT_NEAR(static_cast<double>(*scan.DampingRatio() / ratio), 1, 1e-12);
    }
}

TEST(RunMeasureText, SaysThePeriodAndDampingRatioOrThatTheyAreNotMeasured) {
    TRunMeasures none;
    EXPECT_EQ(RunMeasureText(none), "period not measured");
    TRunRecord record;
    labtest::Record(record, labtest::StartUp(1.0f), 100000);
    TRunMeasures measures;
    measures.Update(record);
    ASSERT_TRUE(measures.Period());
    ASSERT_TRUE(measures.DampingRatio());
    EXPECT_EQ(RunMeasureText(measures), "period " + FixedText(*measures.Period(), 3) + " s, damping ratio " +
                                            FixedText(*measures.DampingRatio(), 4));
    EXPECT_EQ(RunMeasureText(measures).substr(0, 16), "period 10.579 s,");
}

} // namespace
