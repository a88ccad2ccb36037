// A long run of the real program: the main window and the lab with its graph and energy windows
// open, on services that answer at once, a run that never rests and never draws (undamped,
// displaced 0.5 from rest, k/m = 1/3, so |v| and |a| stay below 0.5), past two thinnings of the
// record. Prints the resident memory before and after each thinning and at the end; the record
// holds as many entries after each thinning, so what grows between the two is what leaks.
//   bench_lab_soak [steps]    (default 5000000; the second thinning comes at 4194304)

#include "ResidentMemory.h"
#include "ShownLab.h"
#include "lab/GraphWindow.h"
#include "tests/lab_ui/LabPlotParts.h"
#include "window/U_Wobblix2.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Thinning {
    long long Step = 0;
    long BeforeKb = 0; // at most SampleEvery steps before it
    long AfterKb = 0;
};

// Often enough that "before" is close to the thinning, rarely enough to cost nothing.
constexpr long SampleEvery = 16384;

} // namespace

int main(int argc, char** argv) {
    const long long steps = argc > 1 ? std::atoll(argv[1]) : 5000000;
    StartInstantToolkit();
    {
        const ShownLab shown;
        TLab& lab = shown.Lab();
        lab.ShowEnergy();
        // As a user types them: at rest but displaced by 0.5, no damping, k 1 and m 3.
        Form1->V0Edt->SetText("0");
        Form1->DampEdt->SetText("0");
        Form1->SpringEdt->SetText("1");
        Form1->MassEdt->SetText("3");
        Form1->ConstraintRgrp->SetItemIndex(1);
        Form1->X0Edt->SetText("0.5");
        for (int i = 0; i < 10; ++i)
            Application->ProcessMessages();
        const long startKb = ResidentKb();

        std::vector<Thinning> thinnings;
        long lastSampleKb = startKb;
        long long stride = 1;
        // The run's record is the history's newest once the run has begun.
        const TRunHistory& history = lab.History();
        MessageHandlingCounter counter([&](long n) {
            const TRunRecord& record = history.Current();
            if (!record.Running())
                return;
            if (record.Stride() != stride) {
                stride = record.Stride();
                thinnings.push_back(Thinning{record.Steps(), lastSampleKb, ResidentKb()});
            } else if (n % SampleEvery == 0) {
                lastSampleKb = ResidentKb();
            }
            if (record.Steps() > steps)
                Form1->Spring->RequestStop();
        });
        Form1->StartBtnClick(Form1->StartBtn);
        const long endKb = ResidentKb();
        const TRunRecord& record = history.Current();

        std::printf("soak steps %lld drawn_rows %d thinnings %zu rss_start_kb %ld", record.Steps(),
                    Form1->Memo2->Lines().Count() - 3, thinnings.size(), startKb);
        for (std::size_t i = 0; i < thinnings.size(); ++i)
            std::printf(" step_%zu %lld before_%zu_kb %ld after_%zu_kb %ld", i + 1, thinnings[i].Step, i + 1,
                        thinnings[i].BeforeKb, i + 1, thinnings[i].AfterKb);
        std::printf(" rss_end_kb %ld graph_points %d\n", endKb, labparts::TracePoints(lab.Graph(), 0));
    }
    Application->Reset();
    return 0;
}
