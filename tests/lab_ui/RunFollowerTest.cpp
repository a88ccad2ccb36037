// How often the lab's windows follow a run: as often as the screen refreshes where a follow is
// cheap, seldom enough that dear follows take one fiftieth of the wall time, never less than ten
// times a second, and at every frame of a slow run. Follows cost virtual time here.

#include "lab/RunFollower.h"
#include "tests/window/WindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

TEST(FollowIntervalTest, BetweenTheScreensRefreshAndTenASecond) {
    struct Case {
        const char* name;
        long long cost; // µs
        double refresh;
        long long interval; // µs
    };
    const Case cases[] = {
        {"a cheap follow on a 60 Hz screen: every refresh", 0, 60, 16667},
        {"a cheap follow on a 144 Hz screen", 100, 144, 6944},
        {"a dear follow: fifty times its cost", 1000, 60, 50000},
        {"dearer still: ten a second at least", 3000, 60, 100000},
        {"a screen slower than ten a second: ten a second", 0, 5, 100000},
        {"a screen with no rate known: 60 Hz", 0, 0, 16667},
        {"a clock that went back counts as free", -500, 60, 16667},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FollowInterval(c.cost, c.refresh), c.interval);
    }
}

class RunFollowerTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        StartUp();
    }

    // The virtual times at which the follows of one run began, with each follow taking `costMs` and
    // the drawing after it `drawMs`.
    std::vector<std::int64_t> FollowTimes(const char* timeInc, Integer timeScale, std::int64_t costMs,
                                          std::int64_t drawMs, double refresh, std::int64_t stopAt) {
        std::vector<std::int64_t> times;
        TRunHistory history;
        TRunFollower follower(*Form1->Spring, history,
                              TRunFollowers{[] { return true; }, nullptr,
                                            [&times, costMs] {
                                                times.push_back(Fake().Now());
                                                Fake().Advance(costMs);
                                            },
                                            nullptr, [refresh] { return refresh; },
                                            [drawMs] { return drawMs * 1000; }});
        Form1->TimeIncEdt->SetFocus();
        Paste(Form1->TimeIncEdt, timeInc);
        Form1->V0Edt->SetFocus();
        Form1->TimeScaleGrp->SetItemIndex(timeScale);
        if (stopAt > 0)
            After(Fake().Now() + stopAt, [] { Form1->StopBtnClick(Form1->StopBtn); });
        Form1->StartBtnClick(Form1->StartBtn);
        return times;
    }
};

TEST_F(RunFollowerTest, FollowsAsOftenAsTheScreenAndTheirCostAllow) {
    struct Case {
        const char* name;
        const char* timeInc;
        Integer timeScale;
        std::int64_t costMs, drawMs;
        double refresh;
        std::int64_t shortest, longest; // between the starts of successive follows, ms
    };
    const Case cases[] = {
        {"fast frames, a cheap follow: the screen's rate", " 0.01", 3, 0, 0, 60, 17, 20},
        {"fast frames on a 120 Hz screen", " 0.01", 3, 0, 0, 120, 9, 12},
        {"fast frames, a dear follow: fifty times its cost apart", " 0.01", 3, 1, 0, 60, 50, 53},
        {"fast frames, a dear drawing after a cheap follow", " 0.01", 3, 0, 1, 60, 50, 53},
        {"fast frames, a very dear follow: ten a second", " 0.01", 0, 5, 0, 60, 100, 110},
        {"slow frames: every frame", " 1.00", 0, 0, 0, 60, 1000, 1000},
        {"ten frames a second, a very dear follow: every frame", " 0.10", 0, 5, 0, 60, 100, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::int64_t> times =
            FollowTimes(c.timeInc, c.timeScale, c.costMs, c.drawMs, c.refresh, 20000);
        ASSERT_GE(times.size(), 10u);
        std::vector<std::int64_t> gaps;
        for (std::size_t i = 2; i < times.size(); ++i) // from the first frame's follow on
            gaps.push_back(times[i] - times[i - 1]);
        EXPECT_GE(*std::min_element(gaps.begin(), gaps.end()), c.shortest);
        EXPECT_LE(*std::max_element(gaps.begin(), gaps.end()), c.longest);
    }
}

} // namespace
