/*
 * Joins the menu bar, the record of runs and the lab's windows to the main form and its spring.
 * The follower reports a run's start, progress and end through callbacks, which pass it on to the
 * windows and refresh the menu. Menu choices act on the main window's buttons, the spring's pause
 * gate or the window on show. UpdateCommands derives the menu's states afresh from the history,
 * the spring and the windows, so it may be called at any moment once construction is done.
 */
#include "lab/Lab.h"

#include "lab/EnergyWindow.h"
#include "lab/ExportGraph.h"
#include "lab/GraphWindow.h"
#include "lab/LabMenu.h"
#include "lab/LabWindows.h"
#include "lab/MenuCommands.h"
#include "lab/PausedState.h"
#include "lab/PausedStatus.h"
#include "lab/PrintGraph.h"
#include "lab/RunFollower.h"
#include "lab/SaveAllRuns.h"
#include "lab/SaveResults.h"
#include "lab/SweepWindow.h"
#include "lab/WindowCycle.h"
#include "lab/measured/MeasuredImport.h"
#include "lab/sweep/core/SweepRunRecord.h"
#include "spring/Spring.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QApplication>
#include <QScreen>
#include <QTabWidget>

#include <qcustomplot.h>

// The menu and the paused flag come first because the status and the windows are built from them.
// UpdateCommands reads the windows and the measured import, so both must exist before the final
// call here.
TLab::TLab(TForm& form, TSpring& spring, const TLabControls& controls)
    : form_(form), spring_(spring), controls_(controls), menu_(std::make_unique<TLabMenu>()),
      paused_(std::make_unique<TPausedState>()) {
    form_.SetMenuBar(menu_->Bar);
    status_ = new TPausedStatus(*menu_->Bar, *paused_);
    windows_ = std::make_unique<TLabWindows>(history_, *paused_, menu_->Commands(),
                                             [this](TLabWindow& window) { OnWindowOpened(window); });
    measured_ = std::make_unique<TMeasuredImport>(*windows_, controls_.Window);
    commands_ = std::make_unique<TMenuCommands>([this] { UpdateCommands(); });
    // These callbacks reach the windows, the status and the commands through `this`, so the
    // follower is made after them and is the first part to go in the destructor.
    follower_ = std::make_unique<TRunFollower>(
        spring_, history_,
        TRunFollowers{[this] { return windows_->Watching(); }, [this](const TSpring&) { OnRunStart(); },
                      [this] { windows_->Follow(); }, [this] { OnRunEnd(); },
                      [this] { return RefreshRate(); },
                      [this] { return windows_->TakeDrawingMicroseconds(); }});
    Wire();
    UpdateCommands();
}

TLab::~TLab() {
    // A run held by Pause would wait for a resume that nobody can give any more.
    if (RunPaused())
        spring_.SetPaused(false);
    // Each part goes before those it uses: the follower calls into the windows, and the import was
    // built on them. The commands object is the context of the window connections made in
    // OnWindowOpened, so deleting it cuts them before the windows close and could call
    // UpdateCommands on parts already gone.
    follower_.reset();
    commands_.reset();
    measured_.reset();
    windows_.reset();
}

