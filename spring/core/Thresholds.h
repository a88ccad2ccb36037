#pragma once
// When a run's weight counts as at rest, and when a step moves enough to be drawn: the
// differences and magnitudes in extended precision against extended constants, strictly.

#include "vcl/core/Numbers.h"

#include <cmath>

// At rest: no farther than RestDistance from the rest position, and neither velocity nor
// acceleration above RestMotion.
inline constexpr Extended RestDistance = 0.1L;
inline constexpr Extended RestMotion = 0.01L;
// A drawn frame: velocity or acceleration above DrawnFrameMotion.
inline constexpr Extended DrawnFrameMotion = 0.5L;

inline bool AtRest(Single pos, Single restOffset, Single vel, Single accel) {
    return std::fabs(static_cast<Extended>(pos) - restOffset) <= RestDistance &&
           std::fabs(static_cast<Extended>(vel)) <= RestMotion &&
           std::fabs(static_cast<Extended>(accel)) <= RestMotion;
}

inline bool IsDrawnFrame(Single vel, Single accel) {
    return std::fabs(static_cast<Extended>(vel)) > DrawnFrameMotion ||
           std::fabs(static_cast<Extended>(accel)) > DrawnFrameMotion;
}
