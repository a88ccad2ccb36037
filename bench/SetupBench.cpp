// Opening a setup (reading the file, every check, setting the controls through their handlers)
// against typing the same values: the seven fields' texts through their change handlers, the time
// increment's exit rule, the same choices and the weight position's click that configures.

#include "ShownWindow.h"
#include "app/AttachLab.h"
#include "lab/setup/SetupControls.h"
#include "lab/setup/core/SetupFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The start-up values with a displaced start.
const char* const Setup =
    "format = 1\nv0 = 30\ndamping = 0.05\nk = 5\nmass = 15\ngravity = 9.81\ndt = 1\n"
    "x0 = 100\nstart = \"displaced\"\nspring = \"pushpull\"\nscale = 8\ndetail = true\n";

void BM_OpenSetup(benchmark::State& state) {
    ShownWindow window;
    const std::string path = "/tmp/wobblix-bench-setup-" + std::to_string(::getpid()) + ".wobblix";
    std::ofstream(path) << Setup;
    const TSetupControls controls = SetupControlsOf(*Form1);
    for (auto _ : state) {
        const TCheckedSetup checked = OpenSetupFile(path, Form1->Spring->Height());
        if (!checked.Ok()) {
            state.SkipWithError("the setup did not open");
            break;
        }
        ApplySetup(controls, checked.Reading.Setup);
    }
    std::remove(path.c_str());
}

void BM_TypeSetupFields(benchmark::State& state) {
    ShownWindow window;
    TForm1& f = *Form1;
    for (auto _ : state) {
        f.SpringEdt->SetText("5");
        f.MassEdt->SetText("15");
        f.GravityEdt->SetText("9.81");
        f.DampEdt->SetText("0.05");
        f.V0Edt->SetText("30");
        f.TimeIncEdt->SetText("1");
        f.TimeIncEdtExit(f.TimeIncEdt);
        f.TypeRgrp->SetItemIndex(1);
        f.TimeScaleGrp->SetItemIndex(3);
        f.Displaybox->SetChecked(true);
        f.X0Edt->SetText("100");
        f.ConstraintRgrpClick(f.ConstraintRgrp);
    }
}

} // namespace

// The processor's time: on a machine shared with builds the wall clock swings by half.
BENCHMARK(BM_OpenSetup)->MeasureProcessCPUTime();
BENCHMARK(BM_TypeSetupFields)->MeasureProcessCPUTime();
