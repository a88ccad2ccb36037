#pragma once
// The damped oscillator as the fit sees it:
//     x(t) = offset + e^(-gamma t) (a cos(omegaD t) + b sin(omegaD t)),
// which is x0 + A e^(-zeta omega0 t) cos(omega0 sqrt(1 - zeta^2) t + phi) with gamma = zeta omega0,
// omegaD = omega0 sqrt(1 - zeta^2), A = sqrt(a^2 + b^2) and phi = atan2(-b, a). Its derivatives have
// the same form with other a and b, so velocities and accelerations are fitted by it as well, each
// with its own offset. a and b enter linearly and have no phase to wrap.

#include <cmath>

struct TOscillatorParameters {
    double offset = 0;
    double a = 0;
    double b = 0;
    double gamma = 0;  // zeta omega0, 1/s
    double omegaD = 0; // the damped angular frequency, 1/s

    double ValueAt(double t) const {
        return offset + std::exp(-gamma * t) * (a * std::cos(omegaD * t) + b * std::sin(omegaD * t));
    }
};

// The same motion from t0 on: ShiftedBy(p, t0).ValueAt(t) is p.ValueAt(t0 + t), the angle sum
// folded into a and b.
inline TOscillatorParameters ShiftedBy(const TOscillatorParameters& p, double t0) {
    const double decay = std::exp(-p.gamma * t0);
    const double c = std::cos(p.omegaD * t0);
    const double s = std::sin(p.omegaD * t0);
    TOscillatorParameters shifted = p;
    shifted.a = decay * (p.a * c + p.b * s);
    shifted.b = decay * (p.b * c - p.a * s);
    return shifted;
}
