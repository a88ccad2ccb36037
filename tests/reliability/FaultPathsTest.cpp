// Every arithmetic fault the program can meet: each ends what it interrupted with exactly one
// error box, leaves the fields as they were meant to stay, and afterwards a Start with good
// values runs and draws as if nothing had happened.

#include "ReliabilityFixture.h"

#include <cfloat>
#include <functional>

namespace {

class FaultPathsTest : public ReliabilityTest {
protected:
    // The standard error box: the application's title, the error icon, one OK button.
    static void ExpectOneErrorBox(const std::string& text) {
        ASSERT_EQ(DialogTexts(), std::vector<std::string>{text});
        const TDialog& box = Fake().Dialogs.front();
        EXPECT_EQ(box.Caption, Application->Title());
        EXPECT_EQ(box.Icon, TDialogIcon::Error);
        EXPECT_EQ(box.Buttons, std::vector<std::string>{"OK"});
    }

    // After the fault: good values, Start, a Stop four seconds into the run.
    static void ExpectAGoodRunAfterwards() {
        GoodValues();
        Fake().Dialogs.clear();
        StartAndStop(3000);
        EXPECT_EQ(DialogTexts(), std::vector<std::string>{});
        EXPECT_EQ(Lines(Form1->Memo3),
                  (std::vector<std::string>{"Osc. Freg:   0.09 Hz", "Period:  10.9 sec.c"}));
        ASSERT_GE(Lines(Form1->Memo2).size(), 4u);
        EXPECT_EQ(Lines(Form1->Memo2)[0], "Time\tA\tV\tX");
        EXPECT_TRUE(EndsWithEndRow());
        EXPECT_TRUE(WeightDrawn());
        ExpectIdleLook();
    }

    static bool RunStarted() {
        for (unsigned sleep : Fake().Sleeps)
            if (sleep == 1000)
                return true;
        return false;
    }
};

TEST_F(FaultPathsTest, ARestOffsetBeyondTheSingleRangeEndsTheSetup) {
    // Displaced start: the field edits do not redraw, so the overflow first happens in the setup.
    Form1->ConstraintRgrp->SetItemIndex(1);
    Paste(Form1->SpringEdt, "1");
    Paste(Form1->MassEdt, "10");
    Paste(Form1->GravityEdt, "3e38");
    ASSERT_EQ(DialogTexts(), std::vector<std::string>{});
    const std::vector<TColor> figure = SpringPixels();
    const Single scale = Form1->Spring->Scale;
    const std::vector<std::string> memo3 = Lines(Form1->Memo3);
    Fake().Sleeps.clear();

    Click(*Form1->StartBtn);
    ExpectOneErrorBox("Floating point overflow.");
    EXPECT_EQ(Form1->Spring->Gravity, 3e38f) << "stored before the fault";
    EXPECT_EQ(Form1->Spring->Scale, scale);
    EXPECT_EQ(SpringPixels(), figure) << "nothing is drawn";
    EXPECT_EQ(Lines(Form1->Memo3), memo3);
    EXPECT_FALSE(RunStarted());
    ExpectIdleLook();

    ExpectAGoodRunAfterwards();
}

TEST_F(FaultPathsTest, AnOverflowInTheRunEndsItWithoutTheEndRow) {
    // The first step throws the weight 30 units down; the spring's answer no longer fits a Single.
    Paste(Form1->SpringEdt, "1e30");
    Paste(Form1->MassEdt, "1");
    ASSERT_EQ(DialogTexts(), std::vector<std::string>{});

    Click(*Form1->StartBtn);
    ExpectOneErrorBox("Floating point overflow.");
    EXPECT_TRUE(RunStarted());
    const std::vector<std::string> lines = Lines(Form1->Memo2);
    ASSERT_EQ(lines.size(), 3u) << "header, first row, the row of the first step";
    EXPECT_EQ(lines[0], "Time\tA\tV\tX");
    EXPECT_FALSE(EndsWithEndRow());
    ExpectIdleLook();

    ExpectAGoodRunAfterwards();
}

TEST_F(FaultPathsTest, ANumberBeyondTheSingleRangeInAnyFieldChangesNothing) {
    struct Case {
        const char* name;
        TEdit* TForm1::*field;
        Single TSpring::*stored; // nullptr: a field without its own place in the spring
    };
    const Case cases[] = {
        {"velocity", &TForm1::V0Edt, &TSpring::V0},          {"damping", &TForm1::DampEdt, &TSpring::Damping},
        {"spring", &TForm1::SpringEdt, &TSpring::SpringK},   {"mass", &TForm1::MassEdt, &TSpring::Mass},
        {"gravity", &TForm1::GravityEdt, &TSpring::Gravity}, {"displacement", &TForm1::X0Edt, nullptr},
        {"time increment", &TForm1::TimeIncEdt, nullptr},
    };
    for (const char* text : {"1e39", "-3.5e38", "340282357000000000000000000000000000000"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + text);
            GoodValues();
            TEdit* edit = Form1->*c.field;
            const Single before = c.stored != nullptr ? Form1->Spring->*c.stored : 0;
            const Single timeInc = Form1->TimeInc;
            Fake().Dialogs.clear();

            if (edit == Form1->TimeIncEdt) { // checked when the field is left
                edit->SetFocus();
                Paste(edit, text);
                Form1->V0Edt->SetFocus();
                EXPECT_EQ(edit->Text(), text);
                EXPECT_EQ(Form1->TimeInc, timeInc);
            } else {
                Paste(edit, text);
            }
            ExpectOneErrorBox("Floating point overflow.");
            if (c.stored != nullptr) {
                EXPECT_EQ(Form1->Spring->*c.stored, before);
            }
            ExpectAGoodRunAfterwards();
        }
    }
}

TEST_F(FaultPathsTest, TypedDigitsBeyondTheSingleRangeAreReportedKeyByKey) {
    TEdit* edit = Form1->MassEdt;
    edit->SetFocus();
    edit->SelectAll();
    TypeText(*edit, "1" + std::string(38, '0')); // 1e38 still fits
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{});
    EXPECT_EQ(Form1->Spring->Mass, 1e38f);
    TypeText(*edit, "0");
    ExpectOneErrorBox("Floating point overflow.");
    EXPECT_EQ(Form1->Spring->Mass, 1e38f);
    ExpectAGoodRunAfterwards();
}

TEST_F(FaultPathsTest, TheRedrawAtRestWithASpringConstantOfZero) {
    struct Case {
        const char* name;
        std::function<void()> edit;
        const char* box;
    };
    const Case cases[] = {
        {"mass", [] { Paste(Form1->MassEdt, "20"); }, "Floating point division by zero."},
        {"gravity", [] { Paste(Form1->GravityEdt, "3"); }, "Floating point division by zero."},
        {"mass 0: 0 / 0", [] { Paste(Form1->MassEdt, "0"); }, "Invalid floating point operation."},
        {"gravity 0 first, then mass: 0 / 0",
         [] {
             Paste(Form1->GravityEdt, "0"); // stored without a redraw
             Paste(Form1->MassEdt, "20");
         },
         "Invalid floating point operation."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoodValues();
        Paste(Form1->SpringEdt, "0"); // stored without a redraw
        ASSERT_TRUE(WeightDrawn());
        const Single pos = Form1->Spring->Pos;
        Fake().Dialogs.clear();

        c.edit();
        ExpectOneErrorBox(c.box);
        EXPECT_FALSE(WeightDrawn()) << "erased before the division";
        EXPECT_EQ(Form1->Spring->Pos, pos);
        ExpectAGoodRunAfterwards();
    }
}

} // namespace
