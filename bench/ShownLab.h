#pragma once
// The main window shown as the program starts it, with the lab attached as the program attaches it
// and its graph window open, on services that answer at once: the start of the benchmarks that run
// the real window and lab together.

#include "InstantServices.h"
#include "ShownWindow.h"

#include "app/AttachLab.h"
#include "lab/Lab.h"

#include <cstdlib>
#include <memory>

// The toolkit, headless unless the environment names a platform, and the world answering at once.
inline void StartInstantToolkit() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static InstantServices services;
    SetServices(&services);
    Application->Initialize();
}

class ShownLab {
public:
    ShownLab() : lab_(AttachLab(*Form1)) {
        lab_->ShowGraph();
        for (int i = 0; i < 10; ++i)
            Application->ProcessMessages();
    }
    TLab& Lab() const { return *lab_; }

private:
    ShownWindow window_; // first made, last gone: the lab is detached before the window goes
    const std::unique_ptr<TLab> lab_;
};
