#pragma once
// The parameter set that the main window configures with its start-up fields: push/pull, not
// displaced (the displacement field's 100 unused), time increment 1.

#include "spring/core/Parameters.h"

inline TSpringParameters StartUpParameters() {
    TSpringParameters p;
    p.Constrained = false;
    p.V0 = 30;
    p.X0 = 100;
    p.Damping = 0.05f;
    p.SpringK = 5;
    p.Mass = 15;
    p.Gravity = 9.81f;
    p.Dt = 1;
    p.SpringType = PushPull;
    return WithRestOffset(p);
}
