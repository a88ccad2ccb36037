// The pause gate: a run paused, resumed or stepped through writes the table, tells its steps and
// leaves the figure exactly as the same run uninterrupted; while paused it waits in the event loop.

#include "tests/spring/SpringFixture.h"
#include "tests/support/Gui.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Field by field; found by argument lookup, so beside the type's own namespace.
static bool operator==(const TRunStep& a, const TRunStep& b) {
    return a.Index == b.Index && a.Time == b.Time && a.Pos == b.Pos && a.Vel == b.Vel && a.Accel == b.Accel &&
           a.Drawn == b.Drawn;
}

namespace {

// Queues an action for the next message handling, as a key press waiting in the queue would be.
void Post(std::function<void()> action) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(action), Qt::QueuedConnection);
}

// What a run leaves behind.
struct Outcome {
    std::vector<std::string> Lines;
    std::vector<TRunStep> Steps;
    std::vector<TColor> Figure;
};

class SpringPauseTest : public testing::Test {
protected:
    SpringPauseTest() {
        spring->RunListeners().Add(
            TRunListener{{}, [this](const TRunStep& step) { steps_.push_back(step); }, {}});
    }

    // The start-up values on the push/pull spring: it comes to rest after 247 steps, the last of
    // them too small to draw (the pull-only spring keeps bouncing at rest).
    void Configure() {
        spring->SpringType = PushPull;
        ASSERT_TRUE(::Configure(*spring, StartUpParameters()));
        Application->ProcessMessages();
        Fake().Sleeps.clear();
    }

    Outcome Run() {
        spring->Run();
        return Outcome{Lines(run_.results), steps_, Pixels(*spring)};
    }

    // Actions at virtual times, each posted as a message when its time comes.
    void At(std::int64_t milliseconds, std::function<void()> action) {
        Fake().ScheduleAt(milliseconds, [action = std::move(action)] { Post(action); });
    }
    void PauseAt(std::int64_t ms) {
        At(ms, [this] { spring->SetPaused(true); });
    }
    void ResumeAt(std::int64_t ms) {
        At(ms, [this] { spring->SetPaused(false); });
    }
    // From `ms` on, one step request per wait, every virtual millisecond, to the end of the run.
    void StepFrom(std::int64_t ms) {
        At(ms, [this] {
            spring->RequestStep();
            StepFrom(Fake().Now() + 1);
        });
    }

    long long StepsTaken() const { return steps_.empty() ? -1 : steps_.back().Index; }

    SpringOnForm run_;
    TSpring* spring = run_.spring;
    std::vector<TRunStep> steps_;
};

void ExpectSameRun(const Outcome& run, const Outcome& uninterrupted) {
    EXPECT_EQ(run.Lines, uninterrupted.Lines);
    EXPECT_EQ(run.Steps, uninterrupted.Steps);
    EXPECT_TRUE(run.Figure == uninterrupted.Figure) << "the final figure differs";
}

TEST_F(SpringPauseTest, PausedResumedOrSteppedTheRunIsTheSame) {
    Configure();
    const Outcome uninterrupted = Run();
    const std::vector<unsigned> sleeps = Fake().Sleeps;
    ASSERT_EQ(uninterrupted.Steps.size(), 248u);
    ASSERT_EQ(uninterrupted.Lines.size(), 131u);
    const std::int64_t end = Fake().Now();

    struct Case {
        const char* name;
        std::vector<std::int64_t> pauses; // pause, resume, pause, resume, ... (virtual ms after the start)
        std::int64_t stepFrom;            // 0: no single steps
    };
    const Case cases[] = {
        {"paused in the run's first second", {500, 4000}, 0},
        {"paused in the first frame's sleep", {1060, 1126}, 0},
        {"paused for a long while mid-run", {9000, 900000}, 0},
        {"paused and resumed many times", {2000, 2100, 2125, 2126, 5000, 6000, 6001, 9000, 12000, 12500}, 0},
        {"resumed just before the end", {end - 2000, end + 10}, 0},
        {"paused, a few steps, resumed", {3000, 3010}, 3002},
        {"stepped through from the first frame", {1010}, 1011},
        {"stepped through from the second before the first step", {300}, 301},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedFakeServices fake;
        Configure();
        steps_.clear();
        for (std::size_t i = 0; i < c.pauses.size(); ++i)
            if (i % 2 == 0)
                PauseAt(c.pauses[i]);
            else
                ResumeAt(c.pauses[i]);
        if (c.stepFrom != 0)
            StepFrom(c.stepFrom);
        ExpectSameRun(Run(), uninterrupted);
        EXPECT_FALSE(spring->Paused()) << "a run ends unpaused";
        if (c.stepFrom == 0)
            EXPECT_EQ(Fake().Sleeps, sleeps) << "the frames slept as before";
        else
            EXPECT_LT(Fake().Sleeps.size(), sleeps.size()) << "a single step does not sleep";
        EXPECT_GT(Fake().Waits, 0u);
    }
}

