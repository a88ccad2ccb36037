#pragma once
// The main window's menu bar: one named action per command, so that each part of the lab wires
// and enables its own. The bar belongs to the form once it is installed.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

class TLabMenu {
public:
    TLabMenu();

    QMenuBar* Bar;
    QMenu* File;
    QMenu* Run;
    QMenu* View;
    QMenu* Help;

    QAction* SaveResults; // Ctrl+S
    QAction* ExportGraph;
    QAction* CopyGraph;
    QAction* Quit;  // Ctrl+Q: a close request like any other
    QAction* Start; // F5
    QAction* Stop;  // Esc
    QAction* Pause; // F6 and the Pause key; checkable
    QAction* Step;  // F7, while paused
    QAction* Graph; // Ctrl+G
    QAction* Energy;
    QAction* Shortcuts;
    QAction* About;
};

// The shortcut list of Help > Keyboard Shortcuts, one command a line.
QString ShortcutList(const TLabMenu& menu);
