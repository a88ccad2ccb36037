// Energies of a step and the loss to damping.

#include "lab/core/Energy.h"

// Widens the stored values to Extended before multiplying. A pull-only spring at or above rest has
// zero Elastic, even with Pos equal to RestOffset, while Conserved is worked out without that
// test.
TEnergy EnergyOf(const TSpringParameters& p, const TRunEntry& entry) {
    const Extended m = p.Mass;
    const Extended k = p.SpringK;
    const Extended pos = entry.Pos;
    const Extended v = entry.Vel;
    const bool springActs = !IsPullOnly(p.SpringType) || entry.Pos > p.RestOffset;
    TEnergy e;
    e.Kinetic = 0.5L * m * v * v;
    e.Elastic = springActs ? 0.5L * k * pos * pos : 0.0L;
    e.Gravitational = -m * p.Gravity * pos;
    e.Textbook = e.Kinetic + e.Elastic + e.Gravitational;
    e.Conserved = ConservedEnergy(p, entry.Pos, entry.Vel);
    return e;
}
