// The runs kept side by side: eight at most, the older ones thinned, kept runs never pushed out.

#include "lab/core/RunHistory.h"
#include "tests/lab/Stepper.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using labtest::StartUp;

// Synthetic step n: its index is readable from every field.
TRunStep Synthetic(long long n) {
    const Single value = static_cast<Single>(n);
    return TRunStep{n, value, value, -value, value, n % 3 == 0};
}

void Fill(TRunRecord& record, long long steps) {
    record.Begin(StartUp());
    for (long long n = 0; n < steps; ++n)
        record.Add(Synthetic(n));
    record.End();
}

// A run of `steps` synthetic steps at time increment dt.
void AddRun(TRunHistory& history, Single dt, long long steps = 100) {
    history.Begin(StartUp(dt));
    for (long long n = 0; n < steps; ++n)
        history.Add(Synthetic(n));
    history.End();
}

std::vector<int> Numbers(const TRunHistory& history) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < history.Size(); ++i)
        numbers.push_back(history.Run(i).Number);
    return numbers;
}

// Thinned, a record keeps its first and last steps and entries that are still the steps they
// name; an odd or even count, on the grid or with a tail, and records already small.
TEST(RunRecordThinning, KeepsAtMostTheEntriesAskedForWithTheFirstAndLastSteps) {
    const struct {
        long long steps;
        std::size_t most;
    } cases[] = {{1000, 100}, {1001, 100}, {1024, 100}, {1025, 256},
                 {99, 100},   {2, 2},      {3, 2},      {700001, 1 << 18}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps << " steps to " << c.most);
        TRunRecord record;
        Fill(record, c.steps);
        record.ThinTo(c.most);
        EXPECT_LE(record.Count(), c.most);
        EXPECT_GT(record.Count(), c.most / 4) << "no more thinning than needed";
        EXPECT_EQ(record.Steps(), c.steps);
        EXPECT_EQ(record.StepIndex(0), 0);
        EXPECT_EQ(record.StepIndex(record.Count() - 1), c.steps - 1);
        EXPECT_EQ(record.Last().Time, static_cast<Single>(c.steps - 1));
        for (std::size_t i = 0; i < record.Count(); ++i) {
            ASSERT_EQ(record[i].Time, static_cast<Single>(record.StepIndex(i))) << "entry " << i;
            if (i > 0) {
                ASSERT_LT(record.StepIndex(i - 1), record.StepIndex(i));
            }
            if (i < record.Kept()) {
                ASSERT_EQ(record.StepIndex(i), static_cast<long long>(i) * record.Stride());
            }
        }
    }
}

TEST(RunHistory, ListsEightRunsAndANinthPushesOutTheOldest) {
    TRunHistory history;
    EXPECT_EQ(history.Size(), 0u);
    EXPECT_TRUE(history.Current().Empty());
    const Single dts[] = {1.0f, 0.5f, 0.25f, 0.1f, 0.05f, 0.04f, 0.02f, 0.01f};
    for (Single dt : dts)
        AddRun(history, dt);
    ASSERT_EQ(history.Size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(history.Run(i).Number, static_cast<int>(i) + 1);
        EXPECT_EQ(history.Run(i).Record.Parameters().Dt, dts[i]);
        EXPECT_TRUE(history.Run(i).Shown);
    }
    EXPECT_EQ(history.Current().Parameters().Dt, 0.01f);
    EXPECT_EQ(history.Previous().Parameters().Dt, 0.02f);

    AddRun(history, 0.3f);
    EXPECT_EQ(Numbers(history), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(history.Current().Parameters().Dt, 0.3f);
}

TEST(RunHistory, AKeptRunIsNeverPushedOutAndAtMostSevenAreKept) {
    TRunHistory history;
    for (int run = 1; run <= 8; ++run)
        AddRun(history, 0.1f * static_cast<Single>(run));
    EXPECT_TRUE(history.Keep(1, true));
    EXPECT_TRUE(history.Keep(3, true));
    AddRun(history, 0.9f); // pushes out run 2, the oldest not kept
    EXPECT_EQ(Numbers(history), (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9}));
    AddRun(history, 0.95f); // then run 4
    EXPECT_EQ(Numbers(history), (std::vector<int>{1, 3, 5, 6, 7, 8, 9, 10}));

    for (int number : {5, 6, 7, 8, 9})
        EXPECT_TRUE(history.Keep(number, true));
    EXPECT_EQ(history.KeptCount(), 7u);
    EXPECT_FALSE(history.Keep(10, true)) << "an eighth";
    EXPECT_FALSE(history.Run(history.Find(10)).Record.Running());
    AddRun(history, 0.99f); // run 10 is the only one not kept
    EXPECT_EQ(Numbers(history), (std::vector<int>{1, 3, 5, 6, 7, 8, 9, 11}));
    EXPECT_TRUE(history.Keep(1, false));
    EXPECT_TRUE(history.Keep(11, true));
    EXPECT_EQ(history.KeptCount(), 7u);
}

