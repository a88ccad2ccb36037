// Run control: Start with its frequency and period, the running and the idle look, Stop, closing
// mid-run, errors that end a run, a quick second Start, the radio groups and the time base.

#include "WindowFixture.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <algorithm>

namespace {

class RunControlTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        StartUp();
    }

    // Clicks one item of a radio group with the mouse.
    static void ClickItem(TRadioGroup* group, int index) {
        const auto radios = group->Widget()->findChildren<QRadioButton*>();
        ASSERT_LT(index, radios.size());
        QTest::mouseClick(radios[index], Qt::LeftButton);
    }

    // Leaves the time-increment field with the given text, as the user does by moving on.
    static void LeaveTimeInc(const std::string& text) {
        Form1->TimeIncEdt->SetFocus();
        Paste(Form1->TimeIncEdt, text);
        Form1->V0Edt->SetFocus();
    }

    static std::size_t RunsStarted() {
        return static_cast<std::size_t>(std::count(Fake().Sleeps.begin(), Fake().Sleeps.end(), 1000u));
    }

    static bool EndsWithEndRow(TMemo* memo) {
        const std::vector<std::string> lines = Lines(memo);
        return !lines.empty() && lines.back().rfind("*End* ", 0) == 0;
    }
};

TEST_F(RunControlTest, StartShowsFrequencyAndPeriodRunsAndReturnsToIdle) {
    struct Case {
        char separator;
        std::vector<std::string> memo3;
    };
    const Case cases[] = {
        {'.', {"Osc. Freg:   0.09 Hz", "Period:  10.9 sec.c"}},
        {',', {"Osc. Freg:   0,09 Hz", "Period:  10,9 sec.c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("separator ") + c.separator);
        Application->Reset();
        StartUp(c.separator);
        Fake().Sleeps.clear();
        const std::int64_t clicked = Fake().Now();

        struct Look {
            TCursor cursor;
            bool panelEnabled;
            bool stopCovered;
        };
        Look during{}, afterStop{};
        After(3000, [&] {
            during = {Form1->Cursor(), Form1->Panel2->Enabled(), StopCovered()};
            PostClick(*Form1->StopBtn);
            Post([&] { afterStop = {Form1->Cursor(), Form1->Panel2->Enabled(), StopCovered()}; });
        });
        Click(*Form1->StartBtn);

        EXPECT_EQ(Lines(Form1->Memo3), c.memo3);
        EXPECT_EQ(during.cursor, crHourGlass);
        EXPECT_FALSE(during.panelEnabled);
        EXPECT_FALSE(during.stopCovered) << "Stop is visible and clickable during the run";
        // Stop gives the panel back at once; the cursor follows when the run has returned.
        EXPECT_EQ(afterStop.cursor, crHourGlass);
        EXPECT_TRUE(afterStop.panelEnabled);
        EXPECT_TRUE(afterStop.stopCovered);

        EXPECT_EQ(Lines(Form1->Memo2).front(), "Time\tA\tV\tX");
        EXPECT_TRUE(EndsWithEndRow(Form1->Memo2));
        ASSERT_FALSE(Fake().Sleeps.empty());
        EXPECT_EQ(Fake().Sleeps.front(), 1000u);
        EXPECT_EQ(Fake().Sleeps.back(), 125u);
        EXPECT_LE(Fake().Now() - clicked, 3125);
        ExpectIdleLook();
        EXPECT_TRUE(Fake().Dialogs.empty());
    }
}

TEST_F(RunControlTest, RejectedOrUnreadableFieldsChangeNothingElse) {
    // A first run leaves its lines in Memo3; a Start that fails must keep them.
    After(2000, [] { PostClick(*Form1->StopBtn); });
    Click(*Form1->StartBtn);
    const std::vector<std::string> memo3 = Lines(Form1->Memo3);
    const std::vector<std::string> memo2 = Lines(Form1->Memo2);
    ASSERT_EQ(memo3.size(), 2u);

    struct Case {
        const char* name;
        std::vector<std::pair<TEdit*, std::string>> typed;
        std::string message;
    };
    const Case cases[] = {
        {"mass 0", {{Form1->MassEdt, "0"}}, "Mass and Spring constant should be positive."},
        {"lone minus in damping and mass: the damping field is reported",
         {{Form1->MassEdt, "-"}, {Form1->DampEdt, "-"}},
         "'-' is not a valid floating point value."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [edit, text] : c.typed)
            Retype(edit, text);
        Fake().Dialogs.clear();
        Fake().Sleeps.clear();
        Click(*Form1->StartBtn);
        EXPECT_EQ(DialogTexts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(Fake().Sleeps.empty()) << "no run";
        EXPECT_EQ(Lines(Form1->Memo3), memo3);
        EXPECT_EQ(Lines(Form1->Memo2), memo2);
        ExpectIdleLook();
        Retype(Form1->MassEdt, "15");
        Retype(Form1->DampEdt, "0.05");
    }
}

TEST_F(RunControlTest, StopEndsARunThatWouldNeverRest) {
    Retype(Form1->DampEdt, "0");
    bool usableAtOnce = false;
    After(5000, [&] {
        PostClick(*Form1->StopBtn);
        Post([&] { usableAtOnce = Form1->Panel2->Enabled() && StopCovered(); });
    });
    After(60000, [] { Form1->Spring->SetTag(1); }); // only if Stop were lost
    Click(*Form1->StartBtn);
    EXPECT_TRUE(usableAtOnce);
    EXPECT_TRUE(EndsWithEndRow(Form1->Memo2));
    EXPECT_LE(Fake().Now(), 5125);
    EXPECT_EQ(Form1->Spring->Tag(), 1);
    ExpectIdleLook();
}

TEST_F(RunControlTest, ClosingMidRunEndsTheProgramAfterTheEndRow) {
    struct Case {
        const char* name;
        std::int64_t closeAt; // virtual ms after the click; -1: queued right behind the click
        std::size_t lines;    // in Memo2 at the end, 0: any
    };
    const Case cases[] = {
        {"during the run", 4000, 0},
        {"in the setup's message handling, before the run", -1, 3},
    };
    bool lost = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application->Reset();
        StartUp();
        Fake().Sleeps.clear();
        Retype(Form1->DampEdt, "0"); // a run that only a stop request ends
        auto close = [] { Post([] { Form1->Widget()->close(); }); };
        After(60000, [&lost] {
            lost = true;
            Form1->Spring->SetTag(1);
            Application->Terminate();
        });

        // The click comes from the message loop; a close request queued while it is handled
        // waits for the message handling at the end of the setup.
        QTimer::singleShot(0, [&] {
            if (c.closeAt < 0)
                close();
            Click(*Form1->StartBtn);
        });
        if (c.closeAt >= 0)
            After(c.closeAt, close);
        Application->Run(); // returns when the program would end

        EXPECT_FALSE(lost) << "the close request was lost";
        EXPECT_TRUE(Application->Terminated());
        EXPECT_TRUE(EndsWithEndRow(Form1->Memo2));
        if (c.lines != 0) {
            EXPECT_EQ(Lines(Form1->Memo2).size(), c.lines);
        }
        EXPECT_EQ(RunsStarted(), 1u);
    }
}

TEST_F(RunControlTest, AnErrorThatEndsARunLeavesTheIdleLookBeforeTheErrorBox) {
    // A step far too large for the spring: the second step overflows a Single. The field is
    // written without being left, so its check does not run.
    Form1->V0Edt->SetFocus();
    Paste(Form1->TimeIncEdt, "1e18");
    struct Look {
        TCursor cursor;
        bool panelEnabled;
        bool stopCovered;
    } atErrorBox{crHourGlass, false, false};
    Fake().OnDialog = [&](const TDialog&) {
        atErrorBox = {Form1->Cursor(), Form1->Panel2->Enabled(), StopCovered()};
    };
    Click(*Form1->StartBtn);

    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"Floating point overflow."});
    EXPECT_EQ(Fake().Dialogs.front().Icon, TDialogIcon::Error);
    EXPECT_EQ(RunsStarted(), 1u);
    EXPECT_FALSE(EndsWithEndRow(Form1->Memo2)) << "the run ended by the error";
    EXPECT_EQ(atErrorBox.cursor, crDefault);
    EXPECT_TRUE(atErrorBox.panelEnabled);
    EXPECT_TRUE(atErrorBox.stopCovered);
    ExpectIdleLook();

    // The window is usable again: a good run starts and stops.
    Fake().OnDialog = nullptr;
    LeaveTimeInc("1");
    Fake().Dialogs.clear();
    After(3000, [] { PostClick(*Form1->StopBtn); });
    Click(*Form1->StartBtn);
    EXPECT_TRUE(Fake().Dialogs.empty());
    EXPECT_TRUE(EndsWithEndRow(Form1->Memo2));
    EXPECT_EQ(RunsStarted(), 2u);
}

