// A sweep's run made again into the history of runs: the same steps and numbers as the sweep's.

#include "lab/sweep/core/SweepRunRecord.h"
#include "lab/core/Measurements.h"
#include "lab/sweep/core/SweepRunner.h"

#include <gtest/gtest.h>

namespace {

// A lightly damped sweep, so that each run swings long enough to have a period to compare. The
// limit in periods ends the runs, and the recorded run has to stop at the same step as the
// sweep's.
TSweepPlan MassSweep() {
    TSweepPlan plan;
    plan.Base.Parameters.Damping = 0.05f;
    plan.Base.Parameters.Dt = 0.1f;
    plan.Key = TSetupKey::Mass;
    plan.From = 5;
    plan.To = 40;
    plan.Runs = 4;
    plan.Limit = {TRunLimit::TKind::Periods, 20};
    return plan;
}

TEST(SweepRunRecord, TheRecordedRunIsTheSweepsRunStepForStep) {
    const TSweepPlan plan = MassSweep();
    const std::vector<Single> values = SweepValues(plan).Values;
    const std::vector<TSweepRow> rows = RunSweep(plan, values);
    TRunHistory history;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(values[i]);
        // Adds a run to the history and makes it the current one, so the record read next belongs
        // to this value. The test stops if it was refused, since there would be no such record.
        ASSERT_TRUE(RecordSweepRun(history, plan, values[i]));
        const TRunRecord& record = history.Current();
        EXPECT_FALSE(record.Running());
        EXPECT_EQ(record.Parameters().Mass, values[i]);
        EXPECT_EQ(record.Parameters().RestOffset, rows[i].Run.Parameters.RestOffset);
        // The record counts step 0 as well, so it holds one step more than the last index.
        EXPECT_EQ(record.Steps(), rows[i].Run.Last.Index + 1);
        EXPECT_EQ(record.Last().Pos, rows[i].Run.Last.Pos);
        EXPECT_EQ(record.Last().Vel, rows[i].Run.Last.Vel);
        TRunMeasures measures;
        measures.Update(record);
        ASSERT_TRUE(measures.Period().has_value());
        ASSERT_TRUE(rows[i].Run.Period.has_value());
        EXPECT_EQ(*measures.Period(), *rows[i].Run.Period) << "the same period, to the last bit";
    }
    EXPECT_EQ(history.Size(), rows.size());
}

// Damping 2 is refused with false and not with an exception, and no empty or half-made record may
// stay behind.
TEST(SweepRunRecord, ARefusedRunLeavesTheHistoryAsItWas) {
    TSweepPlan plan = MassSweep();
    plan.Key = TSetupKey::Damping;
    TRunHistory history;
    EXPECT_FALSE(RecordSweepRun(history, plan, 2.0f)) << "damping above 1";
    EXPECT_EQ(history.Size(), 0u);
}

} // namespace
