// A sweep: its values, its checks, its table, the same whatever the number of threads, and the
// periods it measures against the integrator's own.

#include "lab/sweep/core/CommandErrors.h"
#include "lab/sweep/core/SweepTable.h"
#include "spring/core/Periods.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A valid plan that the tests below change to suit them. Without damping its runs do not settle,
// so the limit of 20 periods ends them and each has a period to measure.
TSweepPlan MassSweep() {
    TSweepPlan plan;
    plan.Base.Parameters.Damping = 0;
    plan.Base.Parameters.Dt = 0.01f;
    plan.Key = TSetupKey::Mass;
    plan.From = 1;
    plan.To = 100;
    plan.Runs = 50;
    plan.Logarithmic = true;
    plan.Limit = {TRunLimit::TKind::Periods, 20};
    return plan;
}

TEST(SweepValuesTest, SpacesLinearlyOrByTheLogarithmAndRoundsTimeIncrements) {
    TSweepPlan plan = MassSweep();
    // Three values from 1 to 100 by the logarithm have a constant ratio of 10, which gives 1, 10
    // and 100. Spaced evenly from 1 to 3 they are 1, 2 and 3. Both ends are hit exactly.
    plan.Runs = 3;
    EXPECT_EQ(SweepValues(plan).Values, (std::vector<Single>{1, 10, 100}));
    plan.Logarithmic = false;
    plan.To = 3;
    EXPECT_EQ(SweepValues(plan).Values, (std::vector<Single>{1, 2, 3}));

    plan.Key = TSetupKey::Dt;
    plan.From = 0.01f;
    plan.To = 0.03f;
    plan.Runs = 5; // 0.015 and 0.025 round onto their neighbours
    const TSweepValues dt = SweepValues(plan);
    EXPECT_EQ(dt.Values, (std::vector<Single>{0.01f, 0.02f, 0.03f}));
    // Five values were asked for and three are left after rounding; the two dropped are counted,
    // so that a caller can tell why there are fewer runs.
    EXPECT_EQ(dt.Repeats, 2);
}

