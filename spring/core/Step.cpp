/*
 * Derives the damping coefficient and the pull-only flag once, copying the other parameters.
 */
#include "spring/core/Step.h"

TRunConstants RunConstantsOf(const TSpringParameters& parameters) {
    // Positional: the values must follow the order of TRunConstants' fields.
    return TRunConstants{parameters.Gravity,
                         parameters.SpringK,
                         parameters.Mass,
                         DampingCoefficient(parameters),
                         parameters.RestOffset,
                         parameters.Dt,
                         IsPullOnly(parameters.SpringType)};
}
