#pragma once
// Where the weight hangs on a panel: the nominal length of the spring in pixels, and whether the
// weight would be drawn above the panel's top edge, where a run ends.

#include "vcl/core/Numbers.h"

#include <cstdint>

// Half the panel's height plus the scaled position cut toward zero. Beyond the 32-bit range it
// saturates instead of wrapping.
std::int64_t SpringLength(Single position, Single scale, Integer panelHeight);

inline bool AboveTopEdge(Single position, Single scale, Integer panelHeight) {
    return SpringLength(position, scale, panelHeight) < 0;
}
