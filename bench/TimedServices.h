#pragma once
// Services for timing a run on the real clock: they sleep for real and note, at each drawn frame's
// sleep, the thread's CPU time when it begins and the moment it ends (the frame goes to the screen
// in the message handling right after), so the time between two ends is one frame's wall time and
// the CPU time between two beginnings is the frame's own work. The run is stopped after `frames`.

#include "ShownWindow.h"

#include "vcl/Services.h"

#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;

// The CPU time this thread has used so far, in ms.
inline double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

class TimedServices : public TServices {
public:
    int ShowDialog(const TDialog&) override { return 0; }
    // Only the run's pause before its first step sleeps by the millisecond.
    void Sleep(unsigned milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    void SleepMicroseconds(long long microseconds) override {
        cpu.push_back(CpuMilliseconds());
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
        ends.push_back(Clock::now());
        if (static_cast<int>(ends.size()) > frames)
            Form1->Spring->SetTag(1);
    }
    long long Microseconds() override {
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
    }
    void Beep() override {}
    bool OpenDocument(const std::string&, const std::string&) override { return false; }

    int frames = 0;
    std::vector<Clock::time_point> ends;
    std::vector<double> cpu;
};
