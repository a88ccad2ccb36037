#pragma once
// The parameter set of one oscillator and its start, as Configure takes it and a run reads it,
// and the quantities derived from it that the run, the dry run and the lab share.

#include "vcl/core/Numbers.h"

// The spring types: one that only pulls, like an elastic cord, and one that pushes as well. Any
// value but PullOnly pushes and pulls.
inline constexpr Integer PullOnly = 0;
inline constexpr Integer PushPull = 1;

inline bool IsPullOnly(Integer springType) {
    return springType == PullOnly;
}

struct TSpringParameters {
    bool Constrained = false; // the run starts displaced by X0 from rest, not at rest
    Single V0 = 0;            // initial velocity, positive downward
    Single X0 = 0;            // initial displacement from rest, used only when Constrained
    Single Damping = 0;       // fraction of critical damping, 0 to 1
    Single SpringK = 0;
    Single Mass = 0;
    Single Gravity = 0;
    Single Dt = 0; // time increment of one step
    Integer SpringType = PullOnly;
    Single RestOffset = 0; // derived: RestOffsetOf(Gravity, Mass, SpringK), as the configuration stores it
};

// The damping coefficient c = Damping × √(4 k m), rounded to Single once.
Single DampingCoefficient(Single springK, Single mass, Single damping);
Single DampingCoefficient(const TSpringParameters& parameters);

// The stretch of the spring at rest, g × m / k (the product first); k = 0 faults.
Single RestOffsetOf(Single gravity, Single mass, Single springK);

// Where a run starts: displaced by x0 from rest when constrained, at rest otherwise.
Single StartPosition(bool constrained, Single restOffset, Single x0);
Single StartPosition(const TSpringParameters& parameters);

// The parameters with the rest offset that their gravity, mass and spring constant give.
TSpringParameters WithRestOffset(TSpringParameters parameters);
