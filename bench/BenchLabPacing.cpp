// What the lab's windows cost a run on a real clock: the main window with the lab attached as the
// program attaches it, on the platform the environment names (run it under Xvfb), at the time
// increments 0.01, 0.1 and 1.0 and each time scale, with the graph and the energy windows open and
// with them closed, the two alternating run by run. A run is started as the Start button does and
// stopped after a number of drawn frames; the services sleep for real and note when each frame's
// sleep ends, so the wall time from the first end to the last over the frames between is the wall
// time per drawn frame. Prints, per pair of time increment and scale, the delay, the medians over
// the runs of the wall time per drawn frame open and closed, their ratio, and the graph's redraws
// per second of the runs with it open (one per follow).
//   bench_lab_pacing [seconds of frames per run] [runs of each]

#include "TimedServices.h"

#include "app/AttachLab.h"
#include "lab/EnergyWindow.h"
#include "lab/GraphWindow.h"
#include "lab/Lab.h"

#include <QScreen>
#include <qcustomplot.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

TimedServices services;
long redraws = 0;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The wall time per drawn frame of one run, ms; the run's redraws per second of wall time beside it.
double MeasureRun(double& redrawRate) {
    services.ends.clear();
    services.cpu.clear();
    redraws = 0;
    Form1->StartBtnClick(Form1->StartBtn);
    if (services.ends.size() < 2)
        return 0;
    const double wall =
        std::chrono::duration<double, std::milli>(services.ends.back() - services.ends.front()).count();
    redrawRate = static_cast<double>(redraws) / (wall / 1000);
    return wall / static_cast<double>(services.ends.size() - 1);
}

void SetShown(TLab& lab, bool shown) {
    for (QWidget* window : {static_cast<QWidget*>(&lab.Graph()), static_cast<QWidget*>(&lab.Energy())})
        window->setVisible(shown);
    for (int i = 0; i < 20; ++i)
        Application->ProcessMessages();
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    SetServices(&services);
    Application->Initialize();
    {
        ShownWindow window;
        std::unique_ptr<TLab> lab = AttachLab(*Form1);
        auto* plot = lab->Graph().findChild<QCustomPlot*>(QStringLiteral("timePlot"));
        QObject::connect(plot, &QCustomPlot::afterReplot, [] { ++redraws; });
        const char* names[] = {"real_time", "2x", "4x", "8x"};
        for (const char* increment : {"0.01", "0.1", "1.0"}) {
            Form1->TimeIncEdt->SetText(increment);
            Form1->TimeIncEdtExit(Form1->TimeIncEdt);
            for (Integer scale = 0; scale < 4; ++scale) {
                Form1->TimeScaleGrp->SetItemIndex(scale);
                // Enough frames for `seconds` of wall time, and at least eight.
                services.frames = std::max(8, static_cast<int>(std::lround(seconds * 1000 / FrameDelay)));
                std::vector<double> open, closed, rates;
                for (int i = 0; i < runs; ++i)
                    for (bool shown : {i % 2 == 0, i % 2 != 0}) {
                        SetShown(*lab, shown);
                        double rate = 0;
                        const double perFrame = MeasureRun(rate);
                        (shown ? open : closed).push_back(perFrame);
                        if (shown)
                            rates.push_back(rate);
                    }
                const double o = Median(open), c = Median(closed);
                std::printf("lab_pacing %s_dt%s delay_ms %.3f open_ms %.3f closed_ms %.3f ratio %.4f "
                            "redraws_per_s %.1f frames %d refresh_hz %.1f\n",
                            names[scale], increment, static_cast<double>(FrameDelay), o, c, o / c,
                            Median(rates), services.frames, Form1->Widget()->screen()->refreshRate());
                std::fflush(stdout);
            }
        }
        SetShown(*lab, false);
        lab.reset();
    }
    Application->Reset();
    return 0;
}
