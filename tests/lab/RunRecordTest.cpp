#include "lab/core/RunRecord.h"
#include "lab/core/RunHistory.h"
#include "tests/lab/Stepper.h"
#include "vcl/core/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using labtest::Replay;
using labtest::StartUp;

// A row of the record in the results table's format.
std::string Row(const TRunRecord& record, std::size_t i) {
    const TRunEntry& e = record[i];
    return FormatFixed(e.Time, 8, 2) + ' ' + FormatFixed(e.Accel, 8, 2) + ' ' + FormatFixed(e.Vel, 8, 2) +
           ' ' + FormatFixed(record.DisplacementAt(i), 8, 2);
}

// Synthetic step n: its index is readable from every field.
TRunStep Synthetic(long long n) {
    const Single value = static_cast<Single>(n);
    return TRunStep{n, value, value, -value, value, n % 3 == 0};
}

TEST(RunRecord, HoldsEveryStepOfARunAsTheRunStoredIt) {
    std::vector<TRunStep> steps;
    TRunRecord record;
    record.Begin(StartUp());
    EXPECT_TRUE(record.Running());
    Replay(StartUp(), 100000, [&](const TRunStep& step) {
        steps.push_back(step);
        record.Add(step);
    });
    record.End();
    EXPECT_FALSE(record.Running());
    ASSERT_EQ(record.Count(), steps.size());
    ASSERT_GT(steps.size(), 1000u); // the start-up run comes to rest after a few thousand steps
    EXPECT_EQ(record.Stride(), 1);
    EXPECT_EQ(record.Steps(), static_cast<long long>(steps.size()));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TRunEntry& e = record[i];
        ASSERT_EQ(record.StepIndex(i), steps[i].Index);
        ASSERT_EQ(e.Time, steps[i].Time);
        ASSERT_EQ(e.Pos, steps[i].Pos);
        ASSERT_EQ(e.Vel, steps[i].Vel);
        ASSERT_EQ(e.Accel, steps[i].Accel);
        ASSERT_EQ(e.Drawn, steps[i].Drawn);
    }
    // The first rows of the start-up run's table, and the first row is not a frame.
    const char* rows[] = {"    0.00     0.00    30.00     0.00", "    0.10    -2.73    30.00     3.00",
                          "    0.20    -3.71    29.73     5.97", "    0.30    -4.66    29.36     8.91"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Row(record, i), rows[i]) << "step " << i;
    EXPECT_FALSE(record[0].Drawn);
    EXPECT_TRUE(record[1].Drawn);
    EXPECT_FALSE(record.Last().Drawn); // at rest
}

TEST(RunRecord, DisplacementIsTheUnroundedDifferenceOfTheTwoSingles) {
    TSpringParameters p = StartUp();
    TRunRecord record;
    record.Begin(p);
    record.Add(TRunStep{0, 0, 29.4300022f, 0, 0, false});
    // RestOffset is the Single 29.4300003; the difference is two units in the last place of Pos,
    // which a Single subtraction would give too, but not rounded to a Single of the displacement.
    EXPECT_EQ(record.DisplacementAt(0),
              static_cast<Extended>(29.4300022f) - static_cast<Extended>(29.4300003f));
    EXPECT_NE(record.DisplacementAt(0), 0.0L);
}

