// The pace of a run on the virtual clock: a frame's own work comes out of the sleep after it, a late
// frame sleeps nothing and the frames after it do not hurry, and after a pause, a single step or a
// modal dialog the next frame waits its whole delay. Where a frame takes no time, every sleep is the
// delay, as the other run tests check.

#include "tests/spring/SpringFixture.h"
#include "vcl/Dialogs.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

// The default figure at time increment 0.1 and 125 ms a frame: every one of the first steps is a
// drawn frame, the first ending 1000 + 125 ms into the run.
class SpringPacingTest : public SpringRunFixture {
protected:
    SpringPacingTest() {
        spring->RunListeners().Add(TRunListener{{},
                                                [this](const TRunStep& step) {
                                                    if (!step.Drawn)
                                                        return;
                                                    ++frames_;
                                                    if (auto in = during_.find(frames_); in != during_.end())
                                                        in->second();
                                                },
                                                {}});
        TSpringParameters p = StartUpParameters();
        p.Dt = 0.1f;
        Configure(p);
    }

    // Frame `frame` (counted from 1) takes `milliseconds` of work before its sleep.
    void Work(int frame, std::int64_t milliseconds) {
        during_[frame] = [milliseconds] { Fake().Advance(milliseconds); };
    }
    // `action` runs in the message handling after frame `frame`.
    void AfterFrame(int frame, std::function<void()> action) {
        during_[frame] = [action = std::move(action)] {
            QMetaObject::invokeMethod(QCoreApplication::instance(), action, Qt::QueuedConnection);
        };
    }

    // The sleeps of the first `frames` drawn frames of a run (the run's pause before them left out).
    std::vector<unsigned> FrameSleeps(std::size_t frames) {
        StopWhen([this, frames] { return Fake().Sleeps.size() > frames; });
        spring->Run();
        std::vector<unsigned> sleeps(Fake().Sleeps.begin() + 1, Fake().Sleeps.end());
        sleeps.resize(std::min(sleeps.size(), frames));
        return sleeps;
    }

    // Stops the run at the first message handling where `done` holds.
    void StopWhen(std::function<bool()> done) {
        spring->RunListeners().Add(TRunListener{{},
                                                [this, done = std::move(done)](const TRunStep&) {
                                                    if (done())
                                                        spring->SetTag(1);
                                                },
                                                {}});
    }

    // Queues `action` for the message handling after the sleep that passes `milliseconds`, or the
    // wait of a paused run that reaches it.
    void At(std::int64_t milliseconds, std::function<void()> action) {
        Fake().ScheduleAt(milliseconds, [action = std::move(action)] {
            QMetaObject::invokeMethod(QCoreApplication::instance(), action, Qt::QueuedConnection);
        });
    }

    int frames_ = 0;
    std::map<int, std::function<void()>> during_;
};

constexpr std::int64_t FirstFrameEnds = 1000 + 125;

TEST_F(SpringPacingTest, AFramesWorkComesOutOfItsSleep) {
    Work(2, 40);
    Work(3, 124);
    Work(4, 125);
    EXPECT_EQ(FrameSleeps(6), (std::vector<unsigned>{125, 85, 1, 0, 125, 125}));
}

TEST_F(SpringPacingTest, ALateFrameSleepsNothingAndTheNextDoNotHurry) {
    Work(2, 300);
    Work(3, 10);
    EXPECT_EQ(FrameSleeps(5), (std::vector<unsigned>{125, 0, 115, 125, 125}));
}

TEST_F(SpringPacingTest, AfterAPauseTheNextFrameWaitsItsWholeDelay) {
    At(FirstFrameEnds + 125, [this] { spring->SetPaused(true); });
    At(FirstFrameEnds + 125 + 5000, [this] { spring->SetPaused(false); });
    Work(3, 30);
    EXPECT_EQ(FrameSleeps(5), (std::vector<unsigned>{125, 125, 125, 125, 125}))
        << "the frame after the pause is not late, and its work is not taken out either";
}

TEST_F(SpringPacingTest, AfterSingleStepsTheNextFrameWaitsItsWholeDelay) {
    At(FirstFrameEnds, [this] { spring->SetPaused(true); });
    for (int step = 1; step <= 3; ++step)
        At(FirstFrameEnds + 1000 * step, [this] { spring->RequestStep(); });
    At(FirstFrameEnds + 4000, [this] { spring->SetPaused(false); });
    std::vector<std::int64_t> framesAt;
    spring->RunListeners().Add(TRunListener{{},
                                            [&](const TRunStep& step) {
                                                if (step.Drawn)
                                                    framesAt.push_back(Fake().Now());
                                            },
                                            {}});
    EXPECT_EQ(FrameSleeps(3), (std::vector<unsigned>{125, 125, 125})) << "the steps do not sleep";
    ASSERT_GE(framesAt.size(), 6u);
    EXPECT_EQ(framesAt[4], FirstFrameEnds + 4000) << "the first frame after the steps comes at the resume";
    EXPECT_EQ(framesAt[5], framesAt[4] + 125);
}

TEST_F(SpringPacingTest, AfterAMessageBoxTheNextFrameWaitsItsWholeDelay) {
    // Boxes shown in the message handling after frames 2, 4 and 6, open for as long as the user
    // reads them; the frames after them take 30 ms of work each.
    const std::map<int, std::int64_t> reading{{2, 0}, {4, 60}, {6, 9000}};
    std::vector<std::int64_t> open;
    for (const auto& [frame, milliseconds] : reading) {
        AfterFrame(frame, [] { ShowMessage("a box during the run"); });
        Work(frame + 1, 30);
        open.push_back(milliseconds);
    }
    std::size_t shown = 0;
    Fake().OnDialog = [&](const TDialog&) { Fake().Advance(open.at(shown++)); };
    EXPECT_EQ(FrameSleeps(8), (std::vector<unsigned>{125, 125, 125, 125, 125, 125, 125, 125}));
    EXPECT_EQ(Fake().Dialogs.size(), 3u);
}

} // namespace
