// The period functions, and the steps' own period held against the real step: measured from the
// crossings of rest of whole runs, and from the two numbers (trace and determinant) that a step
// about rest multiplies the motion by, fitted to the steps a run takes.

#include "spring/core/Periods.h"
#include "spring/core/RunWithoutPanel.h"
#include "tests/support/StartUpParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

TSpringParameters Oscillator(Single damping, Single springK, Single mass, Single dt, Single gravity = 9.81f) {
    TSpringParameters p = StartUpParameters();
    p.Damping = damping;
    p.SpringK = springK;
    p.Mass = mass;
    p.Dt = dt;
    p.Gravity = gravity;
    return WithRestOffset(p);
}

// The displacements from rest of a run's steps, at most `steps` of them after step 0.
std::vector<Extended> Displacements(const TSpringParameters& p, long long steps) {
    std::vector<Extended> y;
    RunWithoutPanel(p, std::nullopt, [&](const TRunStep& step) {
        y.push_back(static_cast<Extended>(step.Pos) - p.RestOffset);
        return step.Index < steps;
    });
    return y;
}

// The mean time between crossings of rest in one direction (the displacement from negative to
// not negative), each crossing interpolated between its two steps on the steps' time n × Dt.
// Empty with fewer than two crossings.
std::optional<Extended> MeasuredPeriod(const std::vector<Extended>& y, Single dt) {
    std::vector<Extended> crossings;
    for (std::size_t n = 1; n < y.size(); ++n)
        if (y[n - 1] < 0 && y[n] >= 0)
            crossings.push_back((static_cast<Extended>(n - 1) + y[n - 1] / (y[n - 1] - y[n])) * dt);
    if (crossings.size() < 2)
        return std::nullopt;
    return (crossings.back() - crossings.front()) / static_cast<Extended>(crossings.size() - 1);
}

TEST(PeriodsTest, UndampedAndDamped) {
    const TSpringParameters p = StartUpParameters();
    EXPECT_NEAR(static_cast<double>(UndampedPeriod(p)), static_cast<double>(2 * Pi * std::sqrt(3.0L)), 1e-15);
    EXPECT_EQ(UndampedPeriod(p), UndampedPeriod(5, 15));
    const TPeriod damped = DampedPeriod(p);
    ASSERT_EQ(damped.Kind, TOscillation::Periodic);
    EXPECT_NEAR(static_cast<double>(damped.Seconds / UndampedPeriod(p)),
                static_cast<double>(1 / std::sqrt(1 - 0.05L * 0.05f)), 1e-7);
    EXPECT_EQ(DampedPeriod(Oscillator(1, 5, 15, 1)).Kind, TOscillation::DoesNotOscillate) << "critical";
}

TEST(PeriodsTest, TheStepsOwnPeriodWithoutDampingIsTheSimpleOne) {
    for (Single dt : {0.01f, 0.1f, 1.0f}) {
        SCOPED_TRACE(dt);
        const TPeriod period = StepPeriod(Oscillator(0, 5, 15, dt));
        ASSERT_EQ(period.Kind, TOscillation::Periodic);
        const Extended w0dt2 = 5.0L / 15 * dt * dt;
        EXPECT_NEAR(static_cast<double>(period.Seconds),
                    static_cast<double>(2 * Pi * dt / std::acos(1 - w0dt2 / 2)), 1e-12);
        EXPECT_LT(period.Seconds, UndampedPeriod(5, 15)) << "the steps swing faster";
    }
}

// The start-up values' steps swing with a period of 10.579 s: shorter than the undamped 10.883 s,
// by the time step, not by the damping.
TEST(PeriodsTest, TheStartUpValuesStepsSwingIn10579Milliseconds) {
    const TPeriod period = StepPeriod(StartUpParameters());
    ASSERT_EQ(period.Kind, TOscillation::Periodic);
    EXPECT_NEAR(static_cast<double>(period.Seconds), 10.579, 0.0005);
}

