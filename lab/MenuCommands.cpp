/*
 * Turns action triggers into commands posted to the event loop, and changes in the application's
 * widgets into refreshes of the commands' states through update_. The application-wide event
 * filter refreshes at once for a key and otherwise through UpdateSoon, which merges a burst of
 * changes into one queued call.
 */
#include "lab/MenuCommands.h"

#include "vcl/Dispatch.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMetaObject>

#include <utility>

TMenuCommands::TMenuCommands(std::function<void()> update) : update_(std::move(update)) {
    qApp->installEventFilter(this);
}

TMenuCommands::~TMenuCommands() = default;

void TMenuCommands::Connect(QAction* action, std::function<void()> command) {
    QObject::connect(action, &QAction::triggered, this, [this, command = std::move(command)] {
        QMetaObject::invokeMethod(
            this, [command] { Dispatch(command); }, Qt::QueuedConnection);
    });
}

void TMenuCommands::UpdateOnOpen(QMenu* menu) {
    QObject::connect(menu, &QMenu::aboutToShow, this, [this] { update_(); });
}

void TMenuCommands::UpdateSoon() {
    if (updatePending_)
        return;
    updatePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before update_() runs, so that a change made during the update queues
            // another one instead of being dropped.
            updatePending_ = false;
            update_();
        },
        Qt::QueuedConnection);
}

bool TMenuCommands::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    // Updated at once: a queued update would come after the key is matched.
    case QEvent::ShortcutOverride: // a key is about to be matched against the commands' keys
        update_();
        break;
    case QEvent::EnabledChange: // the states below are those of some control or window
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        UpdateSoon();
        break;
    default:
        break;
    }
    return false;
}
