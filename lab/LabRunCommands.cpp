// The run commands beyond the window's own controls: Pause / Resume and Step, which work the
// spring's pause gate, and Save Results As, offered after a run and while paused.

#include "lab/EnergyTraces.h"
#include "lab/EnergyWindow.h"
#include "lab/ExportGraph.h"
#include "lab/GraphWindow.h"
#include "lab/Lab.h"
#include "lab/LabMenu.h"
#include "lab/SaveResults.h"
#include "spring/Spring.h"

#include <QString>
#include <QWidget>

#include <qcustomplot.h>

namespace {

const QString PausedMark = QStringLiteral(" - Paused");

// Cuts off an existing mark before adding one, so repeated calls cannot stack it: "Graph - Paused"
// marked as paused again keeps its title, and with paused false it becomes "Graph".
void MarkPaused(QWidget& window, bool paused) {
    QString title = window.windowTitle();
    if (title.endsWith(PausedMark))
        title.chop(PausedMark.size());
    window.setWindowTitle(paused ? title + PausedMark : title);
}

} // namespace

void TLab::WireRunCommands() {
    Connect(menu_->Pause, [this] { TogglePause(); });
    Connect(menu_->Step, [this] { StepCommand(); });
    Connect(menu_->SaveResults, [this] { SaveCommand(); });
    Connect(menu_->Energy, [this] { ShowEnergy(); });
    // The plot is looked up at each trigger, not captured here, because the graph window or its
    // current view may have changed since the wiring; with no plot the command does nothing.
    Connect(menu_->ExportGraph, [this] {
        if (QCustomPlot* plot = ShownPlot())
            ExportGraphAs(*plot);
    });
    Connect(menu_->CopyGraph, [this] {
        if (QCustomPlot* plot = ShownPlot())
            CopyGraph(*plot);
    });
}

void TLab::UpdateRunCommands() {
    const bool running = history_.Current().Running();
    const bool paused = RunPaused();
    menu_->Pause->setEnabled(running);
    menu_->Pause->setChecked(paused);
    menu_->Step->setEnabled(paused);
    // A run in progress can be saved only while paused, a finished one at once, and an empty
    // record in neither state.
    menu_->SaveResults->setEnabled(!history_.Current().Empty() && (!running || paused));
    menu_->Energy->setEnabled(true);
    menu_->ExportGraph->setEnabled(ShownPlot() != nullptr);
    menu_->CopyGraph->setEnabled(ShownPlot() != nullptr);
}

void TLab::TogglePause() {
    // A checkable action flips its own check mark when triggered, so without a run
    // UpdateRunCommands has to clear it again.
    if (!history_.Current().Running()) {
        UpdateRunCommands();
        return;
    }
    // The new state comes from the spring's gate, not from the check mark; ShowPaused then brings
    // the mark in line with it.
    const bool paused = !spring_.Paused();
    spring_.SetPaused(paused);
    ShowPaused(paused);
    if (paused)
        FollowNow();
}

// The gate alone is not enough: if it is still set when no run is going, that does not count as
// paused.
bool TLab::RunPaused() const {
    return history_.Current().Running() && spring_.Paused();
}

void TLab::StepCommand() {
    if (RunPaused())
        spring_.RequestStep();
}

void TLab::SaveCommand() {
    // Refreshes the enabled state first, as it may date from an earlier moment of the run, then
    // uses it as the test, so the condition for saving stands in one place.
    UpdateRunCommands();
    if (menu_->SaveResults->isEnabled())
        SaveResultsAs(history_.Current());
}

// Reaches only windows that exist already; AddEnergyTraces and Energy give the current state to
// those created later, even in the middle of a pause.
void TLab::ShowPaused(bool paused) {
    menu_->Pause->setChecked(paused);
    menu_->Step->setEnabled(paused);
    if (graph_ != nullptr)
        MarkPaused(*graph_, paused);
    if (energy_ != nullptr) {
        MarkPaused(*energy_, paused);
        energy_->SetPaused(paused);
    }
}

// Null also when the current view is not a QCustomPlot, which is what disables exporting and
// copying for such views.
QCustomPlot* TLab::ShownPlot() const {
    return graph_ != nullptr ? qobject_cast<QCustomPlot*>(graph_->CurrentView()) : nullptr;
}

bool TLab::Watching() const {
    return (graph_ != nullptr && graph_->isVisible()) || (energy_ != nullptr && energy_->isVisible());
}

void TLab::FollowEnergy() {
    if (energy_ != nullptr)
        energy_->Follow();
    if (energyTraces_ != nullptr)
        energyTraces_->Update(history_.Current());
}

// The run's keys work in the lab's own windows as in the main window.
void TLab::ShareRunKeys(QWidget& window) {
    window.addActions({menu_->Pause, menu_->Step, menu_->SaveResults});
}

// Needs graph_ to exist already, since it is dereferenced without a check.
void TLab::AddEnergyTraces() {
    ShareRunKeys(*graph_);
    MarkPaused(*graph_, RunPaused());
    energyTraces_ = std::make_unique<TEnergyTraces>();
    graph_->AddView(energyTraces_->Plot(), QStringLiteral("E&nergy"));
    energyTraces_->Update(history_.Current());
}

TEnergyWindow& TLab::Energy() {
    if (energy_ == nullptr) {
        energy_ = std::make_unique<TEnergyWindow>(history_);
        ShareRunKeys(*energy_);
        energy_->SetPaused(RunPaused());
        MarkPaused(*energy_, RunPaused());
        energy_->Follow();
    }
    return *energy_;
}

void TLab::ShowEnergy() {
    Present(Energy());
}
