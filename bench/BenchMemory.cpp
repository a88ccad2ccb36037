// Memory over time: the main window shown headless, undamped runs (the default fields with damping
// 0, every step a drawn frame) on instant services, each stopped after a number of steps by
// counting the run's message handlings. Prints the resident memory after a first run and after a
// second one, both of a million steps, and the number of lines the results memo holds.

#include "InstantServices.h"
#include "ResidentMemory.h"
#include "ShownWindow.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Starts a run as the Start button does and stops it after `steps` steps.
void RunSteps(long steps) {
    MessageHandlingCounter counter([steps](long n) {
        if (n == steps + 2) // Configure and the run's preamble each handle messages once first
            Form1->Spring->RequestStop();
    });
    Form1->StartBtnClick(Form1->StartBtn);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const long steps = argc > 1 ? std::atol(argv[1]) : 1000000;
    static InstantServices services;
    SetServices(&services);
    Application->Initialize();
    {
        ShownWindow window;
        Form1->DampEdt->SetText("0");
        std::printf("steps %ld rss_shown_kb %ld\n", steps, ResidentKb());
        RunSteps(steps);
        const long first = ResidentKb();
        std::printf("rss_first_run_kb %ld memo_lines %d\n", first, Form1->Memo2->Lines().Count());
        RunSteps(steps);
        const long second = ResidentKb();
        std::printf("rss_second_run_kb %ld memo_lines %d delta_kb %ld\n", second,
                    Form1->Memo2->Lines().Count(), second - first);
    }
    Application->Reset();
    return 0;
}
