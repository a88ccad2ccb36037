/*
 * Checks the one-line texts that name a run by its parameters. RunCaption lists them all,
 * RunDifference gives only those in which one run differs from another, and RunParametersAgainst
 * joins the two by putting the differing ones first. All three keep the same parameter order, and
 * X0 counts only for a constrained start.
 */
#include "lab/core/RunCaption.h"
#include "tests/lab/Stepper.h"

#include <gtest/gtest.h>

namespace {

using labtest::StartUp;

TEST(RunCaption, NamesEveryParameterInTheFewestDigitsThatReadBack) {
    TSpringParameters displaced = StartUp(0.01f);
    // Without this flag the caption would say "from rest" and leave X0 out.
    displaced.Constrained = true;
    displaced.X0 = -12.5f;
    displaced.SpringType = PullOnly;
    struct Case {
        const char* name;
        TSpringParameters run;
        const char* caption;
    };
    const Case cases[] = {
        {"the start-up values", StartUp(),
         "k 5, m 15, damping 0.05, g 9.81, V0 30, from rest, Push/Pull, Δt 0.1"},
        {"displaced, pull only", displaced,
         "k 5, m 15, damping 0.05, g 9.81, V0 30, X0 -12.5, Pull only, Δt 0.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunCaption(c.run), c.caption);
    }
}

TEST(RunCaption, ThePreviousRunIsNamedByWhatSetsItApart) {
    const TSpringParameters run = StartUp(0.01f);
    struct Case {
        const char* name;
        void (*change)(TSpringParameters&);
        const char* difference;
    };
    // Each change is made to a copy of the run at 0.01. X0 = 3 makes no difference because that
    // start is not constrained, whereas constraining it brings out the unchanged X0 of 100.
    const Case cases[] = {
        {"nothing", [](TSpringParameters&) {}, "the same parameters"},
        {"the time increment", [](TSpringParameters& p) { p.Dt = 0.1f; }, "Δt 0.1"},
        {"two of them, in the caption's order",
         [](TSpringParameters& p) {
             p.Dt = 1;
             p.SpringK = 8;
         },
         "k 8, Δt 1"},
        {"a displaced start", [](TSpringParameters& p) { p.Constrained = true; }, "X0 100"},
        {"a displacement that is not used", [](TSpringParameters& p) { p.X0 = 3; }, "the same parameters"},
        {"the spring type", [](TSpringParameters& p) { p.SpringType = PullOnly; }, "Pull only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSpringParameters other = run;
        c.change(other);
        // The order of the arguments matters: the values shown are those of the first run, so the
        // time increment case gives 0.1 and not 0.01.
        EXPECT_EQ(RunDifference(other, run), c.difference);
    }
}

TEST(RunCaption, ARunsRowShowsWhatDiffersFromTheRunBeforeFirst) {
    const TSpringParameters before = StartUp(1.0f);
    TSpringParameters dt = before;
    dt.Dt = 0.1f;
    EXPECT_EQ(RunParametersAgainst(dt, before),
              "Δt 0.1; k 5, m 15, damping 0.05, g 9.81, V0 30, from rest, Push/Pull");
    TSpringParameters two = before;
    // Mass is changed before the stiffness, yet k comes first in the text: both halves, before and
    // after the semicolon, follow the caption's order.
    two.Mass = 30;
    two.SpringK = 8;
    EXPECT_EQ(RunParametersAgainst(two, before),
              "k 8, m 30; damping 0.05, g 9.81, V0 30, from rest, Push/Pull, Δt 1");
    // With no difference there is no first half, so the semicolon goes too and the plain caption
    // remains.
    EXPECT_EQ(RunParametersAgainst(before, before), RunCaption(before)) << "nothing differs";
}

} // namespace
