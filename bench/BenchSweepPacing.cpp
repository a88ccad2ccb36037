// The pace of a main-window run with a sweep computing beside it: the main window on the platform
// the environment names (run it under Xvfb), time increment 0.1 with detail rows, each time scale
// in turn, runs with a sweep in the background and runs without alternating. The sweep is the one
// the sweep window starts while a run is in progress (every CPU but one), of runs long enough to
// outlast the main window's run, and is cancelled when the run has its frames. As in bench_pacing,
// the services sleep for real and note when each frame's sleep ends and the thread's CPU time when
// it begins. Prints, per time scale, the delay, the medians over the runs of the median and the
// mean wall time and of the median CPU time per drawn frame, with the sweep and without, and the
// sweep's threads.
//   bench_sweep_pacing [frames per run] [runs of each]

#include "TimedServices.h"

#include "lab/sweep/core/SweepRunner.h"
#include "spring/core/StartUpParameters.h"
#include "vcl/Services.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

TimedServices services;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A sweep of undamped runs that never rest, each far longer than the main window's run.
TSweepPlan LongSweep() {
    TSweepPlan plan;
    plan.Base.Parameters = StartUpParameters();
    plan.Base.Parameters.Damping = 0;
    plan.Base.Parameters.Dt = 0.01f;
    plan.Key = TSetupKey::Mass;
    plan.From = 10;
    plan.To = 20;
    plan.Runs = 1000;
    plan.Limit = {TRunLimit::TKind::Steps, 1e9L};
    return plan;
}

// Computes a sweep as the sweep window does during a main-window run, until it is cancelled.
class BackgroundSweep {
public:
    BackgroundSweep() : values_(SweepValues(plan_).Values) {
        thread_ = std::thread([this] { RunSweep(plan_, values_, Options()); });
    }
    ~BackgroundSweep() {
        cancel_ = true;
        thread_.join();
    }
    BackgroundSweep(const BackgroundSweep&) = delete;
    BackgroundSweep& operator=(const BackgroundSweep&) = delete;

    TSweepOptions Options() const { return TSweepOptions{0, true, &cancel_, nullptr}; }

private:
    const TSweepPlan plan_ = LongSweep();
    const std::vector<Single> values_;
    std::atomic<bool> cancel_{false};
    std::thread thread_;
};

struct TFrameTimes {
    double Wall = 0, Cpu = 0; // medians per drawn frame, ms
    double MeanWall = 0;      // the first frame's end to the last's over the frames between, ms
};

TFrameTimes MeasureRun(bool withSweep) {
    services.ends.clear();
    services.cpu.clear();
    {
        std::unique_ptr<BackgroundSweep> sweep;
        if (withSweep) {
            sweep = std::make_unique<BackgroundSweep>();
            std::this_thread::sleep_for(std::chrono::milliseconds(50)); // its threads at work
        }
        Form1->StartBtnClick(Form1->StartBtn);
    }
    std::vector<double> wall, cpu;
    for (std::size_t i = 1; i < services.ends.size(); ++i)
        wall.push_back(
            std::chrono::duration<double, std::milli>(services.ends[i] - services.ends[i - 1]).count());
    for (std::size_t i = 1; i < services.cpu.size(); ++i)
        cpu.push_back(services.cpu[i] - services.cpu[i - 1]);
    const double span =
        wall.empty()
            ? 0
            : std::chrono::duration<double, std::milli>(services.ends.back() - services.ends.front()).count();
    return {Median(wall), Median(cpu), wall.empty() ? 0 : span / static_cast<double>(wall.size())};
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 30;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    SetServices(&services);
    Application->Initialize();
    {
        ShownWindow window;
        const char* names[] = {"real_time", "2x", "4x", "8x"};
        services.frames = frames;
        Form1->TimeIncEdt->SetText("0.1");
        Form1->TimeIncEdtExit(Form1->TimeIncEdt);
        Form1->Displaybox->SetChecked(true);
        const int threads = SweepThreads(TSweepOptions{0, true, nullptr, nullptr});
        for (Integer scale = 0; scale < 4; ++scale) {
            Form1->TimeScaleGrp->SetItemIndex(scale);
            std::vector<double> wallWith, wallWithout, cpuWith, cpuWithout, meanWith, meanWithout;
            for (int run = 0; run < runs; ++run) {
                for (bool withSweep : {run % 2 == 0, run % 2 != 0}) {
                    const TFrameTimes times = MeasureRun(withSweep);
                    (withSweep ? wallWith : wallWithout).push_back(times.Wall);
                    (withSweep ? cpuWith : cpuWithout).push_back(times.Cpu);
                    (withSweep ? meanWith : meanWithout).push_back(times.MeanWall);
                }
            }
            std::printf(
                "sweep_pacing %s_details_dt0.1 delay_ms %d with_ms %.3f without_ms %.3f mean_with_ms %.3f "
                "mean_without_ms %.3f cpu_with_ms %.3f cpu_without_ms %.3f sweep_threads %d frames %d runs "
                "%d\n",
                names[scale], FrameDelay, Median(wallWith), Median(wallWithout), Median(meanWith),
                Median(meanWithout), Median(cpuWith), Median(cpuWithout), threads, frames, runs);
            std::fflush(stdout);
        }
    }
    Application->Reset();
    return 0;
}
