// Stopping a run and where the focus goes: every Stop once the running look has appeared ends the
// run, the keyboard focus follows the look (Stop during a run, Start afterwards), and an estimate
// that overflows does not keep a run from starting.

#include "WindowFixture.h"

#include <QApplication>
#include <QRadioButton>
#include <QWidget>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>

namespace {

class StopAndFocusTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        StartUp();
        Fake().Sleeps.clear();
    }

    static bool Running() { return !Form1->Panel2->Enabled(); }

    // A key stroke where the keyboard focus is, as a user types it.
    static void PressOnFocus(Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    }

    static std::size_t RunsStarted() {
        return static_cast<std::size_t>(std::count(Fake().Sleeps.begin(), Fake().Sleeps.end(), 1000u));
    }

    // Clicks Stop in the first message handling after the running look has appeared: the run's
    // own, before its one-second pause.
    static void ClickStopOnceRunning() {
        Post([] {
            if (Form1->Panel2->Enabled())
                ClickStopOnceRunning();
            else
                Click(*Form1->StopBtn);
        });
    }
};

TEST_F(StopAndFocusTest, AStopAsSoonAsTheRunningLookAppearsEndsTheRun) {
    Retype(Form1->DampEdt, "0"); // a run that only a stop request ends
    bool lost = false;
    After(60000, [&lost] {
        lost = true;
        Form1->Spring->SetTag(1);
    });
    ClickStopOnceRunning();
    Click(*Form1->StartBtn);

    EXPECT_FALSE(lost) << "the Stop was lost";
    const std::string first = "    0.00     0.00    30.00     0.00";
    EXPECT_EQ(Lines(Form1->Memo2), (std::vector<std::string>{"Time\tA\tV\tX", first, "*End* " + first}));
    EXPECT_EQ(Fake().Sleeps, std::vector<unsigned>{1000});
    ExpectIdleLook();
}

TEST_F(StopAndFocusTest, TheFocusGoesToStopForTheRunAndBackToStart) {
    struct Case {
        const char* name;
        bool byKeyboard; // Start with Space; else with the mouse
        bool rests;      // the run comes to rest; else Space on the focused control stops it
    };
    const Case cases[] = {
        {"started with the mouse, stopped with Space", false, false},
        {"started with Space, stopped with Space", true, false},
        {"started with the mouse, ends at rest", false, true},
    };
    // Where the focus is when the motion begins, after the pause.
    bool stopFocused = false, running = false;
    Form1->Spring->RunListeners().Add(TRunListener{[&](const TSpring&) {
                                                       running = Running();
                                                       stopFocused = Form1->StopBtn->Focused();
                                                   },
                                                   {},
                                                   {}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Retype(Form1->DampEdt, c.rests ? "0.5" : "0");
        Form1->V0Edt->SetFocus(); // anywhere but Start
        Fake().Sleeps.clear();
        stopFocused = running = false;
        const std::int64_t started = Fake().Now();
        if (!c.rests)
            After(3000, [] { Post([] { PressOnFocus(Qt::Key_Space); }); });
        After(600000, [] { Form1->Spring->SetTag(1); }); // only if the Space went elsewhere
        if (c.byKeyboard) {
            Form1->StartBtn->SetFocus();
            PressOnFocus(Qt::Key_Space);
        } else {
            Click(*Form1->StartBtn);
        }
        Application->ProcessMessages();

        EXPECT_TRUE(running);
        EXPECT_TRUE(stopFocused) << "during the run";
        EXPECT_LE(Fake().Now() - started, c.rests ? 60000 : 3125) << "Space on the focus stopped the run";
        EXPECT_EQ(RunsStarted(), 1u);
        EXPECT_TRUE(Form1->StartBtn->Focused()) << "after the run";
        ExpectIdleLook();
    }
}

TEST_F(StopAndFocusTest, AnEstimateThatOverflowsStillLetsTheRunStart) {
    // The dry run's growing step overflows for this accepted set; the scale falls back.
    const auto radios = Form1->TypeRgrp->Widget()->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    QTest::mouseClick(radios[0], Qt::LeftButton); // pull only
    ASSERT_EQ(Form1->TypeRgrp->ItemIndex(), 0);
    Retype(Form1->DampEdt, "1");
    Retype(Form1->MassEdt, "150");
    Retype(Form1->GravityEdt, "0.1");
    Retype(Form1->V0Edt, "-100");
    Fake().Dialogs.clear();
    Fake().Sleeps.clear();

    After(3000, [] { PostClick(*Form1->StopBtn); });
    Click(*Form1->StartBtn);
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{});
    EXPECT_EQ(RunsStarted(), 1u);
    const Extended amplitude = 100 * std::sqrt(150.0L / 5) + Form1->Spring->RestOffset;
    EXPECT_EQ(Form1->Spring->Scale, static_cast<Single>(501 * 0.4L / amplitude));
    const std::vector<std::string> lines = Lines(Form1->Memo2);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("*End* ", 0), 0u);
}

} // namespace