TEST_F(RunControlTest, AQuickSecondStartStartsNoNestedRun) {
    // The second click waits in the queue and is handled in the message handling at the end of
    // the setup, before the first click has taken the running look.
    After(3000, [] { PostClick(*Form1->StopBtn); });
    After(20000, [] { PostClick(*Form1->StopBtn); });
    PostClick(*Form1->StartBtn);
    Click(*Form1->StartBtn);
    Application->ProcessMessages();
    EXPECT_EQ(RunsStarted(), 1u);
    EXPECT_LE(Fake().Now(), 3125);
    EXPECT_TRUE(EndsWithEndRow(Form1->Memo2));
    ExpectIdleLook();

    // Afterwards Start works as before.
    After(3000, [] { PostClick(*Form1->StopBtn); });
    Click(*Form1->StartBtn);
    EXPECT_EQ(RunsStarted(), 2u);
}

TEST_F(RunControlTest, FrameDelayIsTruncatedAndReachesTheSpringAtTheNextSetup) {
    struct Case {
        const char* timeInc;
        int scale;
        Integer delay;
    };
    const Case cases[] = {
        {"0.01", 0, 9}, // the Single nearest 0.01 lies just below it
        {"0.7", 0, 699}, {"0.1", 3, 12}, {"0.1", 1, 50}, {"1", 0, 1000}, {"1", 3, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.timeInc) + " at item " + std::to_string(c.scale));
        LeaveTimeInc(c.timeInc);
        ClickItem(Form1->TimeScaleGrp, c.scale);
        ASSERT_EQ(Form1->TimeScaleGrp->ItemIndex(), c.scale);
        EXPECT_TRUE(Form1->SetupSpring());
        EXPECT_EQ(FrameDelay, c.delay);
        EXPECT_EQ(Form1->Spring->Delay, c.delay);
    }
    EXPECT_TRUE(Fake().Dialogs.empty());

    // The time scale alone changes the frame delay, not yet the spring's.
    ClickItem(Form1->TimeScaleGrp, 0);
    EXPECT_EQ(Form1->TimeScale, 1.0f);
    EXPECT_EQ(FrameDelay, 1000);
    EXPECT_EQ(Form1->Spring->Delay, 125);
}

