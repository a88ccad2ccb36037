// The results list's insertions as a screen reader is told of them: at most one per interval, the
// rows of an interval joined into one insertion at the place of the first, and whatever is held
// told before any other change of the text.

#include "vcl/core/TextInsertThrottle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TInsert = TTextInsertThrottle::TInsert;

struct Arrival {
    long long at;
    int position;
    const char16_t* text;
    std::vector<TInsert> told;
};

TEST(TextInsertThrottle, TellsAtMostOncePerIntervalJoiningTheRowsBetween) {
    const Arrival arrivals[] = {
        {1000, 0, u"a\n", {{0, u"a\n"}}},       // the first is told at once
        {1100, 2, u"b\n", {}},                  // held
        {1200, 4, u"c\n", {}},                  // joined to what is held
        {1250, 6, u"d\n", {{2, u"b\nc\nd\n"}}}, // an interval after the last: told, joined
        {1499, 8, u"e\n", {}},                  // 249 ms later: held
        {1500, 1, u"x", {{8, u"e\n"}}},         // elsewhere: the held one first, this one held
        {1760, 2, u"y", {{1, u"xy"}}},          // joined, and due
    };
    TTextInsertThrottle throttle(250);
    for (const Arrival& arrival : arrivals) {
        SCOPED_TRACE(arrival.at);
        EXPECT_EQ(throttle.Inserted(arrival.at, arrival.position, arrival.text), arrival.told);
    }
    EXPECT_FALSE(throttle.Due().has_value());
    EXPECT_FALSE(throttle.Flush(2000).has_value());
}

TEST(TextInsertThrottle, HeldTextIsDueAnIntervalAfterTheLastToldAndFlushedBeforeOtherChanges) {
    TTextInsertThrottle throttle(250);
    ASSERT_EQ(throttle.Inserted(0, 0, u"a").size(), 1u);
    EXPECT_TRUE(throttle.Inserted(10, 1, u"b").empty());
    EXPECT_TRUE(throttle.Inserted(20, 2, u"c").empty());
    ASSERT_TRUE(throttle.Due().has_value());
    EXPECT_EQ(*throttle.Due(), 250);
    const auto held = throttle.Flush(30); // a removal comes: what is held is told first
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(*held, (TInsert{1, u"bc"}));
    EXPECT_FALSE(throttle.Due().has_value());
    EXPECT_TRUE(throttle.Inserted(100, 0, u"z").empty()) << "told at 30: the next waits until 280";
    EXPECT_EQ(*throttle.Due(), 280);
}

} // namespace
