// A sweep's run against the window's run with the same values, over parameter sets drawn from the
// fields' whole range: the same steps, Single for Single, the same results list and the same end.

#include "LabFixture.h"

#include "lab/core/ResultsCsv.h"
#include "lab/sweep/core/MeasuredRun.h"
#include "lab/sweep/core/RunCommand.h"
#include "lab/sweep/core/SetupKeys.h"

#include <random>
#include <sstream>

namespace {

// The values as the fields' texts, in hundredths so that the text is the value.
struct TFieldTexts {
    std::string v0, x0, damping, k, mass, gravity, dt;
    bool displaced = false;
    Integer springType = PushPull;
};

std::string Hundredths(std::mt19937& random, int from, int to) {
    const int value = std::uniform_int_distribution<int>(from, to)(random);
    const int whole = std::abs(value) / 100;
    const int part = std::abs(value) % 100;
    return std::string(value < 0 ? "-" : "") + std::to_string(whole) + "." + (part < 10 ? "0" : "") +
           std::to_string(part);
}

TFieldTexts DrawnSet(std::mt19937& random) {
    TFieldTexts t;
    t.v0 = Hundredths(random, -20000, 20000);
    t.x0 = Hundredths(random, -30000, 30000);
    t.damping = Hundredths(random, 0, 100);
    t.k = Hundredths(random, 1, 10000);
    t.mass = Hundredths(random, 1, 10000);
    t.gravity = Hundredths(random, 0, 2000);
    t.dt = Hundredths(random, 1, 100);
    t.displaced = random() % 2 == 0;
    t.springType = random() % 2 == 0 ? PullOnly : PushPull;
    return t;
}

// The same values read as the command line and the sweep read them.
TSpringParameters SweepParameters(const TFieldTexts& t) {
    TRunSetup setup;
    SetSetupValue(setup, TSetupKey::V0, t.v0);
    SetSetupValue(setup, TSetupKey::X0, t.x0);
    SetSetupValue(setup, TSetupKey::Damping, t.damping);
    SetSetupValue(setup, TSetupKey::K, t.k);
    SetSetupValue(setup, TSetupKey::Mass, t.mass);
    SetSetupValue(setup, TSetupKey::Gravity, t.gravity);
    SetSetupValue(setup, TSetupKey::Dt, t.dt);
    SetSetupValue(setup, TSetupKey::Start, t.displaced ? "displaced" : "rest");
    SetSetupValue(setup, TSetupKey::Spring, IsPullOnly(t.springType) ? "pull-only" : "push-pull");
    return setup.Parameters;
}

constexpr long long StepLimit = 1500; // runs that never rest stop here in both

TEST_F(LabTest, ASweepsRunIsTheWindowsRunWithTheSameValues) {
    // The window's run stops after as many steps as the sweep's limit allows.
    Form1->Spring->RunListeners().Add(TRunListener{nullptr,
                                                   [](const TRunStep& step) {
                                                       if (step.Index >= StepLimit)
                                                           Form1->Spring->RequestStop();
                                                   },
                                                   nullptr});
    std::mt19937 random(24);
    std::vector<TFieldTexts> sets;
    for (int i = 0; i < 46; ++i)
        sets.push_back(DrawnSet(random));
    // And the ends that random values seldom reach: thrown past the top edge, resting at once, and
    // the field's both ends of the time increment.
    sets.push_back({"-150.00", "0.00", "0.05", "5.00", "15.00", "9.81", "1.00", false, PullOnly});
    sets.push_back({"-400.00", "20.00", "0.30", "50.00", "1.00", "9.81", "0.01", true, PullOnly});
    sets.push_back({"0.00", "0.00", "0.50", "5.00", "15.00", "9.81", "0.10", false, PushPull});
    sets.push_back({"30.00", "100.00", "0.00", "5.00", "15.00", "0.00", "1.00", true, PushPull});

    std::map<TEndReason, int> ends;
    for (std::size_t n = 0; n < sets.size(); ++n) {
        const TFieldTexts& t = sets[n];
        SCOPED_TRACE("set " + std::to_string(n) + ": v0 " + t.v0 + ", x0 " + t.x0 + ", damping " + t.damping +
                     ", k " + t.k + ", mass " + t.mass + ", gravity " + t.gravity + ", dt " + t.dt);
        Paste(Form1->SpringEdt, t.k); // before mass and gravity, whose handlers divide by it
        Paste(Form1->MassEdt, t.mass);
        Paste(Form1->GravityEdt, t.gravity);
        Paste(Form1->DampEdt, t.damping);
        Paste(Form1->V0Edt, t.v0);
        Paste(Form1->X0Edt, t.x0);
        Form1->ConstraintRgrp->SetItemIndex(t.displaced ? 1 : 0);
        Form1->TypeRgrp->SetItemIndex(t.springType);
        Form1->TimeIncEdt->SetFocus();
        Paste(Form1->TimeIncEdt, t.dt);
        Form1->V0Edt->SetFocus(); // the field's exit rule
        Form1->StartBtnClick(Form1->StartBtn);
        const TRunRecord& record = lab->History().Current();
        const std::vector<std::string> window = Lines(Form1->Memo2);

        std::vector<TRunStep> steps;
        const TRunMeasurement run =
            MeasureRun(SweepParameters(t), TRunLimit{TRunLimit::TKind::Steps, StepLimit}, nullptr,
                       [&](const TRunStep& step) { steps.push_back(step); });
        ++ends[run.End];
        ASSERT_TRUE(run.End != TEndReason::Fault && run.End != TEndReason::Refused) << run.Message;
        ASSERT_EQ(record.Stride(), 1);
        ASSERT_EQ(record.Count(), steps.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const TRunEntry& e = record[i];
            const TRunStep& s = steps[i];
            ASSERT_TRUE(e.Time == s.Time && e.Pos == s.Pos && e.Vel == s.Vel && e.Accel == s.Accel &&
                        e.Drawn == s.Drawn)
                << "step " << i;
        }
        const Single rest = run.Parameters.RestOffset;
        std::vector<std::string> list{ResultHeader()};
        for (const TRunStep& s : steps)
            if (s.Index == 0 || (s.Drawn && list.size() < static_cast<std::size_t>(MaxResultLines)))
                list.push_back(ResultRow(s.Time, s.Accel, s.Vel, static_cast<Extended>(s.Pos) - rest));
        const TRunStep& last = run.Last;
        list.push_back(EndRow(last.Time, last.Accel, last.Vel, static_cast<Extended>(last.Pos) - rest));
        EXPECT_EQ(window, list);
        EXPECT_EQ(run.End == TEndReason::Limit, last.Index == StepLimit);
    }
    // Every way a run ends is among them.
    EXPECT_GT(ends[TEndReason::Rest], 0);
    EXPECT_GT(ends[TEndReason::TopEdge], 0);
    EXPECT_GT(ends[TEndReason::Limit], 0);
}

// `wobblix run` with the start-up values: the window's results list line for line, and with --csv
// what File > Save Results As... writes of the window's run, byte for byte.
TEST_F(LabTest, TheCommandLinesRunIsTheWindowsRunInItsListAndItsSavedFile) {
    Form1->StartBtnClick(Form1->StartBtn);
    std::string saved;
    WriteCsv(lab->History().Current(), [&saved](std::string_view piece) {
        saved += piece;
        return true;
    });
    std::string list;
    for (const std::string& line : Lines(Form1->Memo2))
        list += line + "\n";
    ASSERT_EQ(Lines(Form1->Memo2).size(), 131u);

    std::ostringstream out, csv, err;
    EXPECT_EQ(RunCommand({}, out, err), 0);
    EXPECT_EQ(out.str(), list);
    EXPECT_EQ(RunCommand({"--csv", "-"}, csv, err), 0);
    EXPECT_EQ(csv.str(), saved);
    EXPECT_EQ(err.str(), "");
}

} // namespace