void TLab::Wire() {
    TMenuCommands& c = *commands_;
    // A shortcut fires without a menu being opened, so the enabled state may be out of date; it is
    // worked out again before it is trusted.
    c.Connect(menu_->ImportMeasured, [this] {
        UpdateCommands();
        if (menu_->ImportMeasured->isEnabled())
            measured_->Import();
    });
    c.Connect(menu_->SaveResults, [this] { SaveCommand(); });
    c.Connect(menu_->SaveAllRuns, [this] {
        UpdateCommands();
        if (menu_->SaveAllRuns->isEnabled())
            WithRunPaused([this] { SaveAllRunsAs(history_); });
    });
    c.Connect(menu_->ExportGraph, [this] {
        // No window with a plot on show gives null, and the command then does nothing.
        if (QCustomPlot* plot = windows_->ShownPlot())
            WithRunPaused([plot] { ExportGraphAs(*plot); });
    });
    c.Connect(menu_->CopyGraph, [this] {
        if (QCustomPlot* plot = windows_->ShownPlot())
            CopyGraph(*plot);
    });
    c.Connect(menu_->PrintGraph, [this] {
        if (QCustomPlot* plot = windows_->ShownPlot())
            WithRunPaused([plot] { PrintGraphWithPreview(*plot); });
    });
    c.Connect(menu_->Quit, [this] { form_.Close(); });
    c.Connect(menu_->Start, [this] { StartCommand(); });
    c.Connect(menu_->Stop, [this] { StopCommand(); });
    c.Connect(menu_->Pause, [this] { TogglePause(); });
    c.Connect(menu_->Step, [this] { StepCommand(); });
    c.Connect(menu_->Graph, [this] { ShowGraph(); });
    c.Connect(menu_->Energy, [this] { ShowEnergy(); });
    c.Connect(menu_->Sweep, [this] { ShowSweep(); });
    c.Connect(menu_->NextWindow, [this] { MoveToWindow(1); });
    c.Connect(menu_->PreviousWindow, [this] { MoveToWindow(-1); });
    c.Connect(menu_->Shortcuts, [this] { ShowShortcuts(); });
    c.Connect(menu_->About, [this] {
        if (controls_.About)
            controls_.About();
    });
    for (QMenu* menu : {menu_->File, menu_->Run, menu_->View, menu_->Help})
        c.UpdateOnOpen(menu);
}

double TLab::RefreshRate() const {
    // Without a main widget or a screen the rate falls back to 60.
    const QWidget* main = form_.Widget();
    const QScreen* screen = main != nullptr ? main->screen() : nullptr;
    return screen != nullptr ? screen->refreshRate() : 60;
}

void TLab::OnRunStart() {
    windows_->BeginRun();
    status_->SetRunning(true);
    UpdateCommands();
}

void TLab::OnRunEnd() {
    windows_->EndRun();
    paused_->Set(false); // the run unpauses itself as it ends
    status_->SetRunning(false);
    UpdateCommands();
}

void TLab::OnWindowOpened(TLabWindow& window) {
    if (QWidget* main = form_.Widget())
        window.OpenBeside(*main);
    // With the commands object as context, Qt drops this connection when that object is deleted,
    // even if the window lives longer.
    QObject::connect(&window, &TLabWindow::Shown, commands_.get(), [this](bool) { UpdateCommands(); });
    // Changing the tab can change which plot is on show, and Export, Copy and Print are enabled by
    // that plot.
    if (auto* graph = qobject_cast<TGraphWindow*>(&window))
        if (auto* tabs = graph->findChild<QTabWidget*>())
            QObject::connect(tabs, &QTabWidget::currentChanged, commands_.get(),
                             [this](int) { UpdateCommands(); });
    UpdateCommands();
}

TGraphWindow& TLab::Graph() {
    return windows_->Graph();
}

bool TLab::HasGraph() const {
    return windows_->HasGraph();
}

void TLab::ShowGraph() {
    TLabWindows::Present(Graph());
}

TEnergyWindow& TLab::Energy() {
    return windows_->Energy();
}

bool TLab::HasEnergy() const {
    return windows_->HasEnergy();
}

void TLab::ShowEnergy() {
    TLabWindows::Present(Energy());
}

TSweepWindow& TLab::Sweep() {
    // The windows own the sweep window; `sweep_` only borrows it, and a non-null value means it
    // was already made. Adopt hands back the base type, and the downcast holds because the object
    // was created as a TSweepWindow in the same statement.
    if (sweep_ == nullptr) {
        TSweepSources sources{controls_.Setup, [this] { return history_.Current().Running(); }};
        sweep_ =
            static_cast<TSweepWindow*>(&windows_->Adopt(std::make_unique<TSweepWindow>(std::move(sources))));
        QObject::connect(sweep_, &TSweepWindow::RunChosen, sweep_,
                         [this](const TSweepPlan& plan, Single value) { OpenSweepRun(plan, value); });
    }
    return *sweep_;
}

