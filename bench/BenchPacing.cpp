// The pace of a run on a real clock: the main window on the platform the environment names (run it
// under Xvfb), the time increment 0.1 and each time scale in turn, with and without the detail rows.
// A run is started as the Start button does; the services sleep for real and note when each sleep
// begins: one sleep per drawn frame, so the time between two is the wall time of one frame. The run
// is stopped after a number of frames. Prints, per run, the frame delay, the median and mean wall
// time per drawn frame, and the floor measured right after it: the median period of a loop that
// only sleeps the same delay as many times.

#include "ShownWindow.h"

#include "vcl/Services.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class TimedServices : public TServices {
public:
    int ShowDialog(const TDialog&) override { return 0; }
    void Sleep(unsigned milliseconds) override {
        if (milliseconds != 1000) { // the pause before the first step is no frame
            starts.push_back(Clock::now());
            if (static_cast<int>(starts.size()) > frames)
                Form1->Spring->SetTag(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    void Beep() override {}
    bool OpenDocument(const std::string&, const std::string&) override { return false; }

    int frames = 0;
    std::vector<Clock::time_point> starts;
};

TimedServices services;

// The times between successive starts, in ms, sorted.
std::vector<double> Periods(const std::vector<Clock::time_point>& starts) {
    std::vector<double> times;
    for (std::size_t i = 1; i < starts.size(); ++i)
        times.push_back(std::chrono::duration<double, std::milli>(starts[i] - starts[i - 1]).count());
    std::sort(times.begin(), times.end());
    return times;
}

// The floor: a loop that only sleeps the same delay as often, right after the run.
double FloorPeriod() {
    std::vector<Clock::time_point> starts;
    for (int i = 0; i <= services.frames; ++i) {
        starts.push_back(Clock::now());
        std::this_thread::sleep_for(std::chrono::milliseconds(FrameDelay));
    }
    const std::vector<double> times = Periods(starts);
    return times[times.size() / 2];
}

void MeasureRun(const char* name) {
    services.starts.clear();
    Form1->StartBtnClick(Form1->StartBtn);
    const std::vector<double> times = Periods(services.starts);
    if (times.empty()) {
        std::printf("%s no frames\n", name);
        return;
    }
    double sum = 0;
    for (double time : times)
        sum += time;
    std::printf("%s delay_ms %d median_ms %.3f mean_ms %.3f frames %zu floor_ms %.3f\n", name, FrameDelay,
                times[times.size() / 2], sum / static_cast<double>(times.size()), times.size(),
                FloorPeriod());
}

} // namespace

int main(int argc, char** argv) {
    services.frames = argc > 1 ? std::atoi(argv[1]) : 30;
    SetServices(&services);
    Application->Initialize();
    {
        ShownWindow window;
        Form1->TimeIncEdt->SetText("0.1");
        Form1->TimeIncEdtExit(Form1->TimeIncEdt);
        const char* names[] = {"real_time", "2x", "4x", "8x"};
        for (bool details : {true, false}) {
            Form1->Displaybox->SetChecked(details);
            for (Integer scale = 0; scale < 4; ++scale) {
                Form1->TimeScaleGrp->SetItemIndex(scale);
                MeasureRun((std::string(names[scale]) + (details ? "_details" : "_no_details")).c_str());
            }
        }
    }
    Application->Reset();
    return 0;
}
