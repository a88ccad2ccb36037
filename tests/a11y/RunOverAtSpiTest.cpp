// A run at Real time with a row per frame, on the real clock, while a client of the accessibility
// bus walks the results list and presses Pause over the bus: the walk is answered during the run's
// sleeps, the press waits for the run's next message handling as a click does, and the run's
// table and record are those of the same run without the client. The frames' wall times of both
// runs are printed side by side (a measurement, not a check).

#include "lab/PausedState.h"
#include "tests/a11y/AtSpiClient.h"
#include "tests/lab_ui/LabFixture.h"
#include "vcl/Services.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <time.h>

namespace {

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

long long NowMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// What one run left behind, and when its steps came.
struct RunSeen {
    std::vector<std::string> table;
    std::vector<TRunEntry> record;
    std::vector<long long> frameAt; // µs, monotonic, each drawn frame's step
    std::vector<long long> stepAt;  // µs, every step
    long long pausedAt = -1;        // when the run was first seen paused
    double cpuSeconds = 0;          // the thread's processor time over the whole run
    std::size_t stepsBeforePause = 0;
};

class RunOverAtSpiTest : public LabTest {
protected:
    void SetUp() override {
        LabTest::SetUp();
        // A short lively run: period 1.4 s, some 5 s of frames of 0.1 s.
        Paste(Form1->SpringEdt, "20");
        Paste(Form1->MassEdt, "1");
        Paste(Form1->DampEdt, "0.2");
        Paste(Form1->V0Edt, "10");
        Paste(Form1->TimeIncEdt, "0.1");
        Form1->TimeIncEdtExit(Form1->TimeIncEdt); // taken when the field is left
        Form1->TimeScaleGrp->SetItemIndex(0);     // Real time
        Form1->Displaybox->SetChecked(true);
        Form1->Spring->RunListeners().Add({nullptr,
                                           [this](const TRunStep& step) {
                                               if (seen_ == nullptr)
                                                   return;
                                               seen_->stepAt.push_back(NowMicroseconds());
                                               if (step.Drawn)
                                                   seen_->frameAt.push_back(seen_->stepAt.back());
                                           },
                                           nullptr});
        SetServices(nullptr); // the real clock and the thread's real sleep
    }
    void TearDown() override {
        SetServices(&Fake());
        LabTest::TearDown();
    }

    // One run from Start to its end; a pause met on the way is seen and resumed.
    RunSeen Run() {
        RunSeen seen;
        seen_ = &seen;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [this, &seen] {
            if (!lab->Paused().Paused() || seen.pausedAt >= 0)
                return;
            seen.pausedAt = NowMicroseconds();
            seen.stepsBeforePause = seen.stepAt.size();
            lab->Menu().Pause->trigger(); // resume
        });
        watch.start(5);
        const double cpuFrom = ThreadCpuSeconds();
        Form1->StartBtnClick(Form1->StartBtn);
        seen.cpuSeconds = ThreadCpuSeconds() - cpuFrom;
        watch.stop();
        seen_ = nullptr;
        seen.table = Lines(Form1->Memo2);
        const TRunRecord& record = lab->History().Current();
        for (std::size_t i = 0; i < record.Count(); ++i)
            seen.record.push_back(record[i]);
        return seen;
    }

    RunSeen* seen_ = nullptr;
};

bool SameEntries(const std::vector<TRunEntry>& a, const std::vector<TRunEntry>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TRunEntry& x, const TRunEntry& y) {
        return x.Time == y.Time && x.Pos == y.Pos && x.Vel == y.Vel && x.Accel == y.Accel &&
               x.Drawn == y.Drawn && x.Lost == y.Lost;
    });
}

struct FrameDifference {
    std::size_t frames = 0;
    double meanMs = 0;
    double largestMs = 0;
};

// Frame by frame, the wall time of `run` less that of `reference`; a frame that a pause held is
// left out.
FrameDifference Compare(const RunSeen& run, const RunSeen& reference) {
    FrameDifference result;
    double sum = 0;
    for (std::size_t i = 1; i < reference.frameAt.size() && i < run.frameAt.size(); ++i) {
        if (run.frameAt[i - 1] <= run.pausedAt && run.pausedAt <= run.frameAt[i])
            continue;
        const double difference = static_cast<double>((run.frameAt[i] - run.frameAt[i - 1]) -
                                                      (reference.frameAt[i] - reference.frameAt[i - 1])) /
                                  1000;
        result.largestMs = std::max(result.largestMs, std::abs(difference));
        sum += difference;
        ++result.frames;
    }
    result.meanMs = result.frames > 0 ? sum / static_cast<double>(result.frames) : 0;
    return result;
}

