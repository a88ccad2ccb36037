#pragma once
// TSpring: a damped spring-mass oscillator that is also the panel showing it. It holds the
// parameters and the motion of the weight as its fields, validates a parameter set, runs the
// simulation with its animation and table, and draws the coil and the weight on its image. The
// arithmetic (the step, the rest and top-edge tests, the dry run and the scale) is the model's, in
// spring/core; TSpring hands it its own fields.

#include "spring/CoilOffsets.h"
#include "spring/SpringRun.h"
#include "spring/core/DryRun.h"
#include "spring/core/Parameters.h"
#include "spring/core/RunEnding.h"
#include "spring/core/Step.h"
#include "vcl/ExtCtrls.h"
#include "vcl/core/Graphics.h"
#include "vcl/core/Numbers.h"

#include <cstdint>
#include <string>
#include <vector>

class TFramePacer;

// The figure the main window configures: four zigzag periods, a coil point every 2 pixels, a black
// pen.
inline constexpr Integer StandardCoilCount = 4;
inline constexpr Integer StandardPointSpacing = 2;
inline constexpr TColor StandardCoilColor = clBlack;

class TSpring : public TPanel {
public:
    // Places the spring panel inside `host`, which owns it: at bounds.Left, bounds.Top, as wide as
    // the bounds and reaching down to 2 pixels above the host's lower edge (bounds.Bottom is not used).
    TSpring(TPanel* host, const TRect& bounds);

    // Stores the parameters, validates them (a message box and false on the first failing check),
    // derives the starting state and the drawing scale and draws the spring at its start.
    bool Configure(bool constrained, Integer coilCount, Single v0, Single x0, Single damping, Single springK,
                   Single mass, Single gravity, Single dt, Integer pointSpacing, Integer delay,
                   TColor coilColor);
    // Dry run of the motion up to the quarter period: the largest position the weight reaches.
    Single PeakDisplacement() const { return DryRun().Peak; }
    TDryRun DryRun() const { return ::DryRun(Parameters(), Accel); }
    // The parameter set the fields hold now.
    TSpringParameters Parameters() const;
    // One simulation with its animation and its table of results in the output it was handed.
    void Run();
    // Where Run writes its rows and which box it reads for the detail rows.
    void SetRunOutput(const TRunOutput& output) { output_ = output; }
    const TRunOutput& RunOutput() const { return output_; }
    // Whoever wants to hear of every step, the start and the end of a run.
    TRunListeners& RunListeners() { return listeners_; }
    // How the last run ended, set before its listeners hear of its end.
    const TRunEnding& LastRunEnding() const { return ending_; }
    // The pause gate: while paused, Run waits in the event loop after a step's message handling
    // until it is resumed, stopped or closed; a step request while paused lets exactly one step
    // through, without the frame's sleep. Every run begins and ends unpaused.
    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }
    void RequestStep() { stepRequested_ = paused_; }
    // The stop request of a run, kept in the inherited Tag (0: go on). Stop and closing the window
    // request it; a run clears it when it begins.
    void RequestStop() { SetTag(1); }
    bool StopRequested() const { return Tag() != 0; }

    void DrawSpring(Single position);
    void EraseSpring();
    void ShowRest();
    void Resized(TObject* sender);

    // The nominal length of the spring in pixels for a position: half the panel's height plus the
    // scaled position cut toward zero. Beyond the 32-bit range it saturates instead of wrapping.
    std::int64_t SpringLength(Single position) const;

    // The fields, in declaration order.
    TImage* Image = nullptr;
    Single SpringK = 0;
    Single Mass = 0;
    Single Gravity = 0;
    Single Accel = 0;
    Single Pos = 0;
    Single Vel = 0;
    Single Damping = 0;
    Single X0 = 0;
    Single V0 = 0;
    Single RestOffset = 0;
    bool Constrained = false;
    Single Dt = 0;
    Single Scale = 0;
    Integer SpringType = 0;
    Integer Delay = 0;
    std::vector<TPoint> CoilPoints;
    Integer PointSpacing = 0;
    Integer CoilCount = 0;
    TColor CoilColor = clBlack;

private:
    TRunEnd StepToEnd(const TRunConstants& run, Single& t);
    // A drawn frame: its detail row, the figure and the frame's sleep, paced by `pacer`; false,
    // with no sleep, where the weight would be drawn above the top edge.
    bool ShowFrame(Single t, bool singleStep, TFramePacer& pacer);
    std::string Row(Single t) const; // the results row of the current state at time t
    // From rest, as the rows print it: the two Singles subtracted, not rounded.
    Extended Displacement() const { return static_cast<Extended>(Pos) - RestOffset; }
    void EndRun();            // unpaused, and the listeners hear of it
    bool AwaitResumeOrStep(); // true when the wait ended for a single step

    TCoilOffsets coilOffsets_; // of the shapes drawn last
    TRunOutput output_;
    TRunListeners listeners_;
    TRunEnding ending_;
    bool paused_ = false;
    bool stepRequested_ = false;
};
