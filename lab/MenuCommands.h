#pragma once
// The menu's wiring and enabling: each command runs from the message loop once the menu or key
// that chose it is done, and the commands' enabled and checked states follow the program's state
// as it changes (a control enabled, covered, shown or hidden anywhere in the program), not only
// when a menu opens or a key arrives, so that assistive technology reads them true at any time.

#include <QObject>

#include <functional>

class QAction;
class QMenu;

class TMenuCommands : public QObject {
public:
    // `update` sets every command's state from the program's state.
    explicit TMenuCommands(std::function<void()> update);
    ~TMenuCommands() override;

    // Runs `command` through the event dispatch whenever `action` is triggered.
    void Connect(QAction* action, std::function<void()> command);
    // The states are set afresh each time `menu` opens.
    void UpdateOnOpen(QMenu* menu);
    void Update() const { update_(); } // now
    void UpdateSoon();                 // once, from the message loop

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> update_;
    bool updatePending_ = false;
};