TEST_F(RunOverAtSpiTest, TheBusIsAnsweredDuringTheSleepsAndAPressWaitsForTheNextStep) {
    TAtSpiClient client;
    ASSERT_TRUE(client.Ready()) << client.Error().toStdString();
    const RunSeen quiet = Run();
    ASSERT_GT(quiet.frameAt.size(), 30u);
    ASSERT_FALSE(quiet.table.empty());

    // The walk comes 2 s into the run: past the one-second pause, in the animation.
    client.Events(); // those of the quiet run
    client.Tell(QStringLiteral("during_run ") + QString::fromStdString(quiet.table.front()) +
                QStringLiteral("\t2.0"));
    const RunSeen asked = Run();
    const QJsonObject answer = client.Answer();
    ASSERT_TRUE(client.Ready()) << client.Error().toStdString();
    ASSERT_FALSE(answer.contains(QStringLiteral("error")))
        << answer[QStringLiteral("error")].toString().toStdString();

    const double walk = answer[QStringLiteral("walk_s")].toDouble();
    // The same walk with the application idle, waiting for the client's answer.
    const QJsonObject idle =
        client.Ask(QStringLiteral("walk ") + QString::fromStdString(quiet.table.front()));
    const double idleWalk = idle[QStringLiteral("walk_s")].toDouble();
    const QJsonArray events = client.Events();
    const auto pressTo = static_cast<long long>(answer[QStringLiteral("press_to")].toDouble() * 1e6);
    const auto pressFrom = static_cast<long long>(answer[QStringLiteral("press_from")].toDouble() * 1e6);
    EXPECT_GT(answer[QStringLiteral("walked_text")].toInt(), 0);
    EXPECT_TRUE(answer[QStringLiteral("pressed")].toBool());
    std::printf("walk of the results list during the run: %.1f ms (%d objects, %d characters), idle "
                "after it %.1f ms; press answered in %.1f ms; finding both objects took %.1f ms\n",
                walk * 1000, answer[QStringLiteral("walked")].toInt(),
                answer[QStringLiteral("walked_text")].toInt(), idleWalk * 1000,
                static_cast<double>(pressTo - pressFrom) / 1000,
                answer[QStringLiteral("found_s")].toDouble() * 1000);
    EXPECT_LT(walk, 1.0) << "the results list walked during the run";
    ASSERT_LT(pressTo, asked.frameAt.back()) << "the press came after the animation";

    // The press paused the run at its next message handling: at most the step going on then.
    ASSERT_GE(asked.pausedAt, 0) << "the run never paused";
    const auto stepsAfterPress = static_cast<std::size_t>(
        std::count_if(asked.stepAt.begin(), asked.stepAt.begin() + static_cast<long>(asked.stepsBeforePause),
                      [pressFrom](long long at) { return at > pressFrom; }));
    EXPECT_LE(stepsAfterPress, 1u);

    // The list's rows reached the bus joined, a few at a time.
    int inserts = 0;
    for (const QJsonValue& event : events)
        inserts += event[QStringLiteral("path")] == idle[QStringLiteral("path")] &&
                   event[QStringLiteral("type")].toString() == QLatin1String("object:text-changed:insert");
    const double seconds = static_cast<double>(asked.stepAt.back() - asked.stepAt.front()) / 1e6;
    EXPECT_GE(inserts, 1);
    EXPECT_LE(inserts, static_cast<int>(seconds / 0.25) + 2) << "over " << seconds << " s";

    // The same run, row for row and step for step.
    EXPECT_EQ(asked.table, quiet.table);
    EXPECT_TRUE(SameEntries(asked.record, quiet.record));

    // The frames' wall times side by side, the frame held by the pause left out; beside them, the
    // same for a third run without the client, which tells how much frames differ anyway.
    ASSERT_EQ(asked.frameAt.size(), quiet.frameAt.size());
    const RunSeen again = Run();
    ASSERT_EQ(again.frameAt.size(), quiet.frameAt.size());
    const FrameDifference withWalk = Compare(asked, quiet);
    const FrameDifference withoutWalk = Compare(again, quiet);
    std::printf("%zu step(s) after the press; %zu rows told in %d insertions\n"
                "frame wall time over %zu frames, with the walk against without: mean difference %+.3f ms, "
                "largest %.3f ms; two runs without: mean %+.3f ms, largest %.3f ms\n"
                "processor time of the run: %.3f s without the walk (%.1f s wall), %.3f s with it\n",
                stepsAfterPress, asked.table.size(), inserts, withWalk.frames, withWalk.meanMs,
                withWalk.largestMs, withoutWalk.meanMs, withoutWalk.largestMs, quiet.cpuSeconds,
                static_cast<double>(quiet.stepAt.back() - quiet.stepAt.front()) / 1e6, asked.cpuSeconds);
    RecordProperty("walk_ms", std::to_string(walk * 1000));
    RecordProperty("frame_difference_largest_ms", std::to_string(withWalk.largestMs));
}

} // namespace
