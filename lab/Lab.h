#pragma once
// The lab beside the fixed main window: a menu bar whose commands act as the window's own
// controls, the record of every run, and the graph window. The program attaches it once to the
// main window and its spring; neither of them knows it.

#include "lab/core/RunRecord.h"

#include <functional>
#include <memory>

class QAction;
class QCustomPlot;
class QWidget;
class TButton;
class TForm;
class TSpring;
class TLabMenu;
class TGraphWindow;
class TEnergyWindow;
class TEnergyTraces;

// The controls of the main window that the menu's commands stand for.
struct TLabControls {
    TButton* Start = nullptr;
    TButton* Stop = nullptr;
    std::function<void()> About; // what a click on the notice line does
};

class TLab {
public:
    // How often the graph follows a run: at every drawn frame, and at least every FollowQuietMs of
    // wall time while steps arrive undrawn; the clock is read only every FollowCheckEvery of them.
    static constexpr long long FollowCheckEvery = 64;
    static constexpr long long FollowQuietMs = 100;

    TLab(TForm& form, TSpring& spring, const TLabControls& controls);
    ~TLab();
    TLab(const TLab&) = delete;
    TLab& operator=(const TLab&) = delete;

    const TRunHistory& History() const { return history_; }
    TLabMenu& Menu() { return *menu_; }

    // The graph window, created on first use.
    TGraphWindow& Graph();
    bool HasGraph() const { return graph_ != nullptr; }
    void ShowGraph(); // shows or raises it
    // The energy window, created on first use, and the energy traces of the graph window.
    TEnergyWindow& Energy();
    bool HasEnergy() const { return energy_ != nullptr; }
    void ShowEnergy();
    const TEnergyTraces* EnergyTraces() const { return energyTraces_.get(); }

    // The menu's enabled states from the controls' states (before every key and menu).
    void UpdateCommands();
    // The graph follows the record now (a single step, a pause).
    void FollowNow();

private:
    class Events;

    void Wire();
    void Listen();
    void OnRunStart(const TSpring& spring);
    void OnStep(const TRunStep& step);
    void OnRunEnd();
    void StartCommand();
    void ClickStop();
    // Runs `command` from the message loop whenever `action` is triggered.
    void Connect(QAction* action, std::function<void()> command);
    // Pause / Resume, Step and Save Results As (LabRunCommands.cpp).
    void WireRunCommands();
    void UpdateRunCommands();
    void TogglePause();
    void StepCommand();
    void SaveCommand();
    void ShowPaused(bool paused); // the menu's check and the lab windows' titles
    bool Watching() const;        // a lab window that follows the run is open
    void FollowEnergy();
    void AddEnergyTraces(); // to a new graph window
    void ShareRunKeys(QWidget& window);
    static void Present(QWidget& window); // shows or raises a lab window, with the focus
    bool RunPaused() const;               // a run is going on and is paused
    QCustomPlot* ShownPlot() const;       // the graph window's view, once there is one

    TForm& form_;
    TSpring& spring_;
    TLabControls controls_;
    TRunHistory history_;
    std::unique_ptr<TLabMenu> menu_;
    std::unique_ptr<TGraphWindow> graph_;
    std::unique_ptr<TEnergyTraces> energyTraces_; // their plot belongs to the graph window
    std::unique_ptr<TEnergyWindow> energy_;
    std::unique_ptr<Events> events_;
    std::shared_ptr<TLab*> self_; // what the spring's listeners reach; empty once the lab is gone
    long long lastFollow_ = 0;    // wall time of the graph's last follow, ms
    long long undrawn_ = 0;       // steps since then without a drawn frame
};
