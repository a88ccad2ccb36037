#pragma once
// The real main window, started as the program starts it (created, shown, activated), against the
// test double of the outside world, in a locale whose decimal separator the test chooses.

#include "tests/support/FakeServices.h"
#include "tests/support/Gui.h"
#include "vcl/Forms.h"
#include "vcl/core/Text.h"
#include "window/U_Wobblix2.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class WindowTest : public testing::Test {
protected:
    void SetUp() override { SetDecimalSeparatorOverride('.'); }
    void TearDown() override {
        Application->Reset(); // destroys the window before the locale goes back
        Form1 = nullptr;
        SetDecimalSeparatorOverride('\0');
    }

    // Start-up as the program does it, up to the first configuration of the spring.
    void StartUp(char separator = '.') {
        SetDecimalSeparatorOverride(separator);
        Application->CreateForm(Form1);
        ShowAndActivate(*Form1);
        Application->ProcessMessages();
    }

    // Writes a field's text as a paste would: its change handler runs, its key handlers do not.
    static void Paste(TEdit* edit, const std::string& text) { edit->SetText(text); }

    // Replaces a field's text the way a user does: select all, then type.
    static void Retype(TEdit* edit, const std::string& text) {
        edit->SetFocus();
        edit->SelectAll();
        TypeText(*edit, text);
    }

    // Calls `action` once the virtual clock stands `milliseconds` after now.
    static void After(std::int64_t milliseconds, std::function<void()> action) {
        Fake().ScheduleAt(Fake().Now() + milliseconds, std::move(action));
    }

    // Queues an action like a platform event: the next message handling runs it.
    static void Post(std::function<void()> action) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(action), Qt::QueuedConnection);
    }

    // The idle look: parameter panel usable and in front of Stop, default cursor.
    static void ExpectIdleLook() {
        EXPECT_EQ(Form1->Cursor(), crDefault);
        EXPECT_TRUE(Form1->Panel2->Enabled());
        EXPECT_TRUE(StopCovered());
    }

    // Whether what lies at Stop's place on the screen is something other than Stop.
    static bool StopCovered();

    // True when nothing but the spring panel's color is on its surface.
    static bool SpringBlank();
    // Whether the weight's blue is anywhere on the spring's surface.
    static bool WeightDrawn();
};
