// One simulation run: the Euler-Cromer steps, the animation while the weight moves noticeably,
// and the table of results in the output the window handed over.

#include "spring/Spring.h"

#include "vcl/Forms.h"
#include "vcl/Services.h"
#include "vcl/StdCtrls.h"
#include "vcl/core/Text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

std::string ResultRow(Single time, Single accel, Single vel, Extended displacement) {
    return FormatFixed(time, 8, 2) + ' ' + FormatFixed(accel, 8, 2) + ' ' + FormatFixed(vel, 8, 2) + ' ' +
           FormatFixed(displacement, 8, 2);
}

void TRunListeners::Add(TRunListener listener) {
    listeners_.push_back(std::move(listener));
}

void TRunListeners::Start(const TSpring& spring) const {
    for (const TRunListener& listener : listeners_)
        if (listener.OnStart)
            listener.OnStart(spring);
}

void TRunListeners::Step(const TRunStep& step) const {
    for (const TRunListener& listener : listeners_)
        if (listener.OnStep)
            listener.OnStep(step);
}

void TRunListeners::End(const TSpring& spring) const {
    for (const TRunListener& listener : listeners_)
        if (listener.OnEnd)
            listener.OnEnd(spring);
}

bool TSpring::AwaitResumeOrStep() {
    while (paused_ && !stepRequested_ && Tag() == 0 && !Application->Terminated())
        Application->WaitForMessage();
    const bool step = paused_ && stepRequested_;
    stepRequested_ = false;
    return step;
}

void TSpring::Run() {
    // The run begins: a Stop from here on ends it, also one handled before the pause. A close
    // handled earlier, in the setup's message handling, is still seen by the loop test.
    SetTag(0);
    if (Constrained) {
        EraseSpring();
        DrawSpring(ToSingle(static_cast<Extended>(X0) + RestOffset));
    }
    Application->ProcessMessages();
    Sleep(1000);

    TStrings& results = *output_.Results;
    results.Clear();
    results.Add(std::string("Time") + TabChar + "A" + TabChar + "V" + TabChar + "X");
    const Single c = ToSingle(Sqrt(4.0L * SpringK * Mass) * Damping);
    Single t = 0;
    auto row = [&] { return ResultRow(t, Accel, Vel, static_cast<Extended>(Pos) - RestOffset); };
    results.Add(row());
    long long steps = 0;
    bool singleStep = false; // this step was let through a pause: no frame sleep
    paused_ = stepRequested_ = false;
    listeners_.Start(*this);
    listeners_.Step(TRunStep{steps, t, Pos, Vel, Accel, false});

    // A fault ends the run without an end row, but it still ends: unpaused, and heard.
    try {
        while (Tag() == 0 && !Application->Terminated()) {
            const bool atRest = std::fabs(static_cast<Extended>(Pos) - RestOffset) <= 0.1L &&
                                std::fabs(static_cast<Extended>(Vel)) <= 0.01L &&
                                std::fabs(static_cast<Extended>(Accel)) <= 0.01L;
            if (atRest)
                break;

            // Euler-Cromer: velocity from the previous acceleration, position from the new velocity,
            // then the acceleration of gravity, the spring force (pull only: not at or above rest)
            // and the damping force.
            Vel = ToSingle(Vel + static_cast<Extended>(Accel) * Dt);
            Pos = ToSingle(Pos + static_cast<Extended>(Vel) * Dt);
            t = ToSingle(static_cast<Extended>(t) + Dt);
            if (SpringType == 0 && Pos <= RestOffset)
                Accel = ToSingle(Gravity - static_cast<Extended>(c) * Vel / Mass);
            else
                Accel = ToSingle(
                    Gravity - (static_cast<Extended>(c) * Vel + static_cast<Extended>(SpringK) * Pos) / Mass);

            const bool drawnFrame = std::fabs(static_cast<Extended>(Vel)) > 0.5L ||
                                    std::fabs(static_cast<Extended>(Accel)) > 0.5L;
            ++steps;
            if (!listeners_.Empty())
                listeners_.Step(TRunStep{steps, t, Pos, Vel, Accel, drawnFrame});
            if (drawnFrame) {
                if (output_.DetailRows->Checked() && results.Count() < MaxResultLines)
                    results.Add(row());
                EraseSpring();
                if (SpringLength(Pos) < 0) {
                    // The weight would be drawn above the top edge: end here.
                    DrawSpring(static_cast<Single>(-(Height() / 2)));
                    break;
                }
                DrawSpring(Pos);
                if (!singleStep)
                    Sleep(static_cast<unsigned>(std::max(Delay, 0)));
            }
            Application->ProcessMessages();
            singleStep = paused_ && AwaitResumeOrStep();
        }
    } catch (...) {
        paused_ = stepRequested_ = false;
        listeners_.End(*this);
        throw;
    }
    paused_ = stepRequested_ = false;
    results.Add("*End* " + row());
    listeners_.End(*this);
}
