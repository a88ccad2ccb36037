/*
 * Adds the setup commands to the File menu and takes setup files dropped on lab windows. Menu
 * choices, drops and the command line's file wait in Queue for the message loop; those that open a
 * file meet in Open, which checks everything before it sets the controls and updates the recent
 * list. SaveAs and Save meet in Write, which changes that list only after a successful save. One
 * event filter on the whole application refreshes the enabled states before a key and handles the
 * drops.
 */
#include "lab/setup/SetupCommands.h"

#include "lab/AtomicSave.h"
#include "lab/LabMenu.h"
#include "lab/setup/core/SetupWrite.h"
#include "spring/Spring.h"
#include "vcl/Dialogs.h"
#include "vcl/Dispatch.h"
#include "vcl/Forms.h"
#include "vcl/Services.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QKeySequence>
#include <QMenu>
#include <QMetaObject>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

const char* const SetupFilter = "Wobblix setups (*.wobblix);;All files (*)";

std::string ProblemsText(const std::string& path, const std::vector<TSetupProblem>& problems) {
    std::string text = "The setup could not be opened from " + path + ":";
    for (const TSetupProblem& problem : problems) {
        text += '\n';
        text += Describe(problem);
    }
    return text;
}

// The one local file a drag carries, or "" when it carries anything else.
std::string DraggedFile(const QMimeData* data) {
    // Two files, a web link or plain text all give "", and Filter then leaves the event to the
    // widget.
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1 ||
        !data->urls().front().isLocalFile())
        return {};
    return data->urls().front().toLocalFile().toStdString();
}

} // namespace

// Besides filtering events, this object is the context of the connections and queued calls. Their
// lambdas hold the commands' `this`, and Qt drops them when the context is destroyed. As the last
// member declared, events_ is destroyed first, while the other members still exist.
class TSetupCommands::Events : public QObject {
public:
    explicit Events(TSetupCommands& commands) : commands_(commands) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override { return commands_.Filter(watched, event); }

private:
    TSetupCommands& commands_;
};

TSetupCommands::TSetupCommands(TLabMenu& menu, TForm& form, const TSetupControls& controls,
                               std::string settingsFile)
    : form_(form), controls_(controls), recent_(std::move(settingsFile)),
      events_(std::make_unique<Events>(*this)) {
    // Inserting each item before the same action keeps them in the order of the calls; in an empty
    // menu `first` is null, and Qt appends them instead.
    QAction* first = menu.File->actions().isEmpty() ? nullptr : menu.File->actions().front();
    open_ = new QAction(QStringLiteral("&Open Setup…"), menu.File);
    open_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    open_->setShortcutContext(Qt::WindowShortcut);
    recentMenu_ = new QMenu(QStringLiteral("Open &Recent"), menu.File);
    save_ = new QAction(QStringLiteral("Save Setup &As…"), menu.File);
    save_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    save_->setShortcutContext(Qt::WindowShortcut);
    menu.File->insertAction(first, open_);
    menu.File->insertMenu(first, recentMenu_);
    menu.File->insertAction(first, save_);
    menu.File->insertSeparator(first);

    Connect(open_, [this] {
        // The command runs later than the click or key, and a run may have begun meanwhile, so the
        // state is looked at again before a dialog appears.
        UpdateCommands();
        if (!open_->isEnabled())
            return;
        const std::string path = ChooseOpenFile(TOpenRequest{"Open Setup", SetupFilter});
        if (!path.empty())
            Open(path);
    });
    Connect(save_, [this] { SaveAs(); });
    QObject::connect(menu.File, &QMenu::aboutToShow, events_.get(), [this] { UpdateCommands(); });
    QObject::connect(recentMenu_, &QMenu::aboutToShow, events_.get(), [this] { FillRecentMenu(); });
    FillRecentMenu();
}

// Defined here, where Events is complete, because unique_ptr needs the whole type to delete it.
TSetupCommands::~TSetupCommands() = default;

void TSetupCommands::Connect(QAction* action, std::function<void()> command) {
    QObject::connect(action, &QAction::triggered, events_.get(),
                     [this, command = std::move(command)] { Queue(command); });
}

// Every command runs from the message loop, once the menu that chose it has closed.
void TSetupCommands::Queue(std::function<void()> command) {
    // The queued call owns its copy of the command, so it does not depend on the action that
    // started it.
    QMetaObject::invokeMethod(
        events_.get(), [command = std::move(command)] { Dispatch(command); }, Qt::QueuedConnection);
}

void TSetupCommands::UpdateCommands() {
    open_->setEnabled(SetupControlsUsable(controls_));
    recentMenu_->setEnabled(SetupControlsUsable(controls_));
}

