#pragma once
// Where a run that does not come to rest is stopped: after N periods of the undamped oscillator
// or T seconds of model time, counted in whole steps (so a window's run stopped after as many
// steps is the same run), and never beyond MaxRunSteps.

#include "spring/core/Parameters.h"
#include "vcl/core/Numbers.h"

inline constexpr long long MaxRunSteps = 1'000'000'000;
// The limits the command line and the sweep window accept.
inline constexpr Extended MaxLimitPeriods = 1e6L;
inline constexpr Extended MaxLimitSeconds = 1e7L;
inline constexpr Extended DefaultLimitPeriods = 100;

struct TRunLimit {
    enum class TKind { Periods, Seconds, Steps };
    TKind Kind = TKind::Periods;
    Extended Amount = DefaultLimitPeriods;
};

// Why a limit cannot be taken (its amount outside its range), or nullptr.
const char* LimitRefusal(const TRunLimit& limit);

// The last step a run may take: floor(seconds / dt), at most MaxRunSteps. Needs k and m above 0
// for a limit in periods.
long long LimitSteps(const TRunLimit& limit, const TSpringParameters& parameters);
