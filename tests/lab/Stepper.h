#pragma once
// A run's steps without the spring or the window: the start that a successful configuration
// leaves and the loop's arithmetic step by step (rest test, Euler-Cromer step, frame test), so
// the lab's record can be fed as the run feeds it. No top-edge test: there is no panel here.

#include "lab/core/RunRecord.h"
#include "spring/SpringRun.h"
#include "vcl/core/Numbers.h"

#include <cmath>
#include <functional>

namespace labtest {

// The start-up values of the window: push/pull, not constrained.
inline TRunParameters StartUp(Single dt = 0.1f) {
    TRunParameters p;
    p.SpringK = 5;
    p.Mass = 15;
    p.Gravity = 9.81f;
    p.Damping = 0.05f;
    p.V0 = 30;
    p.X0 = 100;
    p.Dt = dt;
    p.Constrained = false;
    p.SpringType = 1;
    p.RestOffset = ToSingle(static_cast<Extended>(p.Gravity) * p.Mass / p.SpringK);
    return p;
}

// The rest offset of changed parameters, computed as the configuration computes it.
inline TRunParameters WithRest(TRunParameters p) {
    p.RestOffset = ToSingle(static_cast<Extended>(p.Gravity) * p.Mass / p.SpringK);
    return p;
}

// Feeds step 0 and then every step until the weight is at rest or maxSteps steps were taken.
// Returns the number of steps taken after step 0.
inline long long Replay(const TRunParameters& p, long long maxSteps,
                        const std::function<void(const TRunStep&)>& sink) {
    Single pos = p.Constrained ? ToSingle(static_cast<Extended>(p.RestOffset) + p.X0) : p.RestOffset;
    Single vel = p.V0;
    Single accel = 0;
    Single t = 0;
    const Single c = ToSingle(Sqrt(4.0L * p.SpringK * p.Mass) * p.Damping);
    long long steps = 0;
    sink(TRunStep{0, t, pos, vel, accel, false});
    while (steps < maxSteps) {
        if (std::fabs(static_cast<Extended>(pos) - p.RestOffset) <= 0.1L &&
            std::fabs(static_cast<Extended>(vel)) <= 0.01L &&
            std::fabs(static_cast<Extended>(accel)) <= 0.01L)
            break;
        vel = ToSingle(vel + static_cast<Extended>(accel) * p.Dt);
        pos = ToSingle(pos + static_cast<Extended>(vel) * p.Dt);
        t = ToSingle(static_cast<Extended>(t) + p.Dt);
        if (p.SpringType == 0 && pos <= p.RestOffset)
            accel = ToSingle(p.Gravity - static_cast<Extended>(c) * vel / p.Mass);
        else
            accel =
                ToSingle(p.Gravity -
                         (static_cast<Extended>(c) * vel + static_cast<Extended>(p.SpringK) * pos) / p.Mass);
        const bool drawn =
            std::fabs(static_cast<Extended>(vel)) > 0.5L || std::fabs(static_cast<Extended>(accel)) > 0.5L;
        ++steps;
        sink(TRunStep{steps, t, pos, vel, accel, drawn});
    }
    return steps;
}

// A whole replayed run in a fresh record.
inline void Record(TRunRecord& record, const TRunParameters& p, long long maxSteps) {
    record.Begin(p);
    Replay(p, maxSteps, [&](const TRunStep& step) { record.Add(step); });
    record.End();
}

} // namespace labtest
