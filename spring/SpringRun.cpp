// One simulation run: the model's steps, the animation while the weight moves noticeably, and the
// table of results in the output the window handed over.

#include "spring/Spring.h"

#include "spring/FramePacer.h"
#include "spring/core/Step.h"
#include "spring/core/Thresholds.h"
#include "spring/core/TopEdge.h"
#include "vcl/Forms.h"
#include "vcl/Services.h"
#include "vcl/StdCtrls.h"

#include <exception>
#include <string>

namespace {

// The message the error box will show for the fault that ends a run.
std::string MessageOf(const std::exception_ptr& fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const Exception& error) {
        return error.Message();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an unknown fault";
    }
}

} // namespace

void TSpring::Run() {
    // The run begins: a Stop from here on ends it, also one handled before the pause. A close
    // handled earlier, in the setup's message handling, is still seen by the loop test.
    SetTag(0);
    if (Constrained) {
        EraseSpring();
        DrawSpring(StartPosition(Constrained, RestOffset, X0));
    }
    Application->ProcessMessages();
    Sleep(1000);

    TStrings& results = *output_.Results;
    results.Clear();
    results.Add(ResultHeader());
    const TRunConstants run = RunConstantsOf(Parameters());
    Single t = 0;
    results.Add(Row(t));
    paused_ = stepRequested_ = false;
    listeners_.Start(*this);
    listeners_.Step(TRunStep{0, t, Pos, Vel, Accel, false});

    // A fault ends the run without an end row, but it still ends: unpaused, and heard.
    try {
        ending_ = TRunEnding{StepToEnd(run, t), false, {}};
    } catch (...) {
        ending_ = TRunEnding{TRunEnd::Stopped, true, MessageOf(std::current_exception())};
        EndRun();
        throw;
    }
    results.Add(EndRow(t, Accel, Vel, Displacement()));
    EndRun();
}

// Steps until the weight rests, a stop is requested, the program ends or the weight leaves the
// panel at the top. The step's fields are the spring's own: a redraw by the window between steps
// sees them as they are.
TRunEnd TSpring::StepToEnd(const TRunConstants& run, Single& t) {
    long long steps = 0;
    bool singleStep = false; // this step was let through a pause: no frame sleep
    TFramePacer pacer(1000LL * Delay);
    while (!StopRequested() && !Application->Terminated() && !AtRest(Pos, run.RestOffset, Vel, Accel)) {
        Step(run, Pos, Vel, Accel);
        t = NextTime(run, t);
        const bool drawnFrame = IsDrawnFrame(Vel, Accel);
        ++steps;
        if (!listeners_.Empty())
            listeners_.Step(TRunStep{steps, t, Pos, Vel, Accel, drawnFrame});
        if (drawnFrame && !ShowFrame(t, singleStep, pacer))
            return TRunEnd::TopEdge;
        Application->ProcessMessages();
        if (paused_)
            pacer.Restart(); // the frame after a pause or a single step waits its whole delay
        singleStep = paused_ && AwaitResumeOrStep();
    }
    // The loop's test in its order: a stop or the program's end comes before rest.
    return StopRequested() || Application->Terminated() ? TRunEnd::Stopped : TRunEnd::Rest;
}

bool TSpring::ShowFrame(Single t, bool singleStep, TFramePacer& pacer) {
    TStrings& results = *output_.Results;
    if (output_.DetailRows->Checked() && results.Count() < MaxResultLines)
        results.Add(Row(t));
    EraseSpring();
    if (AboveTopEdge(Pos, Scale, Height())) {
        DrawSpring(static_cast<Single>(-(Height() / 2))); // the half height itself, not scaled
        return false;
    }
    DrawSpring(Pos);
    if (!singleStep)
        SleepMicroseconds(pacer.SleepAfterFrame(ClockMicroseconds(), ModalDialogsClosed()));
    return true;
}

std::string TSpring::Row(Single t) const {
    return ResultRow(t, Accel, Vel, Displacement());
}

void TSpring::EndRun() {
    paused_ = stepRequested_ = false;
    listeners_.End(*this);
}

bool TSpring::AwaitResumeOrStep() {
    while (paused_ && !stepRequested_ && !StopRequested() && !Application->Terminated())
        Application->WaitForMessage();
    const bool step = paused_ && stepRequested_;
    stepRequested_ = false;
    return step;
}
