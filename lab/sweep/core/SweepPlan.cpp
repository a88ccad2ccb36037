// The sweep's values and its checks.

#include "lab/sweep/core/SweepPlan.h"

#include "lab/sweep/core/CommandErrors.h"
#include "spring/core/ConfigureChecks.h"
#include "spring/core/TimeIncrement.h"

#include <cmath>

namespace {

void Require(bool holds, const char* message) {
    if (!holds)
        throw EBadInput(message);
}

// The varied value at one end of its range, as the window's field and configuration take it.
void CheckEnd(const TSweepPlan& plan, Single value) {
    // The time increment is not among the four numbers ConfigureRefusal takes, so it has its own
    // test here; v0 and x0 have only the finite test in CheckSweepPlan.
    if (plan.Key == TSetupKey::Dt)
        Require(TimeIncrementInRange(value), TimeIncrementRangeMessage);
    const TSpringParameters p = SweepRunParameters(plan, value);
    if (const char* refusal = ConfigureRefusal(p.SpringK, p.Mass, p.Damping, p.Gravity))
        throw EBadInput(refusal);
}

} // namespace

void CheckSweepPlan(const TSweepPlan& plan) {
    // Comes first because CheckEnd hands the key to SetNumber.
    Require(IsNumberKey(plan.Key), "Only v0, damping, k, mass, gravity, dt and x0 can be varied");
    // Tested before the comparison below, which a NaN would fail with a misleading message.
    Require(std::isfinite(plan.From) && std::isfinite(plan.To), "From and To must be numbers");
    Require(plan.From <= plan.To, "From must not be greater than To");
    // At least two runs also keep the divisor Runs - 1 in SweepValues above zero.
    Require(plan.Runs >= MinSweepRuns && plan.Runs <= MaxSweepRuns,
            "The number of runs must be from 2 to 10000");
    Require(!plan.Logarithmic || plan.From > 0, "A logarithmic sweep needs values above 0");
    CheckEnd(plan, plan.From);
    CheckEnd(plan, plan.To);
    if (const char* refusal = LimitRefusal(plan.Limit))
        throw EBadInput(refusal);
}

TSweepValues SweepValues(const TSweepPlan& plan) {
    CheckSweepPlan(plan);
    TSweepValues out;
    const Extended from = plan.Logarithmic ? std::log(static_cast<Extended>(plan.From)) : plan.From;
    const Extended to = plan.Logarithmic ? std::log(static_cast<Extended>(plan.To)) : plan.To;
    for (int i = 0; i < plan.Runs; ++i) {
        // From 1 to 100 in 3 logarithmic runs, the logarithms are 0, 2.303 and 4.605, giving 1, 10
        // and 100.
        const Extended at = from + (to - from) * i / (plan.Runs - 1);
        // Both ends are copied from the plan, so a round trip through log and exp cannot shift
        // them off the values that were checked.
        Single value = i == 0               ? plan.From
                       : i == plan.Runs - 1 ? plan.To
                                            : ToSingle(plan.Logarithmic ? std::exp(at) : at);
        if (plan.Key == TSetupKey::Dt)
            value = RoundedTimeIncrement(value);
        // The values rise, so comparing with the last one finds repeats. Increments from 0.01 to
        // 0.02 in 4 runs round to 0.01, 0.01, 0.02, 0.02: two values, two repeats.
        if (!out.Values.empty() && out.Values.back() == value)
            ++out.Repeats;
        else
            out.Values.push_back(value);
    }
    return out;
}

TSpringParameters SweepRunParameters(const TSweepPlan& plan, Single value) {
    TSpringParameters p = plan.Base.Parameters;
    SetNumber(p, plan.Key, value);
    return p;
}
