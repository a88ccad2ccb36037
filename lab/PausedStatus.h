#pragma once
// The run's state at the right end of the main window's menu bar: "Paused" while the run is held,
// nothing otherwise, and an accessible name that changes with it, so that a screen reader
// announces a pause and a resume. It never touches the main window's caption or client area.

#include <QLabel>

class QMenuBar;
class TPausedState;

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
};
