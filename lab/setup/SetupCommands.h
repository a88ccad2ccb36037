#pragma once
// The setup commands of the File menu: Open Setup… (Ctrl+O), Open Recent and Save Setup As…
// (Ctrl+Shift+S); a setup file dropped on a lab window (the main window takes no drops); and the
// setup named on the command line, opened once the window is shown. Opening checks the whole file
// first and changes nothing unless all of it passes; it is refused during a run, like the fields.

#include "lab/setup/RecentSetups.h"
#include "lab/setup/SetupControls.h"
#include "lab/setup/core/SetupFile.h"

#include <functional>
#include <memory>
#include <string>

class QAction;
class QEvent;
class QObject;
class QMenu;
class TForm;
class TLabMenu;

class TSetupCommands {
public:
    // Adds the commands at the top of the menu's File menu.
    TSetupCommands(TLabMenu& menu, TForm& form, const TSetupControls& controls, std::string settingsFile);
    ~TSetupCommands();
    TSetupCommands(const TSetupCommands&) = delete;
    TSetupCommands& operator=(const TSetupCommands&) = delete;

    // Opens a setup file: true once the controls are set; otherwise one box said why.
    bool Open(const std::string& path);
    // Opens `path` from the message loop, once the window is shown (the command line's file).
    void OpenWhenShown(const std::string& path);
    // Asks for a file and saves the window's setup there; false for Cancel or a failure.
    bool SaveAs();
    bool Save(const std::string& path);
    // Opens the recent entry, or removes it with a message when its file has gone.
    void OpenRecent(const std::string& path);

    TRecentSetups& Recent() { return recent_; }
    QAction* OpenAction() const { return open_; }
    QMenu* RecentMenu() const { return recentMenu_; }
    QAction* SaveAction() const { return save_; }

private:
    class Events; // the drops on lab windows, the enabled states before a key, the queue

    bool Write(const std::string& path, const TSetupValues& values);
    void Connect(QAction* action, std::function<void()> command);
    void Queue(std::function<void()> command);
    void UpdateCommands();
    void FillRecentMenu();
    bool IsLabWindow(const QObject* object) const;
    bool Filter(QObject* watched, QEvent* event);

    TForm& form_;
    TSetupControls controls_;
    TRecentSetups recent_;
    QAction* open_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QAction* save_ = nullptr;
    std::unique_ptr<Events> events_;
};
