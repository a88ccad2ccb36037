/*
 * Tests the values one after another and returns at the first failure; each comparison is negated,
 * so a NaN is refused too.
 */
#include "spring/core/ConfigureChecks.h"

const char* ConfigureRefusal(Single springK, Single mass, Single damping, Single gravity) {
    if (!(mass > 0) || !(springK > 0))
        return "Mass and Spring constant should be positive.";
    if (!(damping >= 0 && damping <= 1))
        return "Damping factor range is from 0 to 1";
    if (!(gravity >= 0))
        return "Graviy must not be negative."; // kept on purpose
    return nullptr;
}
