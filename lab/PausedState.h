#pragma once
// Whether the run is held by Pause: the one flag that the menu, the lab's windows and the menu
// bar's status read. Each of them is told when it changes.

#include <QObject>

class TPausedState : public QObject {
    Q_OBJECT
public:
    bool Paused() const { return paused_; }
    void Set(bool paused);

signals:
    void Changed(bool paused);

private:
    bool paused_ = false;
};
