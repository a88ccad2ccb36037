// The services' microsecond clock and sleep: a double that keeps milliseconds gets them by
// default, whole milliseconds rounded up; the real ones follow the thread's steady clock.

#include "tests/support/FakeServices.h"
#include "vcl/Services.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ServicesClock, ADoubleOfMillisecondsSleepsWholeOnesRoundedUp) {
    struct Case {
        const char* name;
        long long microseconds;
        unsigned milliseconds;
    };
    const Case cases[] = {
        {"whole", 125000, 125}, {"a part rounds up", 1500, 2}, {"one microsecond", 1, 1},
        {"none", 0, 0},         {"below none", -7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fake().Sleeps.clear();
        SleepMicroseconds(c.microseconds);
        EXPECT_EQ(Fake().Sleeps, std::vector<unsigned>{c.milliseconds});
    }
}

TEST(ServicesClock, ADoubleOfMillisecondsCountsTheMicrosecondsOfItsClock) {
    EXPECT_EQ(ClockMicroseconds(), Fake().Now() * 1000);
    Fake().Sleep(40);
    Fake().Advance(3);
    EXPECT_EQ(Fake().Now(), 43);
    EXPECT_EQ(ClockMicroseconds(), 43000);
}

// The real clock is what this checks: a sleep of 2 ms on it lasts at least that long.
TEST(ServicesClock, TheRealSleepLastsItsMicrosecondsOnTheRealClock) {
    SetServices(nullptr);
    const long long start = ClockMicroseconds();
    SleepMicroseconds(2000);
    const long long end = ClockMicroseconds();
    EXPECT_GE(end - start, 2000);
    EXPECT_GE(ClockMicroseconds(), end);
    SetServices(&Fake());
}

} // namespace
