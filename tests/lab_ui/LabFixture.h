#pragma once
// The real main window with the lab attached as the program attaches it, against the test double
// of the outside world.

#include "app/AttachLab.h"
#include "lab/GraphWindow.h"
#include "lab/Lab.h"
#include "lab/LabMenu.h"
#include "tests/window/WindowFixture.h"

#include <algorithm>
#include <memory>

class LabTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Application->CreateForm(Form1);
        lab = AttachLab(*Form1);
        ShowAndActivate(*Form1);
        Application->ProcessMessages();
    }
    void TearDown() override {
        lab.reset();
        WindowTest::TearDown();
    }

    static std::size_t RunsStarted() {
        return static_cast<std::size_t>(std::count(Fake().Sleeps.begin(), Fake().Sleeps.end(), 1000u));
    }
    static bool EndsWithEndRow(TMemo* memo) {
        const std::vector<std::string> lines = Lines(memo);
        return !lines.empty() && lines.back().rfind("*End* ", 0) == 0;
    }

    // A key as the user types it into whatever has the focus in the main window.
    static void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    std::unique_ptr<TLab> lab;
};
