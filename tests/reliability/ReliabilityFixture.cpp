/*
 * Puts the form into a known state, drives a run and reads back what the window shows. The click
 * on Start returns only when the run is over, so anything that must happen during it is queued
 * first, by virtual time or by counted message handlings. All of it works on Form1, which SetUp
 * must have created.
 */
#include "ReliabilityFixture.h"

#include <QPoint>
#include <QWidget>

#include <memory>

void ReliabilityTest::GoodValues() {
    Paste(Form1->TimeIncEdt, " 1.00");
    Paste(Form1->V0Edt, "30.0");
    Paste(Form1->DampEdt, "0.05");
    Paste(Form1->SpringEdt, "5.0"); // before mass and gravity, whose redraws divide by it
    Paste(Form1->MassEdt, "15.0");
    Paste(Form1->GravityEdt, "9.81");
    Paste(Form1->X0Edt, "100"); // selects the displaced start
    // Comes last because the displacement edit would switch the choice back to displaced.
    Form1->ConstraintRgrp->SetItemIndex(0);
}

// A count of 3 gives each, each, action. The count must be 1 or more: it is lowered before it is
// compared with 0.
void ReliabilityTest::InHandling(long count, std::function<void()> action, std::function<void()> each) {
    struct Counter {
        long left;
        std::function<void()> action, each;
        unsigned test;
    };
    // Posts itself again each time: one message handling, one call. A count left over from an
    // earlier test does nothing.
    struct Tick {
        static void Next(const std::shared_ptr<Counter>& c) {
            Post([c] {
                if (c->test != testsEnded_)
                    return;
                if (--c->left == 0) {
                    c->action();
                    return;
                }
                if (c->each)
                    c->each();
                Next(c);
            });
        }
    };
    Tick::Next(std::make_shared<Counter>(Counter{count, std::move(action), std::move(each), testsEnded_}));
}

void ReliabilityTest::StartAndStop(std::int64_t stopAfter) {
    // The run opens with a 1000 ms pause, so a stopAfter of 3000 clicks Stop 4000 ms from now.
    After(1000 + stopAfter, [] { PostClick(*Form1->StopBtn); });
    Click(*Form1->StartBtn);
}

void ReliabilityTest::ExpectIdleLook() {
    EXPECT_EQ(Form1->Cursor(), crDefault);
    EXPECT_TRUE(Form1->Panel2->Enabled());
    EXPECT_TRUE(StopCovered());
}

bool ReliabilityTest::StopCovered() {
    QWidget* stop = Form1->StopBtn->Widget();
    QWidget* window = stop->window();
    // Stop itself, a part of it, or no widget at its centre all count as not covered.
    QWidget* there = window->childAt(stop->mapTo(window, stop->rect().center()));
    return there != nullptr && there != stop && !stop->isAncestorOf(there);
}

bool ReliabilityTest::WeightDrawn() {
    for (TColor pixel : SpringPixels())
        if (pixel == clBlue)
            return true;
    return false;
}

std::vector<TColor> ReliabilityTest::SpringPixels() {
    TBitmap& bitmap = Form1->Spring->Image->Bitmap();
    std::vector<TColor> pixels;
    for (Integer y = 0; y < bitmap.Height(); ++y)
        for (Integer x = 0; x < bitmap.Width(); ++x)
            pixels.push_back(bitmap.Pixel(x, y));
    return pixels;
}