TEST_F(SpringPauseTest, WhilePausedOnlyWaitsAndEveryWaitIsOneMessage) {
    Configure();
    PauseAt(1500);
    struct Snapshot {
        std::size_t lines;
        long long steps;
        Single pos;
        std::size_t sleeps;
    };
    std::vector<Snapshot> seen;
    auto look = [&] {
        seen.push_back({Lines(run_.results).size(), StepsTaken(), spring->Pos, Fake().Sleeps.size()});
    };
    const int messages = 20;
    for (int i = 0; i < messages; ++i)
        At(2000 + 1000 * i, [&] {
            look();
            Application->ProcessMessages(); // a nested message handling moves nothing either
            look();
        });
    At(2000 + 1000 * messages, [&] { spring->RequestStop(); });
    spring->Run();

    ASSERT_EQ(seen.size(), 2u * messages);
    for (const Snapshot& s : seen) {
        EXPECT_EQ(s.lines, seen.front().lines);
        EXPECT_EQ(s.steps, seen.front().steps);
        EXPECT_EQ(s.pos, seen.front().pos);
        EXPECT_EQ(s.sleeps, seen.front().sleeps);
    }
    EXPECT_EQ(seen.front().steps, 4) << "paused in the fourth frame's sleep";
    // One wait for each message that came (the Stop the last), none while nothing came.
    EXPECT_EQ(Fake().Waits, static_cast<unsigned>(messages) + 1);
    const auto lines = Lines(run_.results);
    EXPECT_EQ(lines.size(), seen.front().lines + 1);
    EXPECT_EQ(lines.back(), "*End* " + lines[lines.size() - 2]) << "stopped where it was paused";
}

// Without the fixture: each case makes the main form afresh, since a close ends its message loop.
TEST(SpringPause, StopOrCloseWhilePausedWritesTheEndRow) {
    struct Case {
        const char* name;
        bool close;
    };
    for (const Case c : {Case{"Stop", false}, Case{"close", true}}) {
        SCOPED_TRACE(c.name);
        ScopedFakeServices fake;
        SpringOnForm run;
        run.stop->SetBounds(0, 0, 60, 20);
        run.close->SetBounds(80, 0, 60, 20);
        ShowAndActivate(*run.form);
        ASSERT_TRUE(::Configure(*run.spring, StartUpParameters()));
        Application->ProcessMessages();
        TSpring* s = run.spring;
        Fake().ScheduleAt(1200, [s] { Post([s] { s->SetPaused(true); }); });
        Fake().ScheduleAt(5000, [&] { PostClick(c.close ? *run.close : *run.stop); });
        s->Run();
        const auto lines = Lines(run.results);
        ASSERT_EQ(lines.size(), 5u) << "header, first row, two frames, end row";
        EXPECT_EQ(lines.back(), "*End* " + lines[3]);
        EXPECT_FALSE(s->Paused());
        EXPECT_EQ(Application->Terminated(), c.close);
        Application->Reset();
    }
}

TEST_F(SpringPauseTest, AStepWritesItsRowAndDrawsItsFrameWithoutSleeping) {
    Configure();
    PauseAt(1010);
    std::vector<std::size_t> lineCounts;
    std::vector<std::vector<TColor>> figures;
    std::size_t sleepsWhenPaused = 0;
    // The clock stands still while paused but for the messages that come.
    At(2000, [&] {
        sleepsWhenPaused = Fake().Sleeps.size();
        lineCounts.push_back(Lines(run_.results).size());
        figures.push_back(Pixels(*spring));
        spring->RequestStep();
    });
    At(3000, [&] {
        lineCounts.push_back(Lines(run_.results).size());
        figures.push_back(Pixels(*spring));
        spring->RequestStep();
        spring->RequestStep(); // asked twice before the run could take it: still one step
    });
    At(4000, [&] {
        lineCounts.push_back(Lines(run_.results).size());
        spring->RequestStop();
    });
    spring->Run();
    EXPECT_EQ(lineCounts, (std::vector<std::size_t>{3, 4, 5})) << "one row per step";
    EXPECT_FALSE(figures[0] == figures[1]) << "the step drew its frame";
    EXPECT_EQ(Fake().Sleeps.size(), sleepsWhenPaused) << "and did not sleep";
    EXPECT_EQ(StepsTaken(), 3);
}

TEST_F(SpringPauseTest, AStepRequestOutsideAPauseIsVoid) {
    Configure();
    spring->RequestStep();
    At(1500, [this] { spring->RequestStep(); });
    PauseAt(1600);
    At(1700, [this] { spring->RequestStop(); });
    spring->Run();
    EXPECT_EQ(StepsTaken(), 5) << "the pause came in the fifth frame's sleep and no step followed";
    EXPECT_EQ(Fake().Waits, 1u);
}

TEST_F(SpringPauseTest, WithNothingToComeAPausedRunWouldWaitForEver) {
    Configure();
    PauseAt(1100);
    EXPECT_THROW(spring->Run(), std::logic_error) << "the test double refuses to block";
}

} // namespace
