// The pace of a run on a real clock: the main window on the platform the environment names (run it
// under Xvfb), at the time increments 0.1 and 1.0 and each time scale in turn, with and without the
// detail rows. A run is started as the Start button does; the services sleep for real and note when
// each frame's sleep ends (the frame goes to the screen in the message handling right after) and
// the thread's CPU time when it begins: one sleep per drawn frame, so the time between two ends is
// the wall time of one frame and the CPU time between two beginnings is the frame's own work. The
// run is stopped after a number of frames. Prints, per run, the frame delay, the median and mean
// wall time per drawn frame, the median CPU time per frame, and the floor measured right after it:
// the median period of a loop that only sleeps the same delay as many times.
//   bench_pacing [frames at 0.1] [frames at 1.0]

#include "TimedServices.h"

#include "vcl/Services.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

TimedServices services;

// The times between successive moments, in ms, sorted.
std::vector<double> Periods(const std::vector<Clock::time_point>& moments) {
    std::vector<double> times;
    for (std::size_t i = 1; i < moments.size(); ++i)
        times.push_back(std::chrono::duration<double, std::milli>(moments[i] - moments[i - 1]).count());
    std::sort(times.begin(), times.end());
    return times;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The floor: a loop that only sleeps the same delay as often, right after the run.
double FloorPeriod() {
    std::vector<Clock::time_point> starts;
    for (int i = 0; i <= services.frames; ++i) {
        starts.push_back(Clock::now());
        std::this_thread::sleep_for(std::chrono::milliseconds(FrameDelay));
    }
    return Median(Periods(starts));
}

void MeasureRun(const std::string& name) {
    services.ends.clear();
    services.cpu.clear();
    Form1->StartBtnClick(Form1->StartBtn);
    const std::vector<double> times = Periods(services.ends);
    if (times.empty()) {
        std::printf("%s no frames\n", name.c_str());
        return;
    }
    std::vector<double> cpu;
    for (std::size_t i = 1; i < services.cpu.size(); ++i)
        cpu.push_back(services.cpu[i] - services.cpu[i - 1]);
    const double mean =
        std::chrono::duration<double, std::milli>(services.ends.back() - services.ends.front()).count() /
        static_cast<double>(times.size());
    std::printf("%s delay_ms %d median_ms %.3f mean_ms %.3f frames %zu floor_ms %.3f cpu_ms %.3f\n",
                name.c_str(), FrameDelay, Median(times), mean, times.size(), FloorPeriod(), Median(cpu));
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 30;
    const int framesAtOne = argc > 2 ? std::atoi(argv[2]) : std::max(frames / 4, 4);
    SetServices(&services);
    Application->Initialize();
    {
        ShownWindow window;
        const char* names[] = {"real_time", "2x", "4x", "8x"};
        for (const char* increment : {"0.1", "1.0"}) {
            services.frames = std::string(increment) == "0.1" ? frames : framesAtOne;
            Form1->TimeIncEdt->SetText(increment);
            Form1->TimeIncEdtExit(Form1->TimeIncEdt);
            for (bool details : {true, false}) {
                Form1->Displaybox->SetChecked(details);
                for (Integer scale = 0; scale < 4; ++scale) {
                    Form1->TimeScaleGrp->SetItemIndex(scale);
                    MeasureRun(std::string(names[scale]) + (details ? "_details" : "_no_details") + "_dt" +
                               increment);
                }
            }
        }
    }
    Application->Reset();
    return 0;
}
