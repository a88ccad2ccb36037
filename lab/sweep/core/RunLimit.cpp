#include "lab/sweep/core/RunLimit.h"

#include "spring/core/Periods.h"

#include <cmath>

long long LimitSteps(const TRunLimit& limit, const TSpringParameters& parameters) {
    Extended steps = limit.Amount;
    if (limit.Kind != TRunLimit::TKind::Steps) {
        const Extended seconds = limit.Kind == TRunLimit::TKind::Periods
                                     ? limit.Amount * UndampedPeriod(parameters)
                                     : limit.Amount;
        steps = std::floor(seconds / parameters.Dt);
    }
    if (!(steps < static_cast<Extended>(MaxRunSteps)))
        return MaxRunSteps;
    return steps > 0 ? static_cast<long long>(steps) : 0;
}
