#pragma once
// What a run tells of itself: the state after each step, and the listeners that hear of its start,
// its steps and its end without the run knowing who they are.

#include "vcl/core/Numbers.h"

#include <functional>
#include <utility>
#include <vector>

// The state after one calculation step, as the run stored it. Step 0 is the first row, before any
// step; Drawn tells whether the step was a drawn frame.
struct TRunStep {
    long long Index = 0;
    Single Time = 0;
    Single Pos = 0;
    Single Vel = 0;
    Single Accel = 0;
    bool Drawn = false;
};

// Callbacks of one listener of a run that hands `Run` (what is running) at its start and its end;
// any may be empty. OnStart comes with the first row, OnEnd after the end row, or after the fault
// that ended the run without one.
template <class Run> struct TRunListenerOf {
    std::function<void(const Run&)> OnStart;
    std::function<void(const TRunStep&)> OnStep;
    std::function<void(const Run&)> OnEnd;
};

// The listeners of a run, with a cheap test for "no one listens" in the step loop.
template <class Run> class TRunListenersOf {
public:
    void Add(TRunListenerOf<Run> listener) { listeners_.push_back(std::move(listener)); }
    bool Empty() const { return listeners_.empty(); }

    void Start(const Run& run) const {
        for (const TRunListenerOf<Run>& listener : listeners_)
            if (listener.OnStart)
                listener.OnStart(run);
    }
    void Step(const TRunStep& step) const {
        for (const TRunListenerOf<Run>& listener : listeners_)
            if (listener.OnStep)
                listener.OnStep(step);
    }
    void End(const Run& run) const {
        for (const TRunListenerOf<Run>& listener : listeners_)
            if (listener.OnEnd)
                listener.OnEnd(run);
    }

private:
    std::vector<TRunListenerOf<Run>> listeners_;
};
