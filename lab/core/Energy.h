#pragma once
// The energy of the motion at a step. The textbook parts (kinetic, elastic, gravitational) and
// their sum, which wobbles with the time stepping, and the total that the run's velocity-first
// Euler-Cromer step conserves exactly for an undamped push/pull spring:
//   E' = 1/2 m v^2 + 1/2 k y^2 - 1/2 k dt y v,   y = Pos - RestOffset.
// With damping, E' falls per step by exactly 1/2 c dt v_n (v_n + v_n+1), the loss to damping.

#include "lab/core/RunRecord.h"
#include "vcl/core/Numbers.h"

struct TEnergy {
    Extended Kinetic = 0;       // 1/2 m v^2
    Extended Elastic = 0;       // 1/2 k Pos^2 while the spring acts (pull only: below rest)
    Extended Gravitational = 0; // -m g Pos (positions are positive downward)
    Extended Textbook = 0;      // the sum of the three
    Extended Conserved = 0;     // E'
};

TEnergy EnergyOf(const TSpringParameters& parameters, const TRunEntry& entry);

// E' alone, of the stored position and velocity of a step, with the parameters' products that
// every step shares worked out once (the same roundings as the products written out in full).
class TConservedEnergy {
public:
    explicit TConservedEnergy(const TSpringParameters& p)
        : halfM_(0.5L * static_cast<Extended>(p.Mass)), halfK_(0.5L * static_cast<Extended>(p.SpringK)),
          halfKDt_(halfK_ * p.Dt), restOffset_(p.RestOffset) {}
    Extended operator()(Single pos, Single vel) const {
        const Extended v = vel;
        const Extended y = static_cast<Extended>(pos) - restOffset_;
        return halfM_ * v * v + halfK_ * y * y - halfKDt_ * y * v;
    }

private:
    Extended halfM_, halfK_, halfKDt_;
    Single restOffset_;
};

inline Extended ConservedEnergy(const TSpringParameters& p, Single pos, Single vel) {
    return TConservedEnergy(p)(pos, vel);
}

// The loss to damping of the step from velocity `before` to velocity `after` (both stored by the
// run), with the run's damping coefficient c and time increment: 1/2 c dt before (before + after).
// The first step (from step 0) moves with the start's zero acceleration and loses nothing.
inline Extended StepLoss(Single c, Single dt, Single before, Single after) {
    return 0.5L * c * dt * before * (static_cast<Extended>(before) + after);
}
// The same with 1/2 c dt worked out once.
class TStepLoss {
public:
    TStepLoss(Single c, Single dt) : halfCDt_(0.5L * c * dt) {}
    Extended operator()(Single before, Single after) const {
        return halfCDt_ * before * (static_cast<Extended>(before) + after);
    }

private:
    Extended halfCDt_;
};