// Each case takes the valid plan and breaks one thing, then checks that both the making of the
// values and the sweep itself refuse it.
TEST(SweepValuesTest, RefusesABadPlanWithOneMessage) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the changes capture nothing.
        void (*change)(TSweepPlan&);
        const char* message;
    } const cases[] = {
        {"from above to", [](TSweepPlan& p) { p.From = 200; }, "From must not be greater than To"},
        {"no runs", [](TSweepPlan& p) { p.Runs = 0; }, "The number of runs must be from 2 to 10000"},
        {"10001 runs", [](TSweepPlan& p) { p.Runs = 10001; }, "The number of runs must be from 2 to 10000"},
        {"log through 0",
         [](TSweepPlan& p) {
             // The start speed may itself be 0 or negative, so the refusal can come only from the
             // logarithm. With the mass left as the key, its own check would also object to 0.
             p.Key = TSetupKey::V0;
             p.From = 0;
         },
         "A logarithmic sweep needs values above 0"},
        {"log of negatives",
         [](TSweepPlan& p) {
             p.Key = TSetupKey::V0;
             p.From = -5;
             p.To = -1;
         },
         "A logarithmic sweep needs values above 0"},
        {"damping beyond 1",
         [](TSweepPlan& p) {
             p.Key = TSetupKey::Damping;
             p.From = 0.5f;
             p.To = 1.5f;
             p.Logarithmic = false;
         },
         "Damping factor range is from 0 to 1"},
        {"time increment below 0.01",
         [](TSweepPlan& p) {
             p.Key = TSetupKey::Dt;
             p.From = 0.001f;
             p.To = 0.5f;
         },
         "Time increment per calc loop must be between 0.01 and 1.0"},
        {"time increment above 1",
         [](TSweepPlan& p) {
             p.Key = TSetupKey::Dt;
             p.From = 0.5f;
             p.To = 2;
         },
         "Time increment per calc loop must be between 0.01 and 1.0"},
        {"a spring constant of 0 beside the mass", [](TSweepPlan& p) { p.Base.Parameters.SpringK = 0; },
         "Mass and Spring constant should be positive."},
        {"negative gravity beside the mass", [](TSweepPlan& p) { p.Base.Parameters.Gravity = -1; },
         "Graviy must not be negative."},
        {"a choice cannot be varied", [](TSweepPlan& p) { p.Key = TSetupKey::Spring; },
         "Only v0, damping, k, mass, gravity, dt and x0 can be varied"},
        {"no limit", [](TSweepPlan& p) { p.Limit.Amount = 0; },
         "The limit in periods must be above 0 and at most 1000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSweepPlan plan = MassSweep();
        c.change(plan);
        try {
            SweepValues(plan);
            // Reached only when nothing was thrown; without this line a plan that is wrongly
            // accepted would pass the test.
            ADD_FAILURE() << "no refusal";
        } catch (const EBadInput& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
        // The sweep checks the plan again, even when the values are handed to it directly and
        // SweepValues was never asked.
        EXPECT_THROW(RunSweep(plan, {1, 2}), EBadInput);
    }
}

// One thread makes the table that the other runs are held against. Its periods are first checked
// against the integrator's, so the tables cannot merely agree on wrong numbers.
TEST(SweepTest, MassSweepMeasuresTheIntegratorsOwnPeriodTheSameOnAnyNumberOfThreads) {
    const TSweepPlan plan = MassSweep();
    const std::vector<Single> values = SweepValues(plan).Values;
    ASSERT_EQ(values.size(), 50u);
    const std::vector<TSweepRow> rows = RunSweep(plan, values, TSweepOptions{1});
    for (const TSweepRow& row : rows) {
        SCOPED_TRACE(row.Value);
        EXPECT_EQ(row.Run.End, TEndReason::Limit);
        // The period at this row's own mass, with the rest offset worked out for it, since both
        // change from run to run.
        const TPeriod steps = StepPeriod(WithRestOffset(SweepRunParameters(plan, row.Value)));
        ASSERT_EQ(steps.Kind, TOscillation::Periodic);
        ASSERT_TRUE(row.Run.Period.has_value());
        EXPECT_LE(std::fabs(*row.Run.Period / steps.Seconds - 1), 5e-4L);
    }
    const std::string one = SweepCsv(plan, rows);
    // The tables are compared as text, so the order of the rows and each printed digit must be the
    // same, whichever thread finished first.
    EXPECT_EQ(SweepCsv(plan, RunSweep(plan, values, TSweepOptions{2})), one);
    EXPECT_EQ(SweepCsv(plan, RunSweep(plan, values, TSweepOptions{0})), one);
    EXPECT_EQ(SweepCsv(plan, RunSweep(plan, values, TSweepOptions{0, true})), one);
}

TEST(SweepTest, TimeIncrementSweepFollowsTheStepsPeriodNotTheUndampedOne) {
    TSweepPlan plan = MassSweep();
    plan.Key = TSetupKey::Dt;
    plan.From = 0.01f;
    plan.To = 1;
    // Twelve values from 0.01 to 1 lie 0.09 apart: 0.01, 0.10, 0.19 and so on. All are whole
    // hundredths, so rounding moves none and drops none.
    plan.Runs = 12;
    plan.Logarithmic = false;
    const std::vector<TSweepRow> rows = RunSweep(plan, SweepValues(plan).Values);
    for (const TSweepRow& row : rows) {
        SCOPED_TRACE(row.Value);
        const TSpringParameters p = WithRestOffset(SweepRunParameters(plan, row.Value));
        const Extended steps = StepPeriod(p).Seconds;
        const Extended undamped = UndampedPeriod(p);
        ASSERT_TRUE(row.Run.Period.has_value());
        const Extended measured = *row.Run.Period;
        // Wider than in the mass sweep, because the increments here go up to 1 and leave far fewer
        // steps to a period.
        EXPECT_LE(std::fabs(measured / steps - 1), 2e-3L);
        // The measurement may be off by 0.2 %, so it can tell the two periods apart only where
        // they differ by clearly more, here 0.5 %.
        if (std::fabs(steps / undamped - 1) > 0.005L) {
            EXPECT_LT(std::fabs(measured - steps), std::fabs(measured - undamped));
        }
    }
}

// The flag is up before the sweep starts, so no run is done. There is still one row for each
// value, in order and with its value, marked as cancelled.
TEST(SweepTest, CancelKeepsTheRunsDoneAndMarksTheOthers) {
    TSweepPlan plan = MassSweep();
    std::atomic<bool> cancel{true};
    std::atomic<int> done{0};
    const std::vector<TSweepRow> rows =
        RunSweep(plan, SweepValues(plan).Values, TSweepOptions{2, false, &cancel, &done});
    ASSERT_EQ(rows.size(), 50u);
    for (const TSweepRow& row : rows)
        EXPECT_EQ(row.Run.End, TEndReason::Cancelled);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(rows[3].Value, SweepValues(plan).Values[3]);
}

TEST(SweepTableTest, WritesOneLinePerRunWithEmptyFieldsForWhatARunDoesNotHave) {
    TSweepPlan plan = MassSweep();
    plan.Key = TSetupKey::Damping;
    plan.From = 0;
    plan.To = 1;
    plan.Runs = 2;
    plan.Logarithmic = false;
    plan.Limit = {TRunLimit::TKind::Seconds, 2};
    // Made by hand, because a sweep refuses such values before it runs. The empty braces leave the
    // measurements unset, while the periods of the theory follow from the plan and the value and
    // are written even for a refused run.
    TSweepRow refused{0.5f, {}};
    refused.Run.End = TEndReason::Refused;
    refused.Run.Message = "Mass and Spring constant should be positive.";
    TSweepRow fault{0.5f, {}};
    fault.Run.End = TEndReason::Fault;
    // The comma and the quotes make the field need quoting: it is put in quotes and those within
    // are doubled. The refusal above has neither and is written bare.
    fault.Run.Message = "Floating point overflow, \"big\"";
    fault.Run.MaxDisplacement = 2;
    const std::vector<TSweepRow> ran = RunSweep(plan, {0, 1});
    const std::string csv = SweepCsv(plan, {ran[0], refused, fault});
    const std::string header = "damping,measured_period,measured_damping_ratio,max_displacement,time_to_rest,"
                               "end_reason,energy_drift,undamped_period,damped_period,steps_period\r\n";
    ASSERT_EQ(csv.substr(0, header.size()), header);
    // The theory's periods at damping 0.5: T0 = 2π√3, T0 / √0.75, and the steps' own at Δt 0.01.
    EXPECT_EQ(SweepCsvRow(plan, refused), "0.5,,,,,refused: Mass and Spring constant should be positive.,,"
                                          "10.8827962,12.5663706,12.5542436");
    // A run that ended in a fault keeps what it had measured, so the displacement 2 and the drift
    // 0 are written where the refused run has empty fields.
    EXPECT_EQ(SweepCsvRow(plan, fault), "0.5,,,2,,\"fault: Floating point overflow, \"\"big\"\"\",0,"
                                        "10.8827962,12.5663706,12.5542436");
    // Critical damping does not swing: no period measured and none in theory but the undamped.
    const std::string critical = SweepCsvRow(plan, ran[1]);
    // Three commas after the value leave the measured period and damping ratio empty; the largest
    // displacement comes next.
    EXPECT_TRUE(critical.starts_with("1,,,")) << critical;
    EXPECT_TRUE(critical.ends_with(",10.8827962,,")) << critical;
}

} // namespace