void TLab::OpenSweepRun(const TSweepPlan& plan, Single value) {
    // While a run is being recorded the test stops at its first half, so RecordSweepRun never
    // touches the history then.
    if (history_.Current().Running() || !RecordSweepRun(history_, plan, value))
        return;
    // The recorded run is already complete, so the windows get its beginning and end back to back.
    // The spring takes no part, which is why the paused flag and the status stay as they are.
    windows_->BeginRun();
    windows_->EndRun();
    TLabWindows::Present(windows_->Graph());
    UpdateCommands();
}

void TLab::ShowSweep() {
    TLabWindows::Present(Sweep());
}

void TLab::FollowNow() {
    follower_->FollowNow();
}

void TLab::UpdateCommands() {
    const TRunRecord& record = history_.Current();
    const bool running = record.Running();
    // True only during a run. Running freely gives Pause on and unticked, Step and both saves off;
    // a pause ticks Pause, turns Step on and allows the saves if there is something to save; with
    // no run, Pause and Step are off.
    const bool paused = RunPaused();
    const bool plot = windows_->ShownPlot() != nullptr;
    menu_->Start->setEnabled(controls_.Start != nullptr && controls_.Start->Usable());
    menu_->Stop->setEnabled(controls_.Stop != nullptr && controls_.Stop->Usable());
    menu_->Pause->setEnabled(running);
    menu_->Pause->setChecked(paused);
    menu_->Step->setEnabled(paused);
    menu_->SaveResults->setEnabled(!record.Empty() && (!running || paused));
    menu_->SaveAllRuns->setEnabled(history_.Size() > 0 && (!running || paused));
    menu_->ImportMeasured->setEnabled(!running && measured_->Usable());
    measured_->UpdateCommands();
    menu_->Energy->setEnabled(true);
    menu_->ExportGraph->setEnabled(plot);
    menu_->CopyGraph->setEnabled(plot);
    menu_->PrintGraph->setEnabled(plot);
}

// As a click on the button it stands for (see TButton::Press).
void TLab::StartCommand() {
    if (controls_.Start != nullptr)
        controls_.Start->Press();
}

void TLab::StopCommand() {
    if (controls_.Stop != nullptr)
        controls_.Stop->Press();
}

bool TLab::RunPaused() const {
    // Both halves matter: a pause gate left closed with no run going does not count as a paused
    // run.
    return history_.Current().Running() && spring_.Paused();
}

void TLab::SetPaused(bool paused) {
    // The gate is set before UpdateCommands, which reads it back through RunPaused to tick Pause
    // and enable Step.
    spring_.SetPaused(paused);
    paused_->Set(paused);
    UpdateCommands();
}

void TLab::TogglePause() {
    if (!history_.Current().Running()) {
        // Pause is a checkable action, so choosing it flips its tick by itself; this puts the tick
        // back to the real state.
        UpdateCommands();
        return;
    }
    SetPaused(!spring_.Paused());
    if (spring_.Paused())
        FollowNow();
}

void TLab::StepCommand() {
    if (RunPaused())
        spring_.RequestStep();
}

void TLab::SaveCommand() {
    UpdateCommands();
    if (menu_->SaveResults->isEnabled())
        WithRunPaused([this] { SaveResultsAs(history_.Current()); });
}

void TLab::ShowShortcuts() {
    WithRunPaused([this] { ShowInformation("Keyboard Shortcuts", ShortcutList(*menu_).toStdString()); });
}

// A dialog opened during a run holds the run inside its own loop; the pause gate says so, and the
// run goes on afterwards as if nothing had happened.
void TLab::WithRunPaused(const std::function<void()>& dialog) {
    // Remembers whether this call does the pausing. A run the user had already paused gives false
    // here and stays paused after the dialog.
    const bool pausing = history_.Current().Running() && !spring_.Paused();
    if (pausing) {
        SetPaused(true);
        FollowNow();
    }
    dialog();
    // The run may have ended while the dialog was open, so it is resumed only if it is still
    // going.
    if (pausing && history_.Current().Running())
        SetPaused(false);
}

void TLab::MoveToWindow(int direction) {
    // The main window comes first in the cycle, followed by the lab's windows in their own order.
    std::vector<QWidget*> order{form_.Widget()};
    for (TLabWindow* window : windows_->InOrder())
        order.push_back(window);
    if (QWidget* next = NextWindow(order, QApplication::activeWindow(), direction))
        TLabWindows::Present(*next);
}
