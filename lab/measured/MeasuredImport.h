#pragma once
// File > Import Measured Data… (Ctrl+I): the desktop's file dialog, the file read and looked at in
// the background with a progress box and Cancel, and a window of the lab for it. Refused during a
// run, like the fields; a file that cannot be used gives one message naming the cause and changes
// nothing. The series of the newest import window on show is drawn in the graph window; when that
// window is closed, the next newest one on show takes its place.

#include "lab/setup/SetupControls.h"

#include <memory>
#include <string>
#include <vector>

class QObject;
class QWidget;
class TImportWindow;
class TLabWindows;
class TMeasuredOverlay;

class TMeasuredImport {
public:
    TMeasuredImport(TLabWindows& windows, const TSetupControls& window);
    ~TMeasuredImport();
    TMeasuredImport(const TMeasuredImport&) = delete;
    TMeasuredImport& operator=(const TMeasuredImport&) = delete;

    // Asks for a file and imports it; nothing for Cancel.
    void Import();
    // Imports `path`: its window, shown, once the file could be used.
    TImportWindow* Import(const std::string& path);
    // The import windows' buttons follow the program's state.
    void UpdateCommands();
    bool Usable() const; // the fields take input: no run is going on
    // The import window whose series the graph window draws, if any.
    TImportWindow* Drawn() const { return drawn_; }

private:
    void Draw(TImportWindow* window); // null: none
    TImportWindow* NewestShown() const;
    void Redraw();

    TLabWindows& windows_;
    TSetupControls window_;
    std::vector<TImportWindow*> opened_; // owned by the lab's windows
    TImportWindow* drawn_ = nullptr;
    std::unique_ptr<TMeasuredOverlay> overlay_; // on the graph window, from the first import on
    std::unique_ptr<QObject> context_;          // the windows' signals reach this object only while it lives
};