TEST_F(RunControlTest, TheTimeScaleItems) {
    const Single scales[] = {1.0f, 0.5f, 0.25f, 0.125f};
    for (int i : {0, 1, 2, 3}) {
        ClickItem(Form1->TimeScaleGrp, i);
        EXPECT_EQ(Form1->TimeScale, scales[i]) << i;
    }
}

TEST_F(RunControlTest, TheTimeIncrementIsCheckedWhenTheFieldIsLeft) {
    const std::string message = "Time increment per calc loop must be between 0.01 and 1.0";
    struct Case {
        const char* typed;
        const char* shown; // the field's text afterwards
        Single timeInc;
        bool refused;
    };
    // In order: a refused entry brings back the value before it.
    const Case cases[] = {
        {"0.125", " 0.12", 0.12f, false}, // halves to even
        {"0.009", " 0.12", 0.12f, true},  // the Single of 0.009 lies below 0.009
        {"0.375", " 0.38", 0.38f, false},  {"0", " 0.38", 0.38f, true},
        {"0.0091", " 0.01", 0.01f, false}, {"-0.5", " 0.01", 0.01f, true},
        {"0.015", " 0.01", 0.01f, false},  {"1.004", " 0.01", 0.01f, true},
        {"0.999", " 1.00", 1.0f, false},   {"1", " 1.00", 1.0f, false},
        {"abc", " 1.00", 1.0f, true}, // not a number
        {"-", " 1.00", 1.0f, true},        {" 0.50", " 0.50", 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Fake().Dialogs.clear();
        LeaveTimeInc(c.typed);
        EXPECT_EQ(Form1->TimeIncEdt->Text(), c.shown);
        EXPECT_EQ(Form1->TimeInc, c.timeInc);
        EXPECT_EQ(DialogTexts(), c.refused ? std::vector<std::string>{message} : std::vector<std::string>{});
        if (c.refused) {
            EXPECT_EQ(Fake().Dialogs.front().Icon, TDialogIcon::None);
        }
    }
    // The spring's step comes from the field's text, leading blank and all.
    EXPECT_TRUE(Form1->SetupSpring());
    EXPECT_EQ(Form1->Spring->Dt, 0.5f);
}

TEST_F(RunControlTest, ATimeIncrementBeyondTheSingleRangeIsAnOverflowAndChangesNothing) {
    LeaveTimeInc("1e39");
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"Floating point overflow."});
    EXPECT_EQ(Form1->TimeInc, 1.0f);
    EXPECT_EQ(Form1->TimeIncEdt->Text(), "1e39");
}

