// The drawing scale: from the dry run's peak whenever it is positive, however small; from the
// undamped amplitude when the dry run overflows on its growing steps, which refuses nothing.

#include "tests/spring/SpringFixture.h"

#include <cmath>
#include <string>

namespace {

using SpringScaleTest = SpringTest;

// Height × 0.4 / q of the fallback, with q the undamped amplitude of the start plus the rest offset.
Single FallbackScale(const TSpring& s) {
    const Extended q =
        std::fabs(static_cast<Extended>(s.V0)) * std::sqrt(static_cast<Extended>(s.Mass) / s.SpringK) +
        (s.Constrained ? std::fabs(static_cast<Extended>(s.X0)) : 0.0L) + s.RestOffset;
    return static_cast<Single>(s.Height() * 0.4L / q);
}

TEST_F(SpringScaleTest, APeakBelowOneStillSetsTheScale) {
    struct Case {
        const char* name;
        Single v0, gravity;
    };
    const Case cases[] = {
        {"a slow push down, no gravity", 0.5f, 0},
        {"at rest under weak gravity", 0, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpringParameters p = StartUpParameters();
        p.V0 = c.v0;
        p.Gravity = c.gravity;
        ASSERT_TRUE(Configure(*spring, p));
        const Single peak = spring->PeakDisplacement();
        ASSERT_GT(peak, 0.0f);
        ASSERT_LT(peak, 1.0f);
        EXPECT_EQ(spring->Scale, static_cast<Single>(501 * 0.4L / peak));
        EXPECT_NE(spring->Scale, FallbackScale(*spring));
    }
}

TEST_F(SpringScaleTest, AnEstimateThatOverflowsFallsBackAndIsNotReported) {
    struct Case {
        const char* name;
        bool constrained;
        Single gravity;
    };
    const Case cases[] = {
        {"from rest", false, 0.1f},
        {"displaced", true, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spring->SpringType = PullOnly;
        TSpringParameters p = StartUpParameters(); // the window's start-up values, but for these
        p.Constrained = c.constrained;
        p.Damping = 1;
        p.Mass = 150;
        p.Gravity = c.gravity;
        p.V0 = -100;
        Fake().Dialogs.clear();
        ASSERT_TRUE(Configure(*spring, p));
        EXPECT_TRUE(Fake().Dialogs.empty());
        EXPECT_THROW(spring->DryRun(), EOverflow) << "the estimate itself overflows";
        EXPECT_EQ(spring->Scale, FallbackScale(*spring));
        EXPECT_GT(spring->Scale, 0.0f);
        EXPECT_EQ(spring->CoilCount, 4);
        EXPECT_FALSE(Blank()) << "drawn at the start";
    }
}

} // namespace
