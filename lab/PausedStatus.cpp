/*
 * Keeps a label in the menu bar's corner in step with the pause flag and SetRunning. Both paths
 * end in Show(), which rebuilds the text and accessible name from the current values; only a pause
 * change is also announced.
 */
#include "lab/PausedStatus.h"

#include "lab/PausedState.h"
#include "lab/RunStateNotice.h"

#include <QMenuBar>

TPausedStatus::TPausedStatus(QMenuBar& bar, const TPausedState& paused)
    : paused_(paused), notice_(new TRunStateNotice(this)) {
    setObjectName(QStringLiteral("runState"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setContentsMargins(0, 0, 6, 0);
    bar.setCornerWidget(this, Qt::TopRightCorner);
    connect(&paused, &TPausedState::Changed, this, [this](bool) {
        // Show() comes first: the announcement takes the accessible name that it sets.
        Show();
        notice_->Announce(accessibleName());
    });
    // The state leaves with the lab, and so does this; the menu bar stays with the form.
    connect(&paused, &QObject::destroyed, this, &QObject::deleteLater);
    Show();
}

void TPausedStatus::SetRunning(bool running) {
    running_ = running;
    Show();
}

QString TPausedStatus::NameOf(bool running, bool paused) {
    // Paused outranks running: NameOf(false, true) still gives "Run paused".
    if (paused)
        return QStringLiteral("Run paused");
    return running ? QStringLiteral("Run going on") : QStringLiteral("No run");
}

void TPausedStatus::Show() {
    const bool paused = paused_.Paused();
    setText(paused ? QStringLiteral("Paused") : QString());
    setAccessibleName(NameOf(running_, paused));
}
