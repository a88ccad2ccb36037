/*
 * Computes periods from the closed formulas and, in StepPeriod, from the eigenvalues of one step's
 * matrix, where the sign of the discriminant separates swinging from creeping or growing.
 */
#include "spring/core/Periods.h"

#include <algorithm>
#include <cmath>

Extended UndampedPeriod(Single springK, Single mass) {
    return 2 * Pi * Sqrt(Divide(mass, springK));
}

Extended UndampedPeriod(const TSpringParameters& parameters) {
    return UndampedPeriod(parameters.SpringK, parameters.Mass);
}

TPeriod DampedPeriod(const TSpringParameters& parameters) {
    const Extended zeta = parameters.Damping;
    if (!(zeta < 1))
        return {TOscillation::DoesNotOscillate, 0};
    return {TOscillation::Periodic, UndampedPeriod(parameters) / std::sqrt(1 - zeta * zeta)};
}

TPeriod StepPeriod(const TSpringParameters& parameters) {
    const Extended dt = parameters.Dt;
    const Extended w0dt = Sqrt(Divide(parameters.SpringK, parameters.Mass)) * dt;
    const Extended trace = 2 - 2 * parameters.Damping * w0dt - w0dt * w0dt;
    const Extended determinant = 1 - 2 * parameters.Damping * w0dt;
    const Extended discriminant = trace * trace - 4 * determinant;
    // A negative discriminant implies a determinant above zero, so the root and the division below
    // are defined. With Damping 0 and w0dt 1, trace and determinant are 1, cosine is 0.5, theta is
    // π/3 and the period is 6 dt.
    if (discriminant < 0) {
        // Complex eigenvalues of modulus √determinant: a turn by θ per step.
        const Extended cosine = std::clamp(trace / (2 * std::sqrt(determinant)), -1.0L, 1.0L);
        const Extended theta = std::acos(cosine);
        // For tiny steps rounding can bring cosine to 1 and theta to 0, which must not become a
        // divisor.
        if (theta > 0)
            return {TOscillation::Periodic, 2 * Pi * dt / theta};
        return {TOscillation::DoesNotOscillate, 0};
    }
    // Real eigenvalues: no turn. The larger in magnitude decides whether the steps grow.
    const Extended root = std::sqrt(std::max(discriminant, 0.0L));
    const Extended largest = std::max(std::fabs(trace + root), std::fabs(trace - root)) / 2;
    return {largest > 1 ? TOscillation::Unstable : TOscillation::DoesNotOscillate, 0};
}
