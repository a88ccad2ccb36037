#pragma once
// A notification for screen readers: shown for a moment whenever the run is paused or resumed, with
// the run's state as its name. A screen reader speaks a notification when it appears, where a
// label's new name (that of the menu bar's state) goes unsaid unless the label has the focus. It
// has no size and draws nothing.

#include <QWidget>

class TRunStateNotice : public QWidget {
    Q_OBJECT
public:
    explicit TRunStateNotice(QWidget* parent);

    void Announce(const QString& text);
};