TEST(RunRecord, ThinsByHalvesWhenFullAndKeepsFirstAndLast) {
    const long long cap = static_cast<long long>(TRunRecord::Capacity);
    struct Case {
        long long steps;
        long long stride;
        std::size_t count;
    };
    const Case cases[] = {
        {1, 1, 1},
        {cap, 1, TRunRecord::Capacity},
        {cap + 1, 2, TRunRecord::Capacity / 2 + 1},     // step 2^21 is on the new grid
        {cap + 2, 2, TRunRecord::Capacity / 2 + 2},     // step 2^21 + 1 is the tail
        {2 * cap, 2, TRunRecord::Capacity + 1},         // full again, the last step as tail
        {2 * cap + 1, 4, TRunRecord::Capacity / 2 + 1}, // thinned twice
        {10000000, 8, 10000000 / 8 + 1}, // 10^7 steps: 1 250 000 on the grid, 9 999 999 as tail
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        TRunRecord record;
        record.Begin(StartUp());
        for (long long n = 0; n < c.steps; ++n)
            record.Add(Synthetic(n));
        record.End();
        EXPECT_EQ(record.Steps(), c.steps);
        EXPECT_EQ(record.Stride(), c.stride);
        ASSERT_EQ(record.Count(), c.count);
        EXPECT_LE(record.Bytes(), std::size_t{64} << 20) << "at most 64 MiB";
        EXPECT_EQ(record.StepIndex(0), 0);
        EXPECT_EQ(record.First().Time, 0.0f);
        EXPECT_EQ(record.StepIndex(record.Count() - 1), c.steps - 1);
        EXPECT_EQ(record.Last().Time, static_cast<Single>(c.steps - 1));
        for (std::size_t i = 0; i < record.Count(); ++i) {
            const TRunStep expected = Synthetic(record.StepIndex(i));
            const TRunEntry& e = record[i];
            ASSERT_EQ(e.Pos, expected.Pos) << i;
            ASSERT_EQ(e.Vel, expected.Vel) << i;
            ASSERT_EQ(e.Drawn, expected.Drawn) << i;
            if (i > 0) {
                ASSERT_GT(record.StepIndex(i), record.StepIndex(i - 1)) << i;
            }
        }
    }
}

// Every kept entry carries the loss to damping summed over every step up to its own, also after
// the record has thinned twice: the loss of a gap is never estimated from the entries around it.
TEST(RunRecord, EachKeptEntryCarriesTheExactLossAlsoAfterThinning) {
    TSpringParameters p = StartUp(0.01f);
    p.Damping = 0.0001f; // so lightly damped that it swings on past 3 x 2^21 steps
    const long long steps = 3 * static_cast<long long>(TRunRecord::Capacity);
    constexpr long long FinalStride = 4;
    const Single c = DampingCoefficient(p);
    std::vector<double> expected; // the loss at every FinalStride-th step
    Extended lost = 0;
    Single before = 0;
    TRunRecord record;
    record.Begin(p);
    const long long taken = Replay(p, steps - 1, [&](const TRunStep& step) {
        if (step.Index > 1)
            lost += 0.5L * c * p.Dt * before * (static_cast<Extended>(before) + step.Vel);
        before = step.Vel;
        if (step.Index % FinalStride == 0)
            expected.push_back(static_cast<double>(lost));
        record.Add(step);
    });
    record.End();
    ASSERT_EQ(taken, steps - 1) << "the run came to rest too soon";
    ASSERT_EQ(record.Stride(), FinalStride);
    EXPECT_EQ(record.Last().Lost, static_cast<double>(lost));
    EXPECT_EQ(record.LostToDamping(), lost);
    ASSERT_GT(lost, 0);
    for (std::size_t i = 0; i < record.Kept(); ++i)
        ASSERT_EQ(record[i].Lost, expected[i]) << "entry " << i << ", step " << record.StepIndex(i);
}

TEST(RunRecord, GenerationChangesAtBeginAndAtEveryThinning) {
    TRunRecord record;
    record.Begin(StartUp());
    const auto begun = record.Generation();
    for (long long n = 0; n < static_cast<long long>(TRunRecord::Capacity); ++n)
        record.Add(Synthetic(n));
    EXPECT_EQ(record.Generation(), begun); // growing alone keeps the cached entries valid
    record.Add(Synthetic(static_cast<long long>(TRunRecord::Capacity)));
    const auto thinned = record.Generation();
    EXPECT_NE(thinned, begun);
    record.Begin(StartUp());
    EXPECT_NE(record.Generation(), thinned);
    EXPECT_NE(record.Generation(), begun);
    EXPECT_TRUE(record.Empty());
    EXPECT_EQ(record.Stride(), 1);
}

