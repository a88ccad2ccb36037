/*
 * Checks the wording of the lines that report a run's measured period and damping ratio. A
 * parameter set is stepped into a TRunRecord, TRunMeasures reads its crossings and peaks from that
 * record, and PeriodLine and DampingLine set the measured values beside those that follow from the
 * parameters alone. One test skips the simulation and feeds a hand-made square wave instead, so
 * that the cycle lengths are known beforehand. FixedText, which formats the numbers, is checked by
 * itself first.
 */
#include "lab/core/MeasurementText.h"
#include "spring/core/Periods.h"
#include "tests/lab/Stepper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using labtest::StartUp;

struct Measured {
    TSpringParameters parameters;
    TRunMeasures measures;
};

// A whole run (or its first maxSteps steps) measured as the graph window measures it.
Measured MeasuredRun(const TSpringParameters& p, long long maxSteps) {
    // The record ends with this function, while the measures are read after it returns, so the
    // text can rest only on what Update has taken over.
    TRunRecord record;
    labtest::Record(record, p, maxSteps);
    Measured m{p, {}};
    m.measures.Update(record);
    return m;
}

TEST(MeasurementText, NumbersWithoutAMinusOnZero) {
    struct Case {
        Extended value;
        int decimals;
        const char* text;
    };
    // The sign has to be judged after rounding: -0.0004 at three decimals becomes zero and loses
    // its minus, while -0.0006 rounds to -0.001 and keeps it.
    const Case cases[] = {
        {0, 4, "0.0000"},        {-0.00004L, 4, "0.0000"}, {-0.0004L, 3, "0.000"},
        {-0.0006L, 3, "-0.001"}, {10.5786L, 3, "10.579"},  {-1.5L, 1, "-1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FixedText(c.value, c.decimals), c.text);
    }
}

TEST(MeasurementText, EachPeriodNamedBesideTheMeasuredOne) {
    struct Case {
        const char* name;
        TSpringParameters parameters;
        long long steps;
        const char* periods;
        const char* damping;
    };
    TSpringParameters undamped = StartUp(0.01f);
    undamped.Damping = 0;
    TSpringParameters critical = StartUp(0.1f);
    critical.Damping = 1;
    TSpringParameters creeping = StartUp(1); // the steps creep to rest although zeta < 1
    // With k = 5 the undamped period is 2 pi sqrt(20 / 5) = 12.566 s, and dividing by sqrt(1 -
    // 0.9^2) = 0.436 gives the damped 28.829 s. The formula still names a period here although
    // steps of 1 s show none.
    creeping.Mass = 20;
    creeping.Damping = 0.9f;
    TSpringParameters unstable = StartUp(0.1f);
    // The undamped period, 2 pi sqrt(1 / 500) = 0.281 s, covers fewer than three steps of 0.1 s.
    // The case runs 0 steps, so the record holds just its starting row and everything in the text
    // except the "needs two" phrases comes from the parameters.
    unstable.SpringK = 500;
    unstable.Mass = 1;
    unstable.Damping = 0;
    TSpringParameters pullOnly = StartUp(0.1f);
    pullOnly.SpringType = PullOnly;
    // The large step count is only an upper limit for runs that come to rest by themselves. The
    // undamped run does not, so it gets a fixed 75423 steps, about 69 periods. The pull-only run
    // stops after 3 s, before half a period has passed, and so has no crossing yet.
    const Case cases[] = {
        {"start-up values: the steps' own damped period is what is measured", StartUp(1), 10000000,
         "Measured period: 10.579 s    Steps' own period: 10.579 s    Damped period: 10.896 s    "
         "Undamped period (main window): 10.883 s",
         "Measured damping ratio: "},
        {"undamped at 0.01", undamped, 75423,
         "Measured period: 10.883 s    Steps' own period: 10.883 s    Damped period: 10.883 s    "
         "Undamped period (main window): 10.883 s",
         "Measured damping ratio: 0.0000 (set: 0.0000)"},
        {"critically damped", critical, 10000000,
         "Measured period: no oscillation    Steps' own period: the time stepping does not oscillate    "
         "Damped period: no oscillation    Undamped period (main window): 10.883 s",
         "Measured damping ratio: no oscillation (set: 1.0000)"},
        {"steps that creep to rest", creeping, 10000000,
         "Measured period: no oscillation    Steps' own period: the time stepping does not oscillate    "
         "Damped period: 28.829 s    Undamped period (main window): 12.566 s",
         "Measured damping ratio: no oscillation (set: 0.9000)"},
        {"steps that grow", unstable, 0,
         "Measured period: needs two upward crossings of rest    Steps' own period: unstable    "
         "Damped period: 0.281 s    Undamped period (main window): 0.281 s",
         "Measured damping ratio: needs two peaks (set: 0.0000)"},
        {"pull-only: no steps' own period while the spring lets go", pullOnly, 30,
         "Measured period: needs two upward crossings of rest    Damped period: 10.896 s    "
         "Undamped period (main window): 10.883 s",
         "Measured damping ratio: needs two peaks (set: 0.0500)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Measured m = MeasuredRun(c.parameters, c.steps);
        EXPECT_EQ(PeriodLine(m.parameters, m.measures), c.periods);
        // rfind with position 0 can match only at the very start, so a result of 0 means "begins
        // with". The start-up case uses this to leave its measured ratio open.
        EXPECT_EQ(DampingLine(m.parameters, m.measures).rfind(c.damping, 0), 0u)
            << DampingLine(m.parameters, m.measures);
    }
}

TEST(MeasurementText, AChatteringPullOnlySpringIsNotPeriodic) {
    // The pull-only spring settles into a bounce about rest whose cycles shorten from the full
    // swing's to half of it: the spread is shown, not a mean that stands for no cycle.
    TSpringParameters p = StartUp(0.1f);
    p.SpringType = PullOnly;
    const Measured m = MeasuredRun(p, 30000);
    // Three crossings bound two cycles, the fewest that can differ in length.
    ASSERT_GE(m.measures.Crossings(), 3);
    EXPECT_GT(m.measures.LongestCycle(), 1.5L * m.measures.ShortestCycle());
    // The lengths are taken from the measures themselves, so this pins the wording and not the
    // numbers. "Damped period" following directly also shows that the steps' own period is left
    // out for this spring.
    EXPECT_EQ(PeriodLine(p, m.measures)
                  .rfind("Measured period: not periodic, cycles from " +
                             FixedText(m.measures.ShortestCycle(), 3) + " to " +
                             FixedText(m.measures.LongestCycle(), 3) + " s    Damped period",
                         0),
              0u)
        << PeriodLine(p, m.measures);
    EXPECT_NE(DampingLine(p, m.measures).find("not periodic"), std::string::npos);
}

TEST(MeasurementText, CyclesWithinOnePercentAreOnePeriod) {
    // A record of chosen crossings: cycles of 10 s and 10.09 s are one period, 10 s and 10.11 s not.
    struct Case {
        Extended second; // the second cycle's length
        bool periodic;
    };
    // Against a first cycle of 10 s, each pair lies just inside and just outside one percent, once
    // longer and once shorter. The distance to 10.1 s is 0.01 s, ten steps, so a crossing placed
    // one step off does not change the verdict.
    const Case cases[] = {{10.09L, true}, {10.11L, false}, {9.91L, true}, {9.89L, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.second));
        TSpringParameters p = StartUp(0.001f);
        TRunRecord record;
        record.Begin(p);
        // Upward crossings at 5, 15 and 15 + second: a square wave about rest, one step each side.
        const Extended crossings[] = {5, 15, 15 + c.second, 1e9L};
        // Runs on through all the crossings, so that the steps form one unbroken record.
        long long n = 0;
        for (const Extended crossing : crossings) {
            const Extended end = crossing > 1e8L ? 15 + c.second + 5 : crossing;
            for (; n * 0.001L < end; ++n) {
                const Extended t = n * static_cast<Extended>(p.Dt);
                const bool below = crossing - t > 0 && crossing - t < 5; // half a cycle below rest first
                // Position grows downward, so below rest means a Pos larger than RestOffset, and
                // an upward crossing is the change from +1 to -1. Toward the crossing at 15 s the
                // wave is above rest from 5 to 10 s and below it from 10 to 15 s.
                record.Add(TRunStep{n, ToSingle(t), ToSingle(p.RestOffset + (below ? 1 : -1)), 0, 0, false});
            }
        }
        TRunMeasures m;
        m.Update(record);
        // Were a crossing missed or counted twice, the verdict below would concern other cycles
        // than the chosen ones.
        ASSERT_EQ(m.Crossings(), 3);
        EXPECT_EQ(PeriodLine(p, m).rfind("Measured period: not periodic", 0) == 0, !c.periodic)
            << PeriodLine(p, m);
    }
}

TEST(MeasurementText, MeasuredIsExplainedInOneLine) {
    const std::string text = MeasuredExplanation();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find("upward passes through rest"), std::string::npos);
}

} // namespace
