#pragma once
// File > Import Measured Data… (Ctrl+I): the desktop's file dialog, the file read and looked at in
// the background with a progress box and Cancel, and a window of the lab for it. Refused during a
// run, like the fields; a file that cannot be used gives one message naming the cause and changes
// nothing.

#include "lab/measured/ModelFields.h"

#include <string>
#include <vector>

class QWidget;
class TImportWindow;
class TLabWindows;

class TMeasuredImport {
public:
    TMeasuredImport(TLabWindows& windows, const TModelFields& fields);

    // Asks for a file and imports it; nothing for Cancel.
    void Import();
    // Imports `path`: its window, shown, once the file could be used.
    TImportWindow* Import(const std::string& path);
    // The import windows' buttons follow the program's state.
    void UpdateCommands();
    bool Usable() const; // the fields take input: no run is going on

private:
    TLabWindows& windows_;
    TModelFields fields_;
    std::vector<TImportWindow*> opened_; // owned by the lab's windows
};
