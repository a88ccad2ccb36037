#pragma once
// The time increment field's exit rule: the range an entered value must lie in, and the rounding
// to hundredths that the accepted value is stored with.

#include "vcl/core/Numbers.h"

inline constexpr const char* TimeIncrementRangeMessage =
    "Time increment per calc loop must be between 0.01 and 1.0";

// 0.009 as an extended constant: the Single of an entered 0.009 lies just below it.
inline bool TimeIncrementInRange(Single value) {
    return !(value < 0.009L || value > 1.0L);
}

// The value to the nearest hundredth, as a Single.
inline Single RoundedTimeIncrement(Single value) {
    return ToSingle(Round(value * 100.0L) / 100.0L);
}
