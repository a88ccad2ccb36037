#include "lab/core/Energy.h"
#include "tests/lab/Stepper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using labtest::Record;
using labtest::StartUp;

TEST(Energy, HandComputedForTheFirstTwoStepsOfTheStartUpRun) {
    // Steps 1 and 2 at time increment 0.1: (Pos, Vel) = (32.4300003, 30) and (35.4026794,
    // 29.7267952), rest at 29.4300003, so y = 3 and 5.97267914. By hand, with k 5, m 15 and g the
    // Single 9.81000042: kinetic 15/2 v^2, elastic 5/2 Pos^2, gravitational -15 g Pos and
    // E' = kinetic + 5/2 y^2 - 5/2 0.1 y v.
    struct Case {
        long long step;
        Extended kinetic, elastic, gravitational, textbook, conserved;
    };
    const Case cases[] = {
        {1, 6750.0L, 2629.2622994843L, -4772.0747490292L, 4607.1875504551L, 6749.9999996647L},
        {2, 6627.6176449247L, 3133.3742794232L, -5209.5045029237L, 4551.4874214242L, 6672.4127321037L},
    };
    TRunRecord record;
    Record(record, StartUp(0.1f), 2);
    ASSERT_EQ(record.Count(), 3u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const TEnergy e = EnergyOf(record.Parameters(), record[static_cast<std::size_t>(c.step)]);
        EXPECT_NEAR(e.Kinetic, c.kinetic, 1e-6L);
        EXPECT_NEAR(e.Elastic, c.elastic, 1e-6L);
        EXPECT_NEAR(e.Gravitational, c.gravitational, 1e-6L);
        EXPECT_NEAR(e.Textbook, c.textbook, 1e-6L);
        EXPECT_NEAR(e.Conserved, c.conserved, 1e-6L);
    }
    // Lost in step 2: 1/2 c dt v1 (v1 + v2) with c the Single 0.866025388 and dt the Single 0.1.
    EXPECT_NEAR(record.LostToDamping(), 77.5873826538L, 1e-6L);
    EXPECT_NEAR(record[2].Lost, 77.5873826538L, 1e-6L);
    EXPECT_EQ(record[1].Lost, 0); // the first step moves with the start's zero acceleration
    EXPECT_EQ(record[0].Lost, 0);
}

TEST(Energy, PullOnlySpringHoldsNoElasticEnergyAtOrAboveRest) {
    TSpringParameters p = StartUp();
    p.SpringType = 0;
    struct Case {
        Single pos;
        Extended elastic;
    };
    const Case cases[] = {
        {40, 4000}, {29.4300033f, 0.5L * 5 * 29.4300033f * 29.4300033f}, {29.4300003f, 0}, {10, 0}};
    for (const Case& c : cases) {
        const TEnergy e = EnergyOf(p, TRunEntry{1, c.pos, 2, 0, false});
        EXPECT_EQ(e.Elastic, c.elastic) << c.pos;
        EXPECT_EQ(e.Kinetic, 30);
        EXPECT_EQ(e.Textbook, e.Kinetic + e.Elastic + e.Gravitational);
    }
}

// Over time increments and damping factors, push/pull, from the rest position and from 100 below:
// E' of an undamped run stays constant from step 1 on; E' plus the loss to damping stays at E'
// of step 1; at a small time increment the loss agrees with the damping force's work.
TEST(Energy, ConservedTotalAndLossToDampingOverTimeIncrementsAndDamping) {
    for (const Single dt : {0.01f, 0.1f, 0.5f, 1.0f}) {
        for (const Single damping : {0.0f, 0.05f, 1.0f}) {
            for (const bool constrained : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "dt " << dt << " damping " << damping << " constrained " << constrained);
                TSpringParameters p = StartUp(dt);
                p.Damping = damping;
                p.Constrained = constrained;
                TRunRecord record;
                Record(record, p, static_cast<long long>(std::lround(200 / dt))); // 18 periods or rest
                ASSERT_GT(record.Count(), 20u);
                const Extended start = EnergyOf(p, record[1]).Conserved;
                Extended lost = 0, work = 0, drift = 0, balance = 0;
                const Extended c = DampingCoefficient(p);
                for (std::size_t i = 2; i < record.Count(); ++i) {
                    const TEnergy e = EnergyOf(p, record[i]);
                    lost = record[i].Lost;
                    const Extended va = record[i - 1].Vel, vb = record[i].Vel;
                    work += 0.5L * c * (static_cast<Extended>(record[i].Time) - record[i - 1].Time) *
                            (va * va + vb * vb);
                    drift = std::max(drift, std::fabs(e.Conserved / start - 1));
                    balance = std::max(balance, std::fabs((e.Conserved + lost) / start - 1));
                }
                EXPECT_EQ(record.Last().Lost, static_cast<double>(record.LostToDamping()));
                EXPECT_LT(balance, 1e-4L);
                if (damping == 0) {
                    EXPECT_EQ(lost, 0);
                    EXPECT_LT(drift, 1e-3L);
                } else {
                    EXPECT_GT(lost, 0.5L * start); // most of it, by the end
                }
                if (dt == 0.01f && damping > 0) {
                    EXPECT_NEAR(lost / work, 1, 0.01L);
                }
            }
        }
    }
}

} // namespace

namespace {

TEST(Energy, ConservedTotalHoldsUpToTheStabilityLimit) {
    // w dt = sqrt(k / m) at time increment 1: 0.58 for the start-up spring, 1.83 and 1.98 for
    // stiffer ones; E' stays positive and constant while w dt < 2.
    for (const Single k : {5.0f, 50.0f, 58.5f}) {
        SCOPED_TRACE(k);
        TSpringParameters p = StartUp(1.0f);
        p.SpringK = k;
        p.Damping = 0;
        p = WithRestOffset(p);
        TRunRecord record;
        Record(record, p, 2000);
        const Extended start = EnergyOf(p, record[1]).Conserved;
        ASSERT_GT(start, 0);
        for (std::size_t i = 2; i < record.Count(); ++i)
            ASSERT_NEAR(EnergyOf(p, record[i]).Conserved / start, 1, 1e-3L) << i;
    }
}

} // namespace
