#pragma once
// The run's state at the right end of the main window's menu bar: "Paused" while the run is held,
// nothing otherwise, and an accessible name that changes with it; a pause and a resume are also
// announced to a screen reader as a notification. It never touches the main window's caption or client area.

#include <QLabel>

class QMenuBar;
class TPausedState;
class TRunStateNotice;

class TPausedStatus : public QLabel {
    Q_OBJECT
public:
    TPausedStatus(QMenuBar& bar, const TPausedState& paused);

    // Whether a run is going on, for the name while it is not paused.
    void SetRunning(bool running);

    static QString NameOf(bool running, bool paused);

private:
    void Show();

    const TPausedState& paused_;
    bool running_ = false;
    TRunStateNotice* notice_; // a child: what a screen reader speaks at a pause and a resume
};
