#pragma once
// The real main window, started as the program starts it, against the test double of the outside
// world: dialogs are answered at once and every sleep is virtual. Helpers to put values into the
// fields, to act at a moment of a run (a time on the virtual clock, or a number of message
// handlings) and to read what the window shows.

#include "tests/support/FakeServices.h"
#include "tests/support/Gui.h"
#include "vcl/Forms.h"
#include "vcl/core/Text.h"
#include "window/U_Wobblix2.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ReliabilityTest : public testing::Test {
protected:
    void SetUp() override {
        SetDecimalSeparatorOverride('.');
        Application->CreateForm(Form1);
        ShowAndActivate(*Form1);
        Application->ProcessMessages();
        Fake().Dialogs.clear();
    }
    void TearDown() override {
        ++testsEnded_;
        Application->Reset();
        Form1 = nullptr;
        SetDecimalSeparatorOverride('\0');
    }

    // A new window, as at a new start of the program, for the next case of a table.
    void Restart() {
        TearDown();
        SetUp();
    }

    static bool EndsWithEndRow() {
        const std::vector<std::string> lines = Lines(Form1->Memo2);
        return !lines.empty() && lines.back().rfind("*End* ", 0) == 0;
    }

    // Writes a field's text as a paste does: the change handler runs, the key filter does not.
    static void Paste(TEdit* edit, const std::string& text) { edit->SetText(text); }
    // The layout's values in every field, the weight unconstrained.
    static void GoodValues();

    // Runs `action` once the virtual clock stands `milliseconds` after now (inside a sleep, when no
    // message is handled: post what a user does there).
    static void After(std::int64_t milliseconds, std::function<void()> action) {
        Fake().ScheduleAt(Fake().Now() + milliseconds, std::move(action));
    }
    // Queues an action like a platform event: the next message handling runs it.
    static void Post(std::function<void()> action) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(action), Qt::QueuedConnection);
    }
    // Runs `action` in the `count`-th message handling from now (a run handles messages once per
    // step), and `each` in every one before it.
    static void InHandling(long count, std::function<void()> action, std::function<void()> each = {});
    // A close request as the window manager sends it, queued like any platform message.
    static void PostClose() {
        Post([] { Form1->Widget()->close(); });
    }

    // Clicks Start and, `stopAfter` virtual ms into the run, Stop; returns when the run is over.
    static void StartAndStop(std::int64_t stopAfter);

    // The idle look: parameter panel usable and in front of Stop, default cursor.
    static void ExpectIdleLook();
    static bool StopCovered();
    static bool WeightDrawn();
    static std::vector<TColor> SpringPixels();

private:
    inline static unsigned testsEnded_ = 0;
};