TEST(PeriodsTest, TheStepsOwnPeriodIsTheMeasuredOne) {
    struct Case {
        const char* name;
        TSpringParameters p;
        long long steps;
        double tolerance; // relative
    };
    const Case cases[] = {
        {"undamped, fine steps", Oscillator(0, 5, 15, 0.01f), 200000, 5e-5},
        {"undamped, coarse steps", Oscillator(0, 5, 15, 1), 20000, 5e-5},
        {"the start-up values", StartUpParameters(), 100000, 1e-4},
        {"damped, fine steps", Oscillator(0.05f, 5, 15, 0.1f), 100000, 1e-4},
        {"lightly damped, stiff", Oscillator(0.01f, 200, 2, 0.05f), 100000, 1e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TPeriod period = StepPeriod(c.p);
        ASSERT_EQ(period.Kind, TOscillation::Periodic);
        const std::optional<Extended> measured = MeasuredPeriod(Displacements(c.p, c.steps), c.p.Dt);
        ASSERT_TRUE(measured) << "at least two crossings";
        EXPECT_NEAR(static_cast<double>(*measured / period.Seconds), 1.0, c.tolerance);
    }
}

// About rest (no gravity: rest is position 0), every step's displacement follows from the two
// before by y(n+1) = T y(n) - D y(n-1). Fitting T and D to a run's own steps by least squares gives
// the trace and the determinant that the period's formula rests on, for swinging, creeping and
// growing motions alike.
TEST(PeriodsTest, TheStepsTraceAndDeterminantAreTheFormulasOnes) {
    struct Case {
        const char* name;
        TSpringParameters p;
        TOscillation kind;
    };
    const Case cases[] = {
        {"undamped", Oscillator(0, 5, 15, 0.5f, 0), TOscillation::Periodic},
        {"damped", Oscillator(0.2f, 5, 15, 0.5f, 0), TOscillation::Periodic},
        {"heavily damped, coarse steps", Oscillator(0.7f, 5, 15, 1, 0), TOscillation::Periodic},
        {"critically damped", Oscillator(1, 5, 15, 0.1f, 0), TOscillation::DoesNotOscillate},
        {"too coarse for the spring", Oscillator(0, 5, 1, 1, 0), TOscillation::Unstable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpringParameters p = c.p;
        p.V0 = 1000;
        const std::vector<Extended> y = Displacements(p, 40);
        ASSERT_GE(y.size(), 10u);
        // Normal equations of y(n+1) = T y(n) - D y(n-1) over the steps, scaled per row so that a
        // growing or decaying motion weighs every step alike.
        Extended a11 = 0, a12 = 0, a22 = 0, b1 = 0, b2 = 0;
        for (std::size_t n = 2; n < y.size(); ++n) {
            const Extended w = 1 / (y[n] * y[n] + y[n - 1] * y[n - 1] + y[n - 2] * y[n - 2]);
            a11 += w * y[n - 1] * y[n - 1];
            a12 -= w * y[n - 1] * y[n - 2];
            a22 += w * y[n - 2] * y[n - 2];
            b1 += w * y[n] * y[n - 1];
            b2 -= w * y[n] * y[n - 2];
        }
        const Extended det = a11 * a22 - a12 * a12;
        const Extended trace = (b1 * a22 - a12 * b2) / det;
        const Extended determinant = (a11 * b2 - a12 * b1) / det;

        const Extended w0dt = std::sqrt(static_cast<Extended>(p.SpringK) / p.Mass) * p.Dt;
        const Extended zeta = p.Damping;
        EXPECT_NEAR(static_cast<double>(trace), static_cast<double>(2 - 2 * zeta * w0dt - w0dt * w0dt), 1e-5);
        EXPECT_NEAR(static_cast<double>(determinant), static_cast<double>(1 - 2 * zeta * w0dt), 1e-5);
        EXPECT_EQ(StepPeriod(p).Kind, c.kind);
    }
}

TEST(PeriodsTest, MotionsWithoutAPeriodSayWhy) {
    // Critically damped: the weight creeps back and crosses rest at most once.
    const std::vector<Extended> creeping = Displacements(Oscillator(1, 5, 15, 0.1f), 100000);
    int signChanges = 0;
    for (std::size_t n = 1; n < creeping.size(); ++n)
        signChanges += (creeping[n - 1] < 0) != (creeping[n] < 0);
    EXPECT_LE(signChanges, 1);
    EXPECT_EQ(StepPeriod(Oscillator(1, 5, 15, 0.1f)).Kind, TOscillation::DoesNotOscillate);

    // Too coarse a step for a stiff spring: every step swings farther.
    const std::vector<Extended> growing = Displacements(Oscillator(0, 5, 1, 1), 20);
    EXPECT_GT(std::fabs(growing.back()), 1000 * std::fabs(growing[1]));
    EXPECT_EQ(StepPeriod(Oscillator(0, 5, 1, 1)).Kind, TOscillation::Unstable);
}

} // namespace
