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

    QAction* ImportMeasured; // Ctrl+I: not during a run
    QAction* SaveResults;    // Ctrl+S
    QAction* SaveAllRuns;    // every run of the history in one CSV
    QAction* ExportGraph;    // Ctrl+Shift+E
    QAction* CopyGraph;      // Ctrl+Shift+C
    QAction* PrintGraph;     // Ctrl+P
    QAction* Quit;           // Ctrl+Q: a close request like any other
    QAction* Start;          // F5
    QAction* Stop;           // Esc
    QAction* Pause;          // F6 and the Pause key; checkable
    QAction* Step;           // F7, while paused
    QAction* Graph;          // Ctrl+G
    QAction* Energy;         // Ctrl+E
    QAction* Sweep;          // Ctrl+Shift+R
    QAction* NextWindow;     // Ctrl+F6: main, graph, energy, then the others in opening order
    QAction* PreviousWindow; // Ctrl+Shift+F6
    QAction* Shortcuts;
    QAction* About;

    // Every command of every menu, in the menus' order: what each lab window takes with its keys.
    QList<QAction*> Commands() const;
};

// The keys of the lab's windows that are not menu commands, "keys\twhat they do", one a line.
QStringList WindowKeyLines();

// The text of Help > Keyboard Shortcuts: every menu command's key, the menus' letters, and the
// keys of the lab's windows, one a line.
QString ShortcutList(const TLabMenu& menu);
