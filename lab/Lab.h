#pragma once
// The lab beside the main window: a menu bar whose commands act as the window's own controls, the
// record of every run, and the lab's windows. The program attaches it once to the main window and
// its spring; neither of them knows it. It puts together the parts that each do one job: the menu's
// wiring and enabling, following the run, the windows' lifetime and the paused state.

#include "lab/core/RunHistory.h"
#include "lab/setup/SetupControls.h"
#include "lab/sweep/core/RunSetup.h"
#include "lab/sweep/core/SweepPlan.h"

#include <functional>
#include <memory>

class QWidget;
class TButton;
class TEnergyWindow;
class TForm;
class TGraphWindow;
class TLabMenu;
class TLabWindow;
class TLabWindows;
class TMeasuredImport;
class TMenuCommands;
class TPausedState;
class TPausedStatus;
class TRunFollower;
class TSpring;
class TSweepWindow;

// The controls of the main window that the menu's commands stand for.
struct TLabControls {
    TButton* Start = nullptr;
    TButton* Stop = nullptr;
    std::function<void()> About; // what a click on the notice line does
    TSetupControls Window;       // what a fit of measured data is set into
    // The main window's values as its fields convert them (for a sweep); throws a bad field's message.
    std::function<TRunSetup()> Setup;
};

class TLab {
public:
    TLab(TForm& form, TSpring& spring, const TLabControls& controls);
    ~TLab();
    TLab(const TLab&) = delete;
    TLab& operator=(const TLab&) = delete;

    const TRunHistory& History() const { return history_; }
    TLabMenu& Menu() { return *menu_; }
    const TPausedState& Paused() const { return *paused_; }

    // The graph window, created on first use.
    TGraphWindow& Graph();
    bool HasGraph() const;
    void ShowGraph(); // shows or raises it
    // The energy window, created on first use.
    TEnergyWindow& Energy();
    bool HasEnergy() const;
    void ShowEnergy();
    // The sweep window, created on first use.
    TSweepWindow& Sweep();
    bool HasSweep() const { return sweep_ != nullptr; }
    void ShowSweep();
    // The sweep's run at `value`, made again into the history and shown in the graph window; not
    // while a run of the window is being recorded.
    void OpenSweepRun(const TSweepPlan& plan, Single value);
    TLabWindows& Windows() { return *windows_; }
    TMeasuredImport& Measured() { return *measured_; }

    // The menu's enabled and checked states from the program's state, now (they follow it by
    // themselves as well).
    void UpdateCommands();
    // The windows follow the record now (a single step, a pause).
    void FollowNow();

private:
    void Wire();
    void OnRunStart();
    void OnRunEnd();
    void StartCommand();
    void StopCommand();
    void TogglePause();
    void StepCommand();
    void SaveCommand();
    void ShowShortcuts();
    void MoveToWindow(int direction); // Ctrl+F6 and Ctrl+Shift+F6
    void OnWindowOpened(TLabWindow& window);
    void SetPaused(bool paused); // the spring's pause gate and the one flag together
    // Runs `dialog` with the run paused through the pause gate (and shown paused), resuming it
    // afterwards unless it was paused before.
    void WithRunPaused(const std::function<void()>& dialog);
    bool RunPaused() const;     // a run is going on and is paused
    double RefreshRate() const; // of the screen the main window is on

    TForm& form_;
    TSpring& spring_;
    TLabControls controls_;
    TRunHistory history_;
    std::unique_ptr<TLabMenu> menu_;
    std::unique_ptr<TPausedState> paused_;
    TPausedStatus* status_ = nullptr; // in the menu bar, which belongs to the form; it leaves with the lab
    std::unique_ptr<TLabWindows> windows_;
    std::unique_ptr<TMenuCommands> commands_;
    std::unique_ptr<TRunFollower> follower_;
    std::unique_ptr<TMeasuredImport> measured_;
    TSweepWindow* sweep_ = nullptr; // one of the windows
};
