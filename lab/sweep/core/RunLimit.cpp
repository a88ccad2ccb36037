/*
 * Turns a run's limit into a last step index and checks the amount. LimitSteps checks no range, so
 * LimitRefusal has to be asked separately; LimitSteps only clamps its result to 0 through
 * MaxRunSteps.
 */
#include "lab/sweep/core/RunLimit.h"

#include "spring/core/Periods.h"

#include <cmath>

const char* LimitRefusal(const TRunLimit& limit) {
    switch (limit.Kind) {
    case TRunLimit::TKind::Periods:
        return limit.Amount > 0 && limit.Amount <= MaxLimitPeriods
                   ? nullptr
                   : "The limit in periods must be above 0 and at most 1000000";
    case TRunLimit::TKind::Seconds:
        return limit.Amount > 0 && limit.Amount <= MaxLimitSeconds
                   ? nullptr
                   : "The limit in seconds must be above 0 and at most 10000000";
    case TRunLimit::TKind::Steps:
        return limit.Amount >= 0 && limit.Amount <= MaxRunSteps ? nullptr
                                                                : "The limit in steps must be at most 10^9";
    }
    return nullptr;
}

long long LimitSteps(const TRunLimit& limit, const TSpringParameters& parameters) {
    Extended steps = limit.Amount;
    if (limit.Kind != TRunLimit::TKind::Steps) {
        const Extended seconds = limit.Kind == TRunLimit::TKind::Periods
                                     ? limit.Amount * UndampedPeriod(parameters)
                                     : limit.Amount;
        // Rounds down to whole steps: 10.1 seconds at a Dt of 0.25 is 40.4, so step 40 is the
        // last.
        steps = std::floor(seconds / parameters.Dt);
    }
    // Written as a negation so that a NaN also takes the cap and never reaches the integer cast.
    if (!(steps < static_cast<Extended>(MaxRunSteps)))
        return MaxRunSteps;
    return steps > 0 ? static_cast<long long>(steps) : 0;
}
