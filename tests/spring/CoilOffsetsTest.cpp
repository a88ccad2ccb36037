// The coil's offsets kept per shape are those computed afresh, whatever order the shapes come in,
// also after a shape was dropped for newer ones and is drawn again.

#include "spring/CoilOffsets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<Integer> Fresh(Single step, Integer amplitude, Integer count) {
    std::vector<Integer> offsets;
    for (Integer i = 0; i < count; ++i)
        offsets.push_back(CoilOffset(i, step, amplitude));
    return offsets;
}

void ExpectFresh(TCoilOffsets& kept, Single step, Integer amplitude, Integer count) {
    const Integer* offsets = kept.For(step, amplitude, count);
    EXPECT_EQ(std::vector<Integer>(offsets, offsets + count), Fresh(step, amplitude, count))
        << "step " << step << ", amplitude " << amplitude << ", count " << count;
}

TEST(CoilOffsets, AreTheOffsetsComputedAfresh) {
    TCoilOffsets kept;
    struct Case {
        const char* name;
        Single step;
        Integer amplitude;
        Integer count;
    };
    const Case cases[] = {
        {"the standard figure at rest", 0.20943952f, 12, 125},
        {"the same shape with fewer points", 0.20943952f, 12, 40},
        {"the same shape, more points than kept", 0.20943952f, 12, 250},
        {"another amplitude", 0.20943952f, 11, 125},
        {"another step", 0.21666667f, 12, 125},
        {"a step of a whole turn", 6.2831855f, 12, 20},
        {"a huge step", 3.0e9f, 1000, 30},
        {"negative amplitude", 0.3f, -7, 30},
        {"zero step", 0.0f, 12, 10},
        {"minus zero", -0.0f, 12, 10},
        {"no points", 0.5f, 12, 0},
        {"one point", 0.5f, 12, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFresh(kept, c.step, c.amplitude, c.count);
    }
    for (const Case& c : cases) { // again, now kept
        SCOPED_TRACE(c.name);
        ExpectFresh(kept, c.step, c.amplitude, c.count);
    }
}

TEST(CoilOffsets, ShapesDroppedForNewerOnesAreComputedAgain) {
    TCoilOffsets kept;
    // Three times as many shapes as are kept, twice over in the same order (each pass drops all
    // of the previous one), then backwards (the newest are still kept).
    std::vector<Single> steps;
    for (std::size_t i = 0; i < 3 * TCoilOffsets::Shapes; ++i)
        steps.push_back(static_cast<Single>(2.0 * 3.14159265358979 / (20.0 + static_cast<double>(i))));
    for (int pass = 0; pass < 2; ++pass)
        for (const Single step : steps)
            ExpectFresh(kept, step, 12, 60 + static_cast<Integer>(pass));
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        ExpectFresh(kept, *it, 12, 61);
}

} // namespace
