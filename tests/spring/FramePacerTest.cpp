// The frames' pace on a clock of plain numbers: each frame's sleep ends one delay after the last
// one was due, never below zero, and a late frame or an interruption starts the count again.

#include "spring/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One frame: the work it takes on the clock, and whether something held the run before it.
struct Frame {
    long long work;
    bool restart = false;
    bool dialog = false;
};

// The sleeps of a run of frames through one pacer, the clock moved only by work and sleeps.
std::vector<long long> Sleeps(long long delay, const std::vector<Frame>& frames) {
    TFramePacer pacer(delay);
    long long now = 5000; // any start
    unsigned dialogs = 7;
    std::vector<long long> sleeps;
    for (const Frame& frame : frames) {
        if (frame.restart)
            pacer.Restart();
        if (frame.dialog)
            ++dialogs;
        now += frame.work;
        const long long sleep = pacer.SleepAfterFrame(now, dialogs);
        sleeps.push_back(sleep);
        now += sleep;
    }
    return sleeps;
}

TEST(FramePacer, TakesTheFramesWorkOutOfItsSleep) {
    struct Case {
        const char* name;
        long long delay;
        std::vector<Frame> frames;
        std::vector<long long> sleeps;
    };
    const Case cases[] = {
        {"no work: every sleep is the delay", 12000, {{0}, {0}, {0}, {0}}, {12000, 12000, 12000, 12000}},
        {"the first frame waits its whole delay", 12000, {{400}, {400}, {350}}, {12000, 11600, 11650}},
        {"work of every size below the delay", 100, {{0}, {30}, {99}, {100}, {1}}, {100, 70, 1, 0, 99}},
        {"a late frame sleeps nothing and the next do not hurry",
         100,
         {{0}, {250}, {0}, {10}},
         {100, 0, 100, 90}},
        {"late by a hair", 100, {{0}, {101}, {0}}, {100, 0, 100}},
        {"a restart: the next frame waits its whole delay",
         100,
         {{0}, {40}, {40, true}, {40}},
         {100, 60, 100, 60}},
        {"a dialog shown: the same", 100, {{0}, {40}, {40, false, true}, {40}}, {100, 60, 100, 60}},
        {"a restart after a late frame", 100, {{0}, {300}, {20, true}, {0}}, {100, 0, 100, 100}},
        {"no delay: never a sleep", 0, {{0}, {5}, {0, true}}, {0, 0, 0}},
        {"a negative delay counts as none", -10, {{0}, {5}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sleeps(c.delay, c.frames), c.sleeps);
    }
}

// Over a long run of frames that each fit their delay, frame n ends exactly n delays after the
// first, whatever each one's work: the pace does not drift by the work.
TEST(FramePacer, FramesThatFitKeepTheDelaysPaceExactly) {
    const long long delay = 12000;
    std::vector<Frame> frames;
    for (int i = 0; i < 1000; ++i)
        frames.push_back({(i * 7919) % delay});
    const std::vector<long long> sleeps = Sleeps(delay, frames);
    long long elapsed = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        elapsed += frames[i].work + sleeps[i];
        ASSERT_GE(sleeps[i], 0);
        ASSERT_EQ(elapsed, frames.front().work + static_cast<long long>(i + 1) * delay) << "frame " << i;
    }
}

} // namespace