TEST(RunRecord, PullOnlyLetGoIsTheFirstStepAtOrAboveRest) {
    struct Case {
        const char* name;
        Integer springType;
        Single v0;
        bool constrained;
        Single x0;
        Single earliest, latest; // the let-go's time, roughly
    };
    // Pushed down it lets go after about half a period (5.44 s), released below rest after a quarter.
    const Case cases[] = {
        {"push/pull never lets go", 1, 30, false, 0, 0, 0},
        {"pull only, pushed down", 0, 30, false, 0, 5.0f, 6.0f},
        {"pull only, pushed up", 0, -30, false, 0, 0.1f, 0.1f},
        {"pull only, started above rest", 0, 0, true, -20, 0.1f, 0.1f},
        {"pull only, started below rest", 0, 0, true, 20, 2.5f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpringParameters p = StartUp();
        p.SpringType = c.springType;
        p.V0 = c.v0;
        p.Constrained = c.constrained;
        p.X0 = c.x0;
        std::vector<TRunStep> steps;
        TRunRecord record;
        record.Begin(p);
        Replay(p, 5000, [&](const TRunStep& step) {
            steps.push_back(step);
            record.Add(step);
        });
        const TRunStep* first = nullptr;
        for (std::size_t i = 1; i < steps.size() && !first; ++i)
            if (steps[i].Pos <= p.RestOffset)
                first = &steps[i];
        if (c.springType != 0) {
            EXPECT_FALSE(record.LetGo().has_value());
            continue;
        }
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(record.LetGo().has_value());
        EXPECT_EQ(record.LetGo()->Index, first->Index);
        EXPECT_EQ(record.LetGo()->Time, first->Time);
        EXPECT_GE(first->Time, c.earliest);
        EXPECT_LE(first->Time, c.latest);
    }
}

TEST(RunHistory, KeepsTheRunBeforeTheCurrentOneUntilTheNextStart) {
    TRunHistory history;
    EXPECT_FALSE(history.HasPrevious());
    for (int run = 1; run <= 3; ++run) {
        history.Begin(StartUp(0.1f * static_cast<Single>(run)));
        for (long long n = 0; n < run * 10; ++n)
            history.Add(Synthetic(n));
        history.End();
        EXPECT_EQ(history.Current().Steps(), run * 10);
        EXPECT_EQ(history.Current().Parameters().Dt, 0.1f * static_cast<Single>(run));
        EXPECT_EQ(history.HasPrevious(), run > 1);
        if (run > 1) {
            EXPECT_EQ(history.Previous().Steps(), (run - 1) * 10);
            EXPECT_EQ(history.Previous().Parameters().Dt, 0.1f * static_cast<Single>(run - 1));
            EXPECT_FALSE(history.Previous().Running());
        }
    }
}

} // namespace

namespace {

// A record holds the memory its own run needs: a short run after a long one gives back the long
// one's blocks, in the record and in the history that keeps the run before.
TEST(RunRecord, AShortRunAfterALongOneHoldsOnlyWhatItNeeds) {
    constexpr long long Long = 5 * (1 << 16) + 7; // six blocks of entries
    constexpr long long Short = 100;
    const auto run = [](TRunRecord& record, long long steps) {
        record.Begin(StartUp());
        for (long long n = 0; n < steps; ++n)
            record.Add(Synthetic(n));
        record.End();
    };
    TRunRecord record;
    run(record, Short);
    const std::size_t shortRun = record.Bytes();
    ASSERT_GT(shortRun, 0u);
    run(record, Long);
    EXPECT_GE(record.Bytes(), 6 * shortRun) << "the long run's blocks";
    run(record, Short);
    EXPECT_EQ(record.Bytes(), shortRun) << "again as little as before";

    TRunHistory history;
    const auto next = [&history](long long steps) {
        history.Begin(StartUp());
        for (long long n = 0; n < steps; ++n)
            history.Add(Synthetic(n));
        history.End();
    };
    next(Long);
    next(Short);
    next(Short); // the long run leaves the history
    EXPECT_EQ(history.Current().Bytes(), shortRun);
    EXPECT_EQ(history.Previous().Bytes(), shortRun);
}

} // namespace
