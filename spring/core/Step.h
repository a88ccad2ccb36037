#pragma once
// One calculation step of a run: the semi-implicit (Euler-Cromer) step of the weight under
// gravity, the spring's force and the damping force, on Singles whose right-hand sides are
// evaluated in extended precision and rounded once, at the store.

#include "spring/core/Parameters.h"
#include "vcl/core/Numbers.h"

// What every step of a run reads, the same from the first step to the last: built once, when the
// run begins.
struct TRunConstants {
    Extended Gravity = 0;
    Extended SpringK = 0;
    Extended Mass = 0;
    Extended C = 0; // the damping coefficient, a Single
    Single RestOffset = 0;
    Single Dt = 0;
    bool PullOnly = false;
};

TRunConstants RunConstantsOf(const TSpringParameters& parameters);

// Velocity from the previous acceleration, position from the new velocity, then the new
// acceleration: gravity, the damping force and the spring's force, which a pull-only spring drops
// at and above its rest position.
inline void Step(const TRunConstants& run, Single& pos, Single& vel, Single& accel) {
    vel = ToSingle(vel + static_cast<Extended>(accel) * run.Dt);
    pos = ToSingle(pos + static_cast<Extended>(vel) * run.Dt);
    if (run.PullOnly && pos <= run.RestOffset)
        accel = ToSingle(run.Gravity - run.C * vel / run.Mass);
    else
        accel = ToSingle(run.Gravity - (run.C * vel + run.SpringK * pos) / run.Mass);
}

// The run's clock one step later: Single additions, never step count × Dt.
inline Single NextTime(const TRunConstants& run, Single time) {
    return ToSingle(static_cast<Extended>(time) + run.Dt);
}
