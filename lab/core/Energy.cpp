// Energies of a step and the loss to damping.

#include "lab/core/Energy.h"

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

Extended LossBetween(const TRunRecord& record, std::size_t to) {
    if (to == 0)
        return 0;
    const long long from = record.StepIndex(to - 1);
    const long long steps = record.StepIndex(to) - from;
    const TRunEntry& a = record[to - 1];
    const TRunEntry& b = record[to];
    const Single c = DampingCoefficient(record.Parameters());
    if (steps == 1)
        return from == 0 ? 0.0L : StepLoss(c, record.Parameters().Dt, a.Vel, b.Vel);
    const Extended va = a.Vel;
    const Extended vb = b.Vel;
    return 0.5L * c * (static_cast<Extended>(b.Time) - a.Time) * (va * va + vb * vb);
}
