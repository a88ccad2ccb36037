// The run commands beyond the window's own controls: Pause / Resume and Step, which work the
// spring's pause gate, and Save Results As, offered after a run and while paused.

#include "lab/GraphWindow.h"
#include "lab/Lab.h"
#include "lab/LabMenu.h"
#include "lab/SaveResults.h"
#include "spring/Spring.h"

#include <QString>
#include <QWidget>

namespace {

const QString PausedMark = QStringLiteral(" - Paused");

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
    std::shared_ptr<TLab*> self = self_;
    spring_.RunListeners().Add(TRunListener{{}, {}, [self](const TSpring&) {
                                                if (TLab* lab = *self)
                                                    lab->ShowPaused(false);
                                            }});
}

void TLab::UpdateRunCommands() {
    const bool running = history_.Current().Running();
    const bool paused = running && spring_.Paused();
    menu_->Pause->setEnabled(running);
    menu_->Pause->setChecked(paused);
    menu_->Step->setEnabled(paused);
    menu_->SaveResults->setEnabled(!history_.Current().Empty() && (!running || paused));
}

void TLab::TogglePause() {
    if (!history_.Current().Running()) {
        UpdateRunCommands();
        return;
    }
    const bool paused = !spring_.Paused();
    spring_.SetPaused(paused);
    ShowPaused(paused);
    if (paused)
        FollowNow();
}

void TLab::StepCommand() {
    if (history_.Current().Running() && spring_.Paused())
        spring_.RequestStep();
}

void TLab::SaveCommand() {
    UpdateRunCommands();
    if (menu_->SaveResults->isEnabled())
        SaveResultsAs(history_.Current());
}

void TLab::ShowPaused(bool paused) {
    menu_->Pause->setChecked(paused);
    menu_->Step->setEnabled(paused);
    if (graph_ != nullptr)
        MarkPaused(*graph_, paused);
}
