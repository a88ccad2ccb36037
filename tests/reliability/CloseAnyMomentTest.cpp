// Closing the window at any moment ends the program through its own message loop: in the setup's
// message handling, in the run's preamble, during the one-second pause, during a drawn frame, in
// the settling phase of a run that never rests. A run that was going writes its end row first. A
// close that arrives while a box is open waits for the box. Resizing the window during a run
// changes nothing but the place of the notice line.

#include "ReliabilityFixture.h"

#include <QTimer>

#include <initializer_list>
#include <tuple>

namespace {

class CloseAnyMomentTest : public ReliabilityTest {
protected:
    // Starts a run from the message loop, as a click does, and runs the loop until the program
    // would end. A close that got lost is caught by the fallbacks, which fail the test.
    void RunProgram(std::function<void()> beforeClick = {}) {
        lost_ = false;
        Fake().ScheduleAt(Fake().Now() + 3'600'000, [this] { GiveUp(); });
        InHandling(200'000, [this] { GiveUp(); });
        QTimer::singleShot(0, [beforeClick] {
            if (beforeClick)
                beforeClick();
            Click(*Form1->StartBtn);
        });
        Application->Run();
        EXPECT_FALSE(lost_) << "the close request was lost";
        EXPECT_TRUE(Application->Terminated());
        EXPECT_FALSE(Form1->Visible());
    }

    // A run that only a stop request ends.
    static void Undamped() { Paste(Form1->DampEdt, "0"); }

private:
    void GiveUp() {
        lost_ = true;
        Form1->Spring->SetTag(1);
        Application->Terminate();
    }
    bool lost_ = false;
};

TEST_F(CloseAnyMomentTest, InTheSetupsMessageHandling) {
    Undamped();
    bool beforeTheRunningLook = false;
    RunProgram([&] {
        Post([&] {
            beforeTheRunningLook = Form1->Panel2->Enabled() && Fake().Sleeps.empty();
            Form1->Widget()->close();
        });
    });
    EXPECT_TRUE(beforeTheRunningLook) << "the close was handled in the setup";
    const std::vector<std::string> lines = Lines(Form1->Memo2);
    ASSERT_EQ(lines.size(), 3u) << "header, first row, end row";
    EXPECT_TRUE(EndsWithEndRow());
}

TEST_F(CloseAnyMomentTest, InTheRunsPreamble) {
    Undamped();
    bool inThePreamble = false;
    RunProgram([&] {
        // Posted from the setup's message handling, so handled in the next one: the preamble's.
        Post([&] {
            Post([&] {
                inThePreamble = !Form1->Panel2->Enabled() && Fake().Sleeps.empty();
                Form1->Widget()->close();
            });
        });
    });
    EXPECT_TRUE(inThePreamble);
    EXPECT_EQ(Lines(Form1->Memo2).size(), 3u) << "the preamble's reset of the stop request keeps the close";
    EXPECT_TRUE(EndsWithEndRow());
}

TEST_F(CloseAnyMomentTest, DuringThePauseOrADrawnFrame) {
    struct Case {
        const char* name;
        std::int64_t at; // virtual ms after the click
        std::size_t lines;
    };
    // Frames of 125 ms follow the pause; the close waits in the queue until the next step.
    const Case cases[] = {
        {"during the one-second pause", 500, 4},
        {"during the fourth drawn frame", 1000 + 3 * 125 + 60, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Undamped();
        After(c.at, [] { PostClose(); });
        RunProgram();
        EXPECT_EQ(Lines(Form1->Memo2).size(), c.lines);
        EXPECT_TRUE(EndsWithEndRow());
    }
}

TEST_F(CloseAnyMomentTest, InTheSettlingPhaseOfARunThatNeverRests) {
    struct Case {
        const char* name;
        const char* v0;
        const char* gravity;
        const char* dt;
        int type;
    };
    // Too slow for a drawn frame, too lively for the rest test: no sleep ever advances the clock.
    const Case cases[] = {
        {"push/pull, a small swing", "0.3", "9.81", " 1.00", 1},
        {"pull only, a small bounce under weak gravity", "0.3", "0.3", " 0.10", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Undamped();
        Paste(Form1->V0Edt, c.v0);
        Paste(Form1->GravityEdt, c.gravity);
        Paste(Form1->TimeIncEdt, c.dt);
        Form1->TypeRgrp->SetItemIndex(c.type);
        bool running = false;
        InHandling(50'000, [&running] {
            running = !Form1->Panel2->Enabled() && Form1->Memo2->Lines().Count() == 2;
            Form1->Widget()->close();
        });
        const std::int64_t start = Fake().Now();
        RunProgram();
        EXPECT_TRUE(running) << "the close came in the middle of the run";
        EXPECT_EQ(Fake().Now() - start, 1000) << "only the pause slept: no step was a drawn frame";
        EXPECT_EQ(Lines(Form1->Memo2).size(), 3u);
        EXPECT_TRUE(EndsWithEndRow());
    }
}

TEST_F(CloseAnyMomentTest, ACloseWaitsForTheOpenBox) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        const char* box;
    };
    const Case cases[] = {
        {"the run's error box",
         [] {
             Paste(Form1->SpringEdt, "1e30");
             Paste(Form1->MassEdt, "1");
         },
         "Floating point overflow."},
        {"the setup's rejection", [] { Paste(Form1->MassEdt, "0"); },
         "Mass and Spring constant should be positive."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        c.prepare();
        Fake().Dialogs.clear();
        bool stayedOpen = false;
        Fake().OnDialog = [&](const TDialog&) {
            Form1->Widget()->close(); // the window manager's request while the box is up
            stayedOpen = Form1->Visible() && !Application->Terminated();
        };
        RunProgram();
        Fake().OnDialog = nullptr;
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(DialogTexts(), std::vector<std::string>{c.box});
    }
}

TEST_F(CloseAnyMomentTest, ResizingDuringARunMovesOnlyTheNoticeLine) {
    using Place = std::tuple<Integer, Integer, Integer, Integer>;
    auto places = [] {
        std::vector<Place> all;
        for (TControl* control : std::initializer_list<TControl*>{
                 Form1->Panel1, Form1->Memo1, Form1->Panel2, Form1->Memo2, Form1->StopBtn, Form1->Spring,
                 Form1->Spring->Image, Form1->StartBtn, Form1->V0Edt, Form1->Memo3, Form1->TimeScaleGrp})
            all.push_back({control->Left(), control->Top(), control->Width(), control->Height()});
        return all;
    };
    auto run = [](bool resize) {
        if (resize) {
            for (const auto& [at, width, height] : {std::tuple{1100, 900, 700}, std::tuple{1600, 500, 300},
                                                    std::tuple{2400, 1200, 562}, std::tuple{3100, 792, 900}})
                After(at, [width = width, height = height] {
                    Post([=] {
                        Form1->SetClientWidth(width);
                        Form1->SetClientHeight(height);
                    });
                });
        }
        const std::int64_t start = Fake().Now();
        Fake().Sleeps.clear();
        StartAndStop(3000);
        EXPECT_LT(Fake().Now() - start, 5000);
        return std::tuple{Lines(Form1->Memo2), SpringPixels(), Fake().Sleeps};
    };

    const std::vector<Place> before = places();
    const auto quiet = run(false);
    const auto resized = run(true);
    EXPECT_EQ(std::get<0>(resized), std::get<0>(quiet)) << "the same rows";
    EXPECT_EQ(std::get<1>(resized), std::get<1>(quiet)) << "the same figure";
    EXPECT_EQ(std::get<2>(resized), std::get<2>(quiet)) << "the same frames";
    EXPECT_EQ(places(), before);
    EXPECT_EQ(Form1->StaticText1->Top(), 900 - 20);
    EXPECT_EQ(Form1->StaticText1->Width(), 792);
    ExpectIdleLook();
}

} // namespace
