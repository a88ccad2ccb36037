/*
 * Builds the menu bar with its actions, keys and letters, and writes the list of shortcuts shown
 * to the user. The actions do nothing by themselves; the lab connects them and keeps their enabled
 * states. Commands gathers them from the menus, and ShortcutList reads keys and names from that
 * result, so a key changed in the constructor also changes in the list. The keys handled inside
 * the windows are written out by hand in WindowKeyLines and have to be kept in step with those
 * windows.
 */
#include "lab/LabMenu.h"

#include <QKeySequence>
#include <QStringList>

namespace {

// With the window context a key works only while a window holding the action is active. Other
// windows therefore need the action added to them, for which the lab passes on Commands(). An
// empty key list leaves the action without a shortcut.
QAction* Add(QMenu* menu, const QString& text, const QList<QKeySequence>& keys = {}) {
    QAction* action = menu->addAction(text);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

QMenu* AddMenu(QMenuBar* bar, const QString& text, const QString& name) {
    QMenu* menu = bar->addMenu(text);
    menu->setAccessibleName(name); // the popup's own name, read when it opens
    return menu;
}

// Turns a label into readable text: "Save Results &As…" becomes "Save Results As…". Every
// ampersand goes, so a label meant to show one would lose it here.
QString Plain(const QString& text) {
    return QString(text).remove(QLatin1Char('&'));
}

// "Alt+F" for "&File": the letter that opens a menu of the bar.
QString MnemonicKey(const QString& text) {
    // A text with no marked letter gives an empty string.
    return QKeySequence::mnemonic(text).toString(QKeySequence::NativeText);
}

} // namespace

// The bar is created without a parent; the lab hands it to the form. Within a menu each marked
// letter is used once, so that a letter picks one command: Start takes S, which leaves t for Stop
// and e for Step. A new entry needs a letter still free in its menu.
TLabMenu::TLabMenu() : Bar(new QMenuBar) {
    Bar->setAccessibleName(QStringLiteral("Menu bar"));
    File = AddMenu(Bar, QStringLiteral("&File"), QStringLiteral("File"));
    ImportMeasured =
        Add(File, QStringLiteral("&Import Measured Data…"), {QKeySequence(Qt::CTRL | Qt::Key_I)});
    // The marked letter is A because Save All Runs, in the same menu, has S.
    SaveResults = Add(File, QStringLiteral("Save Results &As…"), {QKeySequence(Qt::CTRL | Qt::Key_S)});
    SaveAllRuns = Add(File, QStringLiteral("&Save All Runs As…"));
    // With keys of their own, so that the graph window, which has no menu bar, reaches them too.
    ExportGraph =
        Add(File, QStringLiteral("&Export Graph…"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)});
    CopyGraph = Add(File, QStringLiteral("&Copy Graph"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)});
    PrintGraph = Add(File, QStringLiteral("&Print…"), {QKeySequence(Qt::CTRL | Qt::Key_P)});
    File->addSeparator();
    Quit = Add(File, QStringLiteral("&Quit"), {QKeySequence(Qt::CTRL | Qt::Key_Q)});

    Run = AddMenu(Bar, QStringLiteral("&Run"), QStringLiteral("Run"));
    Start = Add(Run, QStringLiteral("&Start"), {QKeySequence(Qt::Key_F5)});
    Stop = Add(Run, QStringLiteral("S&top"), {QKeySequence(Qt::Key_Escape)});
    Run->addSeparator();
    // Two keys for one command; the shortcut list joins them with "or" on a single line.
    Pause =
        Add(Run, QStringLiteral("&Pause / Resume"), {QKeySequence(Qt::Key_F6), QKeySequence(Qt::Key_Pause)});
    // Choosing the action flips its tick at once, whether or not a run can be paused, so
    // TLab::UpdateCommands sets the tick again from the real state.
    Pause->setCheckable(true);
    Step = Add(Run, QStringLiteral("St&ep"), {QKeySequence(Qt::Key_F7)});

    View = AddMenu(Bar, QStringLiteral("&View"), QStringLiteral("View"));
    Graph = Add(View, QStringLiteral("&Graph"), {QKeySequence(Qt::CTRL | Qt::Key_G)});
    Energy = Add(View, QStringLiteral("&Energy"), {QKeySequence(Qt::CTRL | Qt::Key_E)});
    Sweep = Add(View, QStringLiteral("&Sweep…"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)});
    View->addSeparator();
    NextWindow = Add(View, QStringLiteral("&Next Window"), {QKeySequence(Qt::CTRL | Qt::Key_F6)});
    PreviousWindow =
        Add(View, QStringLiteral("P&revious Window"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6)});

    Help = AddMenu(Bar, QStringLiteral("&Help"), QStringLiteral("Help"));
    Shortcuts = Add(Help, QStringLiteral("&Keyboard Shortcuts"));
    About = Add(Help, QStringLiteral("&About Wobblix"));

    // Enabled by the lab once it knows the program's state.
    for (QAction* later : {SaveResults, SaveAllRuns, ExportGraph, CopyGraph, PrintGraph, Pause, Step, Energy})
        later->setEnabled(false);
}

