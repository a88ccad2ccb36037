#pragma once
// Where the weight hangs on a panel: the nominal length of the spring in pixels, and whether the
// weight would be drawn above the panel's top edge, where a run ends.

#include "vcl/core/Numbers.h"

#include <cstdint>

// Half the panel's height plus the scaled position cut toward zero. Beyond the 32-bit range it
// saturates instead of wrapping.
std::int64_t SpringLength(Single position, Single scale, Integer panelHeight);

// The same answer as SpringLength(...) < 0 without the call, which every drawn step of a run
// without a window asks: with h = panelHeight / 2 >= 0, the length h + trunc(s) is negative
// exactly when trunc(s) <= -h - 1, and for s < 0, where trunc rounds up, that is s <= -h - 1
// (for s >= 0 neither holds; a saturated s far below holds both). Anything else (a negative
// height, a NaN) goes to SpringLength itself.
inline bool AboveTopEdge(Single position, Single scale, Integer panelHeight) {
    const Extended scaled = static_cast<Extended>(position) * scale;
    const Integer half = panelHeight / 2;
    if (half >= 0 && scaled == scaled) [[likely]]
        return scaled <= -static_cast<Extended>(half) - 1;
    return SpringLength(position, scale, panelHeight) < 0;
}
