// Instructions of an undrawn step with the lab beside the window (the run's record filling and
// the graph window open and following), against an empty message handling on the same widgets.
// Run it under callgrind with collection off at the start: it collects only from inside the
// second message handling to inside the last one, so the run's preamble and end stay out.
//   valgrind --tool=callgrind --collect-atstart=no bench_lab_step_count step|empty [steps]
// Prints the number of steps measured; callgrind's "Collected" divided by it is the figure.

#include "ShownLab.h"

#include "lab/GraphWindow.h"
#include "tests/lab_ui/LabPlotParts.h"
#include "tests/support/StartUpParameters.h"
#include "window/U_Wobblix2.h"

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "step";
    const long steps = argc > 2 ? std::atol(argv[2]) : 2000;
    StartInstantToolkit();
    {
        const ShownLab shown;
        TLab& lab = shown.Lab();
        // A small undamped swing about the rest position: never drawn, never at rest.
        Form1->Spring->SpringType = PushPull;
        Form1->Spring->Configure(true, StandardCoilCount, 0, 0.3f, 0, StartUpParameters().SpringK,
                                 StartUpParameters().Mass, StartUpParameters().Gravity, 0.01f,
                                 StandardPointSpacing, 0, StandardCoilColor);
        MessageHandlingCounter counter([&](long n) {
            if (n == 2 || n == steps + 1)
                CALLGRIND_TOGGLE_COLLECT;
            if (n == steps + 1 && mode == "step")
                Form1->Spring->RequestStop();
        });
        if (mode == "step") {
            // The preamble handles messages once before the first step, as in the run benchmark.
            Form1->Spring->Run();
        } else {
            for (long i = 0; i <= steps; ++i)
                Application->ProcessMessages();
        }
        const bool undrawn = Form1->Memo2->Lines().Count() == 3 || mode != "step";
        std::printf("lab_step %s measured %ld undrawn %d graph_points %d\n", mode.c_str(), steps - 1, undrawn,
                    lab.HasGraph() ? labparts::TracePoints(lab.Graph(), 0) : -1);
    }
    Application->Reset();
    return 0;
}
