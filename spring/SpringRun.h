#pragma once
// What a run writes and reads outside the spring, and who hears of its steps. The window hands the
// spring its results memo and its detail-rows box at start-up; listeners (such as the record of a
// run) subscribe without the spring knowing who they are.

#include "vcl/core/Numbers.h"

#include <functional>
#include <string>
#include <vector>

class TCheckBox;
class TSpring;
class TStrings;

inline constexpr char TabChar = '\t'; // between the words of the results header
inline constexpr Integer MaxResultLines = 2000;

// One row of the results table: time, acceleration, velocity and displacement from rest.
std::string ResultRow(Single time, Single accel, Single vel, Extended displacement);

// Where Run writes its table and which box decides whether the drawn frames add detail rows
// (read at every frame).
struct TRunOutput {
    TStrings* Results = nullptr;
    const TCheckBox* DetailRows = nullptr;
};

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

// Callbacks of one listener; any may be empty. OnStart comes with the first row, OnEnd after the
// end row, or after the fault that ended the run without one.
struct TRunListener {
    std::function<void(const TSpring&)> OnStart;
    std::function<void(const TRunStep&)> OnStep;
    std::function<void(const TSpring&)> OnEnd;
};

// The listeners of a spring's runs, with a cheap test for "no one listens" in the step loop.
class TRunListeners {
public:
    void Add(TRunListener listener);
    bool Empty() const { return listeners_.empty(); }
    void Start(const TSpring& spring) const;
    void Step(const TRunStep& step) const;
    void End(const TSpring& spring) const;

private:
    std::vector<TRunListener> listeners_;
};
