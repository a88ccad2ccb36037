#include "lab/core/ExactMotion.h"
#include "tests/lab/Stepper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using labtest::Record;
using labtest::StartUp;

TEST(ExactMotion, MatchesHandComputedValues) {
    // Spring constant 5, mass 15 (w = sqrt(1/3)). The constrained start is 100 below rest, as the
    // configuration rounds it: 129.42999 - 29.43 = 99.9999924. Values from the closed forms
    // y = e^(-zeta w t) (A cos wd t + B sin wd t), y = (y0 + (v0 + w y0) t) e^(-w t) and
    // y = A e^(r1 t) + B e^(r2 t).
    struct Case {
        const char* name;
        Single damping;
        bool constrained;
        Single v0;
        Extended t, y, v, a;
    };
    const Case cases[] = {
        {"undamped", 0, false, 30, 5, 13.0990764952L, -29.0310993877L, -4.36635883174L},
        {"undamped", 0, false, 30, 20, -44.2595602209L, 15.717202137L, 14.7531867403L},
        {"under", 0.05f, false, 30, 1, 27.5578023102L, 23.6380320887L, -10.5506765427L},
        {"under", 0.05f, false, 30, 20, -25.0961183028L, 9.33974926435L, 7.82614208437L},
        {"under, constrained", 0.05f, true, 0, 1, 84.096935486L, -30.6197780086L, -26.2644780947L},
        {"under, constrained", 0.05f, true, 0, 5, -82.5770739716L, -12.7888652644L, 28.2640568152L},
        {"critical", 1, false, 30, 1, 16.841517414L, 7.11806280145L, -13.833070087L},
        {"critical", 1, false, 30, 20, 0.00579896556281L, -0.00305808605057L, 0.00159818508806L},
        {"over", 2, false, 30, 1, 11.111006625L, 1.75925842421L, -7.76650217416L},
        {"over", 2, false, 30, 5, 6.92059748902L, -1.06999173965L, 0.164174245991L},
        {"over, constrained", 2, true, -10, 1, 87.6930877779L, -12.9319814495L, 0.634102624729L},
        {"over, constrained", 2, true, -10, 20, 4.65593277399L, -0.720275306794L, 0.111426977742L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << static_cast<double>(c.t));
        TSpringParameters p = StartUp();
        p.Damping = c.damping;
        p.Constrained = c.constrained;
        p.V0 = c.v0;
        const TExactState s = ExactMotion(p, c.t);
        const auto near = [](Extended value) { return 1e-9L * std::max<Extended>(1, std::fabs(value)); };
        EXPECT_NEAR(s.Displacement, c.y, near(c.y));
        EXPECT_NEAR(s.Velocity, c.v, near(c.v));
        EXPECT_NEAR(s.Acceleration, c.a, near(c.a));
    }
}

TEST(ExactMotion, StartsWhereTheRunStarts) {
    for (const bool constrained : {false, true}) {
        TSpringParameters p = StartUp();
        p.Constrained = constrained;
        TRunRecord record;
        Record(record, p, 1);
        const TExactState s = ExactMotion(p, 0);
        EXPECT_EQ(s.Displacement, record.DisplacementAt(0));
        EXPECT_NEAR(s.Velocity, record.First().Vel, 1e-15L);
    }
}

TEST(ExactMotion, FollowsTheRunClosely) {
    // The integrator's error shows against the exact motion: small at a small time increment.
    TSpringParameters p = StartUp(0.01f);
    TRunRecord record;
    Record(record, p, 2000);
    Extended worst = 0;
    for (std::size_t i = 0; i < record.Count(); ++i)
        worst = std::max(
            worst, std::fabs(ExactMotion(p, record.StepTimeAt(i)).Displacement - record.DisplacementAt(i)));
    EXPECT_LT(worst, 0.5L); // of an amplitude near 45
}

TEST(ExactMotion, EndsWhereThePullOnlySpringLetsGo) {
    TSpringParameters p = StartUp(0.1f);
    TRunRecord pushPull;
    Record(pushPull, p, 2000);
    EXPECT_FALSE(ExactMotionEnd(pushPull).has_value());

    p.SpringType = 0;
    TRunRecord record;
    record.Begin(p);
    std::optional<Extended> endWhileHeld;
    labtest::Replay(p, 2000, [&](const TRunStep& step) {
        record.Add(step);
        if (step.Index == 10)
            endWhileHeld = ExactMotionEnd(record);
    });
    EXPECT_FALSE(endWhileHeld.has_value());
    ASSERT_TRUE(ExactMotionEnd(record).has_value());
    const Extended end = *ExactMotionEnd(record);
    // Half a damped period after the start, at the first step at or above rest.
    EXPECT_NEAR(end, Pi * std::sqrt(3.0L) / std::sqrt(1 - 0.0025L), 0.1L);
    for (std::size_t i = 1; i < record.Count() && record.StepTimeAt(i) < end; ++i)
        ASSERT_GT(record[i].Pos, p.RestOffset) << i;
    EXPECT_GT(ExactMotion(p, end - 0.1L).Displacement, 0);
    EXPECT_LE(ExactMotion(p, end).Displacement, 0.5L);
}

} // namespace
