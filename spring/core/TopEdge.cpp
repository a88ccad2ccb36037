/*
 * Turns a position into a pixel length, bounding the scaled value before it becomes an integer.
 */
#include "spring/core/TopEdge.h"

std::int64_t SpringLength(Single position, Single scale, Integer panelHeight) {
    constexpr Extended limit = 4.0e18L;
    const Extended scaled = static_cast<Extended>(position) * scale;
    // 4e18 leaves 64-bit room for adding half the panel's height.
    const std::int64_t pixels = scaled >= limit    ? std::int64_t{4'000'000'000'000'000'000}
                                : scaled <= -limit ? -std::int64_t{4'000'000'000'000'000'000}
                                                   : Trunc(scaled);
    return panelHeight / 2 + pixels;
}