TEST(RunHistory, ARunCanBeRemovedButNotWhileItIsRecorded) {
    TRunHistory history;
    for (int run = 1; run <= 3; ++run)
        AddRun(history, 0.1f * static_cast<Single>(run));
    const unsigned long long revision = history.Revision();
    EXPECT_TRUE(history.Remove(2));
    EXPECT_GT(history.Revision(), revision);
    EXPECT_EQ(Numbers(history), (std::vector<int>{1, 3}));
    EXPECT_FALSE(history.Remove(2)) << "gone already";
    history.Begin(StartUp(0.5f));
    history.Add(Synthetic(0));
    EXPECT_FALSE(history.Remove(4)) << "being recorded";
    history.End();
    EXPECT_TRUE(history.Remove(4));
    EXPECT_TRUE(history.Remove(3));
    EXPECT_TRUE(history.Remove(1));
    EXPECT_EQ(history.Size(), 0u);
    EXPECT_TRUE(history.Current().Empty());
    EXPECT_FALSE(history.HasPrevious());
    AddRun(history, 0.2f);
    EXPECT_EQ(Numbers(history), (std::vector<int>{5}));
}

// The newest run keeps its whole record; an older one at most 2^18 entries, each older run in a
// dash pattern of its own, which it keeps.
TEST(RunHistory, OlderRunsAreThinnedAndDrawnInPatternsOfTheirOwn) {
    TRunHistory history;
    const long long steps = 600000;
    AddRun(history, 0.01f, steps);
    EXPECT_EQ(history.Current().Count(), static_cast<std::size_t>(steps));
    EXPECT_EQ(history.Run(0).Dash, -1);
    for (int run = 2; run <= 8; ++run)
        AddRun(history, 0.01f * static_cast<Single>(run), run == 2 ? steps : 10);
    EXPECT_EQ(history.Current().Count(), 10u);
    EXPECT_LE(history.Run(0).Record.Count(), TRunHistory::OlderEntries);
    EXPECT_LE(history.Run(1).Record.Count(), TRunHistory::OlderEntries);
    EXPECT_EQ(history.Run(0).Record.StepIndex(history.Run(0).Record.Count() - 1), steps - 1);
    std::set<int> dashes;
    for (std::size_t i = 0; i + 1 < history.Size(); ++i)
        dashes.insert(history.Run(i).Dash);
    EXPECT_EQ(dashes, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(history.Run(7).Dash, -1);

    const int second = history.Run(1).Dash;
    history.Show(2, false);
    EXPECT_FALSE(history.Run(1).Shown);
    AddRun(history, 0.5f); // pushes out run 1: its pattern goes to run 8
    EXPECT_EQ(history.Run(0).Dash, second);
    EXPECT_EQ(history.Run(6).Dash, 0); // run 8 takes the pattern run 1 left
}

} // namespace