QList<QAction*> TLabMenu::Commands() const {
    QList<QAction*> commands;
    // Follows the order of the bar and of each menu, which is also the order of the shortcut list.
    // Separators and entries that open a submenu are left out, as neither is a command. An action
    // added to one of these four menus is picked up without a change here.
    for (QMenu* menu : {File, Run, View, Help})
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->menu() == nullptr)
                commands << action;
    return commands;
}

QStringList WindowKeyLines() {
    // Each entry holds the keys, one tab and the meaning, the same form as the lines ShortcutList
    // makes from the actions. A letter such as Alt+T appears more than once because it means
    // something different in each window, so the text has to name the window.
    return {
        QStringLiteral("Ctrl+W\tClose any lab window"),
        QStringLiteral("Tab or Shift+Tab\tThe next or previous control of a window"),
        QStringLiteral("Ctrl+Tab or Ctrl+Shift+Tab\tThe graph window's next or previous tab"),
        QStringLiteral("Alt+T\tThe graph's tab Against time"),
        QStringLiteral("Alt+H\tThe graph's tab Phase"),
        QStringLiteral("Alt+N\tThe graph's tab Energy"),
        QStringLiteral("Alt+U\tThe graph's tab Residuals, once measured data is imported"),
        QStringLiteral(
            "Alt+D, Alt+V or Alt+A\tShow or hide the graph's displacement, velocity or acceleration"),
        QStringLiteral("Alt+P\tShow or hide the earlier runs in the graph"),
        QStringLiteral("Alt+X\tShow or hide the exact motion in the graph"),
        QStringLiteral("Space\tTick or clear the focused check box"),
        // The same keys and gestures on every tab of the graph.
        QStringLiteral("+ or −, the wheel, Shift+drag\tZoom the graph in or out"),
        QStringLiteral("Ctrl+arrow keys, a drag\tPan the graph"),
        QStringLiteral("Ctrl+Home, a double click\tThe whole run in the graph again"),
        // The cursor on the data, also on the Energy tab; it moves the read-out.
        QStringLiteral("Left or Right\tThe graph's cursor to the previous or next recorded step"),
        QStringLiteral("Page Up or Page Down\tThe graph's cursor a period back or on"),
        QStringLiteral("Home or End\tThe graph's cursor to the first or last step"),
        QStringLiteral(
            "Alt+T, Alt+N, Alt+V, Alt+Q, Alt+X or Alt+L\tThe import window's time column, time unit, "
            "value column, quantity, axis or length unit"),
        QStringLiteral("Alt+R\tThe import window's run time of the data's first row"),
        QStringLiteral("Alt+F or Alt+U\tFit the imported data, or use the fit in the main window"),
        QStringLiteral(
            "Alt+P, Alt+F, Alt+T, Alt+U, Alt+L or Alt+I\tThe sweep's parameter, from, to, number of "
            "runs, spacing or limit"),
        QStringLiteral("Alt+R, Alt+C or Alt+A\tRun, cancel or save the sweep"),
        QStringLiteral("Alt+Q\tThe quantity the sweep's plot shows"),
    };
}

QString ShortcutList(const TLabMenu& menu) {
    QStringList lines;
    for (QAction* action : menu.Commands()) {
        // Commands without a key, such as Save All Runs As… and About, get no line.
        if (action->shortcuts().isEmpty())
            continue;
        QStringList keys;
        for (const QKeySequence& key : action->shortcuts())
            keys << key.toString(QKeySequence::NativeText);
        lines << keys.join(QStringLiteral(" or ")) + QStringLiteral("\t") + Plain(action->text());
    }
    // The bar's own actions are the menu titles, so "&File" gives a line with Alt+F and "Open the
    // menu File".
    for (QAction* item : menu.Bar->actions())
        lines << MnemonicKey(item->text()) + QStringLiteral("\tOpen the menu ") + Plain(item->text());
    lines << QStringLiteral("Underlined letter\tThe command of an open menu");
    lines << WindowKeyLines();
    return lines.join(QLatin1Char('\n'));
}
