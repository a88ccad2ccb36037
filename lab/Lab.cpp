#include "lab/Lab.h"

#include "lab/EnergyTraces.h"
#include "lab/EnergyWindow.h"
#include "lab/GraphWindow.h"
#include "lab/LabMenu.h"
#include "spring/Spring.h"
#include "vcl/Dialogs.h"
#include "vcl/Dispatch.h"
#include "vcl/Forms.h"
#include "vcl/Services.h"
#include "vcl/StdCtrls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMetaObject>

#include <utility>

// Keeps the commands' enabled states current before any key is matched against the shortcuts,
// and runs every command from the message loop, once the menu that chose it has closed.
class TLab::Events : public QObject {
public:
    explicit Events(TLab& lab) : lab_(lab) { qApp->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride)
            lab_.UpdateCommands();
        return false;
    }

    void Queue(std::function<void()> command) {
        QMetaObject::invokeMethod(
            this, [command = std::move(command)] { Dispatch(command); }, Qt::QueuedConnection);
    }

private:
    TLab& lab_;
};

namespace {

// A control the user can reach: it and every panel holding it enabled, none of them covered.
bool Usable(const TControl* control) {
    for (; control != nullptr; control = control->Parent())
        if (!control->Enabled() || control->Covered())
            return false;
    return true;
}

void ClickButton(TButton* button) {
    if (auto* widget = qobject_cast<QAbstractButton*>(button->Widget()))
        widget->click();
}

} // namespace

TLab::TLab(TForm& form, TSpring& spring, const TLabControls& controls)
    : form_(form), spring_(spring), controls_(controls), menu_(std::make_unique<TLabMenu>()),
      events_(std::make_unique<Events>(*this)), self_(std::make_shared<TLab*>(this)) {
    form_.SetMenuBar(menu_->Bar);
    Wire();
    Listen();
    UpdateCommands();
}

TLab::~TLab() {
    *self_ = nullptr;
}

void TLab::Wire() {
    Connect(menu_->Quit, [this] { form_.Close(); });
    Connect(menu_->Start, [this] { StartCommand(); });
    Connect(menu_->Stop, [this] { ClickStop(); });
    Connect(menu_->Graph, [this] { ShowGraph(); });
    Connect(menu_->Shortcuts,
            [this] { MessageDlg(ShortcutList(*menu_).toStdString(), mtInformation, {mbOK}, 0); });
    Connect(menu_->About, [this] {
        if (controls_.About)
            controls_.About();
    });
    WireRunCommands();
    for (QMenu* menu : {menu_->File, menu_->Run, menu_->View, menu_->Help})
        QObject::connect(menu, &QMenu::aboutToShow, events_.get(), [this] { UpdateCommands(); });
}

void TLab::Connect(QAction* action, std::function<void()> command) {
    QObject::connect(action, &QAction::triggered, events_.get(),
                     [this, command = std::move(command)] { events_->Queue(command); });
}

void TLab::Listen() {
    std::shared_ptr<TLab*> self = self_;
    spring_.RunListeners().Add(TRunListener{[self](const TSpring& spring) {
                                                if (TLab* lab = *self)
                                                    lab->OnRunStart(spring);
                                            },
                                            [self](const TRunStep& step) {
                                                if (TLab* lab = *self)
                                                    lab->OnStep(step);
                                            },
                                            [self](const TSpring&) {
                                                if (TLab* lab = *self)
                                                    lab->OnRunEnd();
                                            }});
}

void TLab::OnRunStart(const TSpring& spring) {
    history_.Begin(spring.Parameters());
    lastFollow_ = Services().Milliseconds();
    undrawn_ = 0;
    if (graph_ != nullptr)
        graph_->BeginRun();
    if (energy_ != nullptr)
        energy_->BeginRun();
    if (energyTraces_ != nullptr)
        energyTraces_->Update(history_.Current()); // a new record: they start over
}

void TLab::OnRunEnd() {
    history_.End();
    if (graph_ != nullptr)
        graph_->ShowWholeRun();
    ShowPaused(false);
    FollowEnergy();
}

void TLab::OnStep(const TRunStep& step) {
    history_.Add(step);
    if (!Watching())
        return;
    if (step.Drawn || spring_.Paused()) { // a frame, or a single step
        FollowNow();
        return;
    }
    // Undrawn steps come fast and without a sleep: a look at the clock now and then is enough.
    if (++undrawn_ % FollowCheckEvery != 0)
        return;
    if (Services().Milliseconds() - lastFollow_ >= FollowQuietMs)
        FollowNow();
}

void TLab::FollowNow() {
    lastFollow_ = Services().Milliseconds();
    undrawn_ = 0;
    if (graph_ != nullptr)
        graph_->Follow();
    FollowEnergy();
}

TGraphWindow& TLab::Graph() {
    if (graph_ == nullptr) {
        graph_ = std::make_unique<TGraphWindow>(history_);
        graph_->BeginRun(); // shows what the record holds, following it
        AddEnergyTraces();
    }
    return *graph_;
}

void TLab::ShowGraph() {
    Present(Graph());
}

void TLab::Present(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

void TLab::UpdateCommands() {
    menu_->Start->setEnabled(Usable(controls_.Start));
    menu_->Stop->setEnabled(Usable(controls_.Stop));
    UpdateRunCommands();
}

// As a click on Start: the focus moves to Start first, so that a field's exit rule runs, and a
// start whose focus change raised a message is dropped.
void TLab::StartCommand() {
    UpdateCommands();
    if (!menu_->Start->isEnabled())
        return;
    const unsigned dialogs = DialogsShown();
    // A click on Start activates its window first, which gives the field its focus back; only then
    // does the focus move on, and the field's exit rule run.
    if (QWidget* window = form_.Widget(); window != nullptr && !window->isActiveWindow())
        QApplication::setActiveWindow(window);
    controls_.Start->SetFocus();
    if (DialogsShown() != dialogs)
        return;
    ClickButton(controls_.Start);
}

void TLab::ClickStop() {
    UpdateCommands();
    if (menu_->Stop->isEnabled())
        ClickButton(controls_.Stop);
}
