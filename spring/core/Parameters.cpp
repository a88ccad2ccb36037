/*
 * Derives a spring's quantities in extended precision, rounding each computed result to Single
 * once. StartPosition reads the stored RestOffset, so that field must be filled first, as
 * WithRestOffset does.
 */
#include "spring/core/Parameters.h"

Single DampingCoefficient(Single springK, Single mass, Single damping) {
    // The 4.0L widens the whole product, so springK * mass is not limited to Single's range;
    // springK 100, mass 1 and damping 0.5 give 20 * 0.5 = 10.
    return ToSingle(Sqrt(4.0L * springK * mass) * damping);
}

Single DampingCoefficient(const TSpringParameters& parameters) {
    return DampingCoefficient(parameters.SpringK, parameters.Mass, parameters.Damping);
}

Single RestOffsetOf(Single gravity, Single mass, Single springK) {
    return ToSingle(Divide(static_cast<Extended>(gravity) * mass, springK));
}

Single StartPosition(bool constrained, Single restOffset, Single x0) {
    return constrained ? ToSingle(static_cast<Extended>(restOffset) + x0) : restOffset;
}

Single StartPosition(const TSpringParameters& parameters) {
    return StartPosition(parameters.Constrained, parameters.RestOffset, parameters.X0);
}

TSpringParameters WithRestOffset(TSpringParameters parameters) {
    parameters.RestOffset = RestOffsetOf(parameters.Gravity, parameters.Mass, parameters.SpringK);
    return parameters;
}
