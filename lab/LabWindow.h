#pragma once
// What every window of the lab has: a frame with its title, which says that the run is paused
// while it is; Ctrl+W, which closes it; and the keys of every menu command, which work in it as
// in the main window. A new window derives from it and is handed to the lab's windows.

#include <QList>
#include <QString>
#include <QWidget>

class QAction;
class TPausedState;

class TLabWindow : public QWidget {
    Q_OBJECT
public:
    explicit TLabWindow(const QString& title);

    // Follows `paused` from now on and takes the menu's `commands` with their keys.
    void Attach(const TPausedState& paused, const QList<QAction*>& commands);
    bool Paused() const;
    QString Title() const { return title_; } // without the paused mark
    // The window opens beside `main` the first time it is shown; from then on it reopens where the
    // user left it.
    void OpenBeside(const QWidget& main);
    void setVisible(bool visible) override;

signals:
    void Shown(bool shown); // the window was shown or hidden

protected:
    // What the window shows of the paused state beyond its title.
    virtual void ShowPaused(bool paused);
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void UpdateTitle();
    void Place();

    QString title_;
    const TPausedState* paused_ = nullptr;
    const QWidget* main_ = nullptr;
    bool placed_ = false;
};