void TSetupCommands::FillRecentMenu() {
    // This deletes the old entries, also the one whose command may be running now through Open;
    // that command lives on in the queue's copy.
    recentMenu_->clear();
    const std::vector<std::string> files = recent_.Files();
    if (files.empty()) {
        recentMenu_->addAction(QStringLiteral("No recent setups"))->setEnabled(false);
        return;
    }
    int number = 0;
    for (const std::string& file : files) {
        // The path is filled in last, so that a "%1" within it is not taken for a place marker.
        // The third entry starts with "&3", which makes 3 its key in the menu.
        const QString text = QStringLiteral("&%1 %2").arg(++number).arg(QString::fromStdString(file));
        QAction* action = recentMenu_->addAction(text);
        Connect(action, [this, file] { OpenRecent(file); });
    }
}

bool TSetupCommands::Open(const std::string& path) {
    // Asked here as well as in the menu, because drops, recent entries and the command line reach
    // Open without passing the menu's check.
    if (!SetupControlsUsable(controls_)) {
        MessageDlg("A setup cannot be opened during a run.", mtInformation, {mbOK}, 0);
        return false;
    }
    TCheckedSetup checked = OpenSetupFile(path, controls_.Spring->Height());
    // The way can be checked only with converted values, so the file must pass first; this adds to
    // the same problems, hence the second Ok().
    if (checked.Ok())
        CheckTheWay(controls_, checked.Values, checked.Reading.Problems);
    if (!checked.Ok()) {
        MessageDlg(ProblemsText(path, checked.Reading.Problems), mtError, {mbOK}, 0);
        return false;
    }
    ApplySetup(controls_, checked.Reading.Setup);
    recent_.Add(path);
    FillRecentMenu();
    // By now the controls are set and the path is listed; warnings only inform, and the result
    // stays true.
    if (!checked.Reading.Warnings.empty()) {
        std::string text =
            "The setup was opened from " + path + "; what this program does not know was left out:";
        for (const TSetupProblem& warning : checked.Reading.Warnings) {
            text += '\n';
            text += Describe(warning);
        }
        MessageDlg(text, mtWarning, {mbOK}, 0);
    }
    return true;
}

void TSetupCommands::OpenWhenShown(const std::string& path) {
    Queue([this, path] { Open(path); });
}

void TSetupCommands::OpenRecent(const std::string& path) {
    if (!QFileInfo::exists(QString::fromStdString(path))) {
        recent_.Remove(path);
        FillRecentMenu();
        MessageDlg("The setup " + path + " is no longer there; it was removed from File > Open Recent.",
                   mtInformation, {mbOK}, 0);
        return;
    }
    // A file that exists but is refused by Open keeps its entry.
    Open(path);
}

bool TSetupCommands::SaveAs() {
    const TSetupValues values = WindowValues(controls_); // a field that is no number: its error, no file
    std::string path = ChooseSaveFile(TSaveRequest{"Save Setup As", "setup.wobblix", SetupFilter});
    if (path.empty())
        return false;
    // "pendulum" becomes "pendulum.wobblix", while "pendulum.txt" keeps the ending the user typed.
    if (QFileInfo(QString::fromStdString(path)).suffix().isEmpty())
        path += SetupSuffix;
    return Write(path, values);
}

bool TSetupCommands::Save(const std::string& path) {
    return Write(path, WindowValues(controls_));
}

bool TSetupCommands::Write(const std::string& path, const TSetupValues& values) {
    const std::string text = SetupText(values);
    const bool saved = AtomicSave(path, "The setup could not be saved to", [&text](QIODevice& file) {
        // A short write counts as a failure, not only an error result.
        return file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
    });
    if (saved) {
        recent_.Add(path);
        FillRecentMenu();
    }
    return saved;
}

// Judges the top-level window, so an event on a child widget counts for the window around it.
// Dialogs, popups and menus have other window types and are left out.
bool TSetupCommands::IsLabWindow(const QObject* object) const {
    const auto* widget = qobject_cast<const QWidget*>(object);
    if (widget == nullptr)
        return false;
    const QWidget* window = widget->window();
    return window != nullptr && window->windowType() == Qt::Window && window != form_.Widget();
}

bool TSetupCommands::Filter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    // Qt sends this before it matches a shortcut, so Ctrl+O meets the present state even if the
    // File menu has not been opened since a run began.
    case QEvent::ShortcutOverride:
        UpdateCommands();
        break;
    case QEvent::Show:
        // A lab window takes setup files; the main window stays as it is and takes none.
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() && IsLabWindow(watched))
            static_cast<QWidget*>(watched)->setAcceptDrops(true);
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
        if (IsLabWindow(watched)) {
            // Qt's drag enter and move events both derive from QDropEvent, so one cast serves
            // both.
            auto* drag = static_cast<QDropEvent*>(event);
            if (!DraggedFile(drag->mimeData()).empty()) {
                drag->acceptProposedAction();
                return true;
            }
        }
        break;
    case QEvent::Drop:
        if (IsLabWindow(watched)) {
            auto* drop = static_cast<QDropEvent*>(event);
            const std::string path = DraggedFile(drop->mimeData());
            if (!path.empty()) {
                drop->acceptProposedAction();
                // The drop is answered first; the message boxes Open may show then come from the
                // message loop, not from within the drop.
                Queue([this, path] { Open(path); });
                return true;
            }
        }
        break;
    default:
        break;
    }
    return false;
}
