// The window's run and the model's run without a panel are the same run: every step's Singles,
// the step at which each ends and why, and the end row, for runs that rest, meet the top edge or
// are stopped.

#include "spring/core/ResultsTable.h"
#include "spring/core/RunWithoutPanel.h"
#include "tests/spring/SpringFixture.h"
#include "tests/support/Gui.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

class SameRunWithoutPanelTest : public SpringRunFixture {};

// Compares without tolerance: both runs must round alike at each step, since a difference in the
// last digit would grow over the run.
void ExpectSameStep(const TRunStep& window, const TRunStep& model) {
    EXPECT_EQ(window.Index, model.Index);
    EXPECT_EQ(window.Time, model.Time);
    EXPECT_EQ(window.Pos, model.Pos);
    EXPECT_EQ(window.Vel, model.Vel);
    EXPECT_EQ(window.Accel, model.Accel);
    EXPECT_EQ(window.Drawn, model.Drawn);
}

TEST_F(SameRunWithoutPanelTest, EveryStepTheEndAndTheEndRow) {
    struct Case {
        const char* name;
        Integer springType;
        bool constrained;
        Single x0, v0, damping, dt;
        std::int64_t stopAtMs; // 0: not stopped
        Single scale;          // 0: the configured one
        TRunEnd end;
    };
    const Case cases[] = {
        {"the start-up values to rest", PushPull, false, 100, 30, 0.05f, 1, 0, 0, TRunEnd::Rest},
        {"time increment 0.1 to rest", PushPull, false, 100, 30, 0.05f, 0.1f, 0, 0, TRunEnd::Rest},
        {"pull only, stopped", PullOnly, false, 100, 30, 0.05f, 0.1f, 1000 + 300 * 125, 0, TRunEnd::Stopped},
        {"undamped, displaced, stopped", PushPull, true, 40, 0, 0, 0.5f, 1000 + 100 * 125, 0,
         TRunEnd::Stopped},
        {"displaced above and thrown up past the top edge", PushPull, true, -100, -1000, 0.05f, 0.1f, 0, 1,
         TRunEnd::TopEdge},
    };
    // The listener is added once and fills this vector by reference, so each case must clear it
    // before its run.
    std::vector<TRunStep> windowSteps;
    spring->RunListeners().Add(
        TRunListener{{}, [&](const TRunStep& step) { windowSteps.push_back(step); }, {}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        windowSteps.clear();
        spring->SpringType = c.springType;
        TSpringParameters p = StartUpParameters();
        p.Constrained = c.constrained;
        p.X0 = c.x0;
        p.V0 = c.v0;
        p.Damping = c.damping;
        p.Dt = c.dt;
        Configure(p);
        // Must follow Configure, which derives a scale of its own and would overwrite this one.
        if (c.scale > 0)
            spring->Scale = c.scale;
        if (c.stopAtMs > 0)
            StopAt(c.stopAtMs);
        // The window runs first because its last step index tells the model where to end a stopped
        // run.
        spring->Run();
        ASSERT_FALSE(windowSteps.empty());
        const long long windowLast = windowSteps.back().Index;

        std::vector<TRunStep> modelSteps;
        // The model has no clock to stop it, so the callback does: returning false at windowLast
        // ends the run there. Where stopAtMs is 0 it keeps returning true, and the model has to
        // find rest or the top edge by itself. The edge is built from the scale and height the
        // window used.
        const TRunResult result = RunWithoutPanel(
            spring->Parameters(), TPanelEdge{spring->Scale, spring->Height()}, [&](const TRunStep& step) {
                modelSteps.push_back(step);
                return c.stopAtMs == 0 || step.Index < windowLast;
            });
        EXPECT_EQ(result.End, c.end);
        EXPECT_EQ(spring->LastRunEnding().End, c.end) << "the window's run says why it ended";
        EXPECT_FALSE(spring->LastRunEnding().Faulted);
        ASSERT_EQ(modelSteps.size(), windowSteps.size());
        for (std::size_t i = 0; i < modelSteps.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectSameStep(windowSteps[i], modelSteps[i]);
            // One differing step usually means that all later ones differ too. HasFailure covers
            // the whole test, so a failure in an earlier case also ends this loop after its first
            // step.
            if (HasFailure())
                break;
        }
        const TRunStep& last = result.Last;
        // The row shows the position relative to rest; the subtraction is done in Extended, so it
        // is not rounded to Single before formatting.
        EXPECT_EQ(Lines(results).back(), EndRow(last.Time, last.Accel, last.Vel,
                                                static_cast<Extended>(last.Pos) - spring->RestOffset));
    }
}

} // namespace
