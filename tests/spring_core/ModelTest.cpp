// The model's quantities and tests on their own: the derived values of a parameter set, the rest
// and drawn-frame thresholds, the spring's length on a panel, and a run without a panel.

#include "spring/core/Parameters.h"
#include "spring/core/ResultsTable.h"
#include "spring/core/RunWithoutPanel.h"
#include "spring/core/Thresholds.h"
#include "spring/core/TopEdge.h"
#include "tests/support/StartUpParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// The rest offset is gravity * mass / stiffness, 9.81 * 15 / 5 = 29.43. The damping is a share,
// 0.05, of the critical value sqrt(4 * 5 * 15) = sqrt(300), worked out in Extended and rounded to
// Single once. A constrained start adds X0 to the rest offset: 29.43 + 100 and 29.43 - 100.
TEST(ParametersTest, DerivedValuesOfTheStartUpSet) {
    const TSpringParameters p = StartUpParameters();
    EXPECT_EQ(p.RestOffset, 29.4300003f);
    EXPECT_EQ(RestOffsetOf(9.81f, 15, 5), 29.4300003f);
    EXPECT_EQ(DampingCoefficient(p), ToSingle(std::sqrt(300.0L) * 0.05f));
    EXPECT_EQ(StartPosition(p), p.RestOffset) << "unconstrained: at rest";
    EXPECT_EQ(StartPosition(true, p.RestOffset, p.X0), 129.42999f);
    EXPECT_EQ(StartPosition(true, p.RestOffset, -100), -70.57f);
}

// The second product, 1e60, does not fit a Single, whose largest value is about 3.4e38; it has to
// raise an exception and not come back as an infinity.
TEST(ParametersTest, ARestOffsetThatCannotBeComputedFaults) {
    EXPECT_THROW(RestOffsetOf(9.81f, 15, 0), EZeroDivide);
    EXPECT_THROW(RestOffsetOf(1e30f, 1e30f, 1), EOverflow);
}

TEST(ParametersTest, OnlyTypeZeroIsPullOnly) {
    EXPECT_TRUE(IsPullOnly(PullOnly));
    EXPECT_FALSE(IsPullOnly(PushPull));
    EXPECT_FALSE(IsPullOnly(2)) << "any other value pushes and pulls";
}

// Rest allows a distance of 0.1 and a speed and acceleration of 0.01, while a frame needs a speed
// or acceleration above 0.5, whatever the sign. Between those limits a step is neither at rest nor
// drawn, so the run goes on unseen. 0.5 is exact in binary, so 0.5f meets its limit without
// passing it.
TEST(ThresholdsTest, RestAndFrameAreStrictInExtendedPrecision) {
    struct Case {
        const char* name;
        Single pos, vel, accel;
        bool atRest, drawn;
    };
    // The Single nearest 0.01 lies below 0.01, the one nearest 0.1 above 0.1.
    const Case cases[] = {
        {"still at rest", 0, 0, 0, true, false},
        {"0.01f counts as at most 0.01", 0, 0.01f, -0.01f, true, false},
        {"0.1f from rest is farther than 0.1", 0.1f, 0, 0, false, false},
        {"just inside 0.1 of rest", 0.099999994f, 0, 0, true, false},
        {"velocity just above 0.01", 0, 0.010000001f, 0, false, false},
        {"exactly 0.5 is no frame", 0, 0.5f, -0.5f, false, false},
        {"velocity just above 0.5", 0, 0.50000006f, 0, false, true},
        {"acceleration just above 0.5", 0, 0, -0.50000006f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AtRest(c.pos, 0, c.vel, c.accel), c.atRest);
        EXPECT_EQ(IsDrawnFrame(c.vel, c.accel), c.drawn);
    }
}

