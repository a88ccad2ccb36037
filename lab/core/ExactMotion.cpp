// The exact motion of the continuous damped oscillator.

#include "lab/core/ExactMotion.h"

#include "spring/core/StepTime.h"

#include <cmath>

TExactState ExactMotion(const TSpringParameters& p, Extended t) {
    const Extended y0 = static_cast<Extended>(StartPosition(p)) - p.RestOffset;
    const Extended v0 = p.V0;
    const Extended w = Sqrt(Divide(p.SpringK, p.Mass));
    const Extended zeta = p.Damping;
    const Extended decay = zeta * w;
    const Extended e = std::exp(-decay * t);
    // y = e^(-zeta w t) (y0 C(t) + (v0 + zeta w y0) S(t)) with C = cos, S = sin / wd below critical
    // damping, cosh and sinh / wd above it, C = 1 and S = t at it.
    Extended c = 1, s = t, sDot = 1, cDot = 0;
    if (zeta < 1) {
        const Extended wd = w * std::sqrt(1 - zeta * zeta);
        c = std::cos(wd * t);
        s = std::sin(wd * t) / wd;
        cDot = -wd * wd * s;
        sDot = c;
    } else if (zeta > 1) {
        const Extended wd = w * std::sqrt(zeta * zeta - 1);
        c = std::cosh(wd * t);
        s = std::sinh(wd * t) / wd;
        cDot = wd * wd * s;
        sDot = c;
    }
    const Extended b = v0 + decay * y0;
    TExactState state;
    state.Displacement = e * (y0 * c + b * s);
    state.Velocity = e * (y0 * cDot + b * sDot) - decay * state.Displacement;
    state.Acceleration = -2 * decay * state.Velocity - w * w * state.Displacement;
    return state;
}

std::optional<Extended> ExactMotionEnd(const TRunRecord& record) {
    if (!IsPullOnly(record.Parameters().SpringType) || !record.LetGo())
        return std::nullopt;
    return StepTime(record.LetGo()->Index, record.Parameters().Dt);
}