// Qt moves the focus on the mouse press. When leaving the field shows its message, the click on
// Start is dropped: no run now, none later, no button left pressed, and the focus is on Start.
TEST_F(RunControlTest, AClickThatLeavesABadTimeIncrementIsDropped) {
    Form1->TimeIncEdt->SetFocus();
    Paste(Form1->TimeIncEdt, "5");
    Click(*Form1->StartBtn);
    Application->ProcessMessages();

    EXPECT_EQ(DialogTexts(),
              std::vector<std::string>{"Time increment per calc loop must be between 0.01 and 1.0"});
    EXPECT_EQ(Form1->TimeIncEdt->Text(), " 1.00");
    EXPECT_EQ(RunsStarted(), 0u);
    EXPECT_TRUE(Lines(Form1->Memo3).empty());
    EXPECT_TRUE(Form1->StartBtn->Focused());
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(Form1->StartBtn->Widget())->isDown());

    // The next click is an ordinary one.
    After(3000, [] { PostClick(*Form1->StopBtn); });
    Click(*Form1->StartBtn);
    EXPECT_EQ(RunsStarted(), 1u);
}

TEST_F(RunControlTest, WeightPositionAndSpringType) {
    TSpring& spring = *Form1->Spring;
    ClickItem(Form1->ConstraintRgrp, 1);
    EXPECT_TRUE(spring.Constrained);
    EXPECT_EQ(spring.Pos, 129.43f); // displaced by X0 = 100 from rest
    EXPECT_TRUE(WeightDrawn());

    // A rejected set still leaves the new weight position.
    ClickItem(Form1->ConstraintRgrp, 0);
    Retype(Form1->MassEdt, "0");
    Fake().Dialogs.clear();
    ClickItem(Form1->ConstraintRgrp, 1);
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"Mass and Spring constant should be positive."});
    EXPECT_TRUE(spring.Constrained);

    // The spring type is stored and nothing is redrawn.
    const std::vector<TPoint> figure = spring.CoilPoints;
    const Single pos = spring.Pos;
    ClickItem(Form1->TypeRgrp, 0);
    EXPECT_EQ(spring.SpringType, 0);
    EXPECT_EQ(spring.CoilPoints, figure);
    EXPECT_EQ(spring.Pos, pos);
    ClickItem(Form1->TypeRgrp, 1);
    EXPECT_EQ(spring.SpringType, 1);
}

} // namespace