// The length is height / 2 plus position * scale, each cut toward zero before they are added: 501
// / 2 = 250 and 29.43 * 2.448 = 72.05 give 250 + 72. Because of the cut, -250.999985 still counts
// as -250 and gives 0, and only a full pixel more gives -1. The scaled part is held within 4e18
// either way, which leaves room in 64 bits for adding the half height.
TEST(TopEdgeTest, TheLengthCutsTowardZeroAndSaturates) {
    struct Case {
        const char* name;
        Single position, scale;
        Integer height;
        std::int64_t length;
    };
    const Case cases[] = {
        {"at rest on the window's panel", 29.4300003f, 2.4481921f, 501, 250 + 72},
        {"above the unstretched end, cut toward zero", -10.5f, 1, 501, 250 - 10},
        {"just at the top edge", -250, 1, 501, 0},
        {"above the top edge", -251, 1, 501, -1},
        {"far below", 1e30f, 1e8f, 501, 250 + std::int64_t{4'000'000'000'000'000'000}},
        {"far above", -1e30f, 1e8f, 501, 250 - std::int64_t{4'000'000'000'000'000'000}},
        {"a hair above the edge, cut up to it", -250.999985f, 1, 501, 0},
        {"a hair past one pixel above", -251.000015f, 1, 501, -1},
        {"just below the edge", -249.999985f, 1, 501, 1},
        {"the edge of an even panel", -251, 1, 502, 0},
        {"one pixel beyond an even panel's", -252, 1, 502, -1},
        {"a panel of one pixel", -0.99999994f, 1, 1, 0},
        {"a pixel above a panel of one pixel", -1, 1, 1, -1},
        {"a panel of no height, just above", -1, 1, 0, -1},
        {"a panel of no height, less than a pixel above", -0.5f, 1, 0, 0},
        {"a negative height", 3, 1, -10, -5 + 3},
        {"a negative height, below", 5, 1, -10, 0},
        {"a negative height of one, cut toward zero", 0.5f, 1, -1, 0},
        {"the scale's product past a Single, above", -3e38f, 1e8f, 501,
         250 - std::int64_t{4'000'000'000'000'000'000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SpringLength(c.position, c.scale, c.height), c.length);
        // A length of exactly 0 is still on the panel; only a negative one is above the edge.
        EXPECT_EQ(AboveTopEdge(c.position, c.scale, c.height), c.length < 0);
    }
}

// The position counts from the unstretched end and the table's X from rest, so the offset is taken
// off here, in Extended, before the row is formatted.
std::string RowOf(const TRunStep& step, const TSpringParameters& p) {
    return ResultRow(step.Time, step.Accel, step.Vel, static_cast<Extended>(step.Pos) - p.RestOffset);
}

TEST(RunWithoutPanelTest, TakesTheStepsOfTheWindowsRun) {
    TSpringParameters p = StartUpParameters();
    p.Dt = 0.1f;
    std::vector<std::string> rows;
    // The callback receives the start state as step 0 and returns whether to go on, so answering
    // false at index 3 yields four rows. They match the frames of the window's run with the same
    // parameters, without an end row.
    const TRunResult result = RunWithoutPanel(p, std::nullopt, [&](const TRunStep& step) {
        rows.push_back(RowOf(step, p));
        return step.Index < 3;
    });
    EXPECT_EQ(result.End, TRunEnd::Stopped);
    EXPECT_EQ(result.Last.Index, 3);
    const std::vector<std::string> expected{
        "    0.00     0.00    30.00     0.00",
        "    0.10    -2.73    30.00     3.00",
        "    0.20    -3.71    29.73     5.97",
        "    0.30    -4.66    29.36     8.91",
    };
    EXPECT_EQ(rows, expected);
}

// With scale 2.448 and height 501 the edge is passed once the position is below about -102.5,
// which the throw at -1000 reaches in its first step. When that same step also gets a false answer
// from the caller, the top edge is what the result reports.
TEST(RunWithoutPanelTest, EndsAtRestAtTheTopEdgeOrWhereTheCallerStops) {
    struct Case {
        const char* name;
        Single v0;
        std::optional<TPanelEdge> panel;
        long long stopAfter; // the caller's answer turns false after this step
        TRunEnd end;
        long long lastIndex; // -1: not checked
    };
    const long long never = std::numeric_limits<long long>::max();
    const Case cases[] = {
        {"from rest: no step", 0, std::nullopt, never, TRunEnd::Rest, 0},
        {"stopped before the first step", 30, std::nullopt, 0, TRunEnd::Stopped, 0},
        {"to rest", 30, std::nullopt, never, TRunEnd::Rest, -1},
        {"thrown up past the top edge", -1000, TPanelEdge{2.4481921f, 501}, never, TRunEnd::TopEdge, 1},
        {"the top edge before the caller's stop", -1000, TPanelEdge{2.4481921f, 501}, 1, TRunEnd::TopEdge, 1},
        {"no panel, no top edge", -1000, std::nullopt, 5, TRunEnd::Stopped, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpringParameters p = StartUpParameters();
        p.V0 = c.v0;
        long long heard = 0;
        const TRunResult result = RunWithoutPanel(p, c.panel, [&](const TRunStep& step) {
            // Compares before counting up, so the indices must run 0, 1, 2 without a gap or a
            // repeat. After the run `heard` is therefore one more than the last index, even when
            // no step was taken: 0 + 1 = 1.
            EXPECT_EQ(step.Index, heard++) << "every step in order";
            return step.Index < c.stopAfter;
        });
        EXPECT_EQ(result.End, c.end);
        EXPECT_EQ(result.Last.Index + 1, heard) << "the last step was handed over too";
        if (c.lastIndex >= 0) {
            EXPECT_EQ(result.Last.Index, c.lastIndex);
        }
        // The run to rest has no fixed step count here, so its final state is put through the rest
        // test instead.
        if (c.end == TRunEnd::Rest) {
            EXPECT_TRUE(AtRest(result.Last.Pos, p.RestOffset, result.Last.Vel, result.Last.Accel));
        }
    }
}

} // namespace
