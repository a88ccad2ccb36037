#include "lab/LabMenu.h"

#include <QKeySequence>
#include <QStringList>

namespace {

QAction* Add(QMenu* menu, const QString& text, const QList<QKeySequence>& keys = {}) {
    QAction* action = menu->addAction(text);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

} // namespace

TLabMenu::TLabMenu() : Bar(new QMenuBar) {
    Bar->setAccessibleName(QStringLiteral("Menu bar"));
    File = Bar->addMenu(QStringLiteral("&File"));
    SaveResults = Add(File, QStringLiteral("Save Results &As…"), {QKeySequence(Qt::CTRL | Qt::Key_S)});
    ExportGraph = Add(File, QStringLiteral("&Export Graph…"));
    CopyGraph = Add(File, QStringLiteral("&Copy Graph"));
    File->addSeparator();
    Quit = Add(File, QStringLiteral("&Quit"), {QKeySequence(Qt::CTRL | Qt::Key_Q)});

    Run = Bar->addMenu(QStringLiteral("&Run"));
    Start = Add(Run, QStringLiteral("&Start"), {QKeySequence(Qt::Key_F5)});
    Stop = Add(Run, QStringLiteral("S&top"), {QKeySequence(Qt::Key_Escape)});
    Run->addSeparator();
    Pause =
        Add(Run, QStringLiteral("&Pause / Resume"), {QKeySequence(Qt::Key_F6), QKeySequence(Qt::Key_Pause)});
    Pause->setCheckable(true);
    Step = Add(Run, QStringLiteral("St&ep"), {QKeySequence(Qt::Key_F7)});

    View = Bar->addMenu(QStringLiteral("&View"));
    Graph = Add(View, QStringLiteral("&Graph"), {QKeySequence(Qt::CTRL | Qt::Key_G)});
    Energy = Add(View, QStringLiteral("&Energy"));

    Help = Bar->addMenu(QStringLiteral("&Help"));
    Shortcuts = Add(Help, QStringLiteral("&Keyboard Shortcuts"));
    About = Add(Help, QStringLiteral("&About Wobblix"));

    // Filled in by the parts of the lab that provide them.
    for (QAction* later : {SaveResults, ExportGraph, CopyGraph, Pause, Step, Energy})
        later->setEnabled(false);
}

QString ShortcutList(const TLabMenu& menu) {
    QStringList lines;
    for (QMenu* sub : {menu.File, menu.Run, menu.View, menu.Help}) {
        for (QAction* action : sub->actions()) {
            if (action->isSeparator() || action->shortcuts().isEmpty())
                continue;
            QStringList keys;
            for (const QKeySequence& key : action->shortcuts())
                keys << key.toString(QKeySequence::NativeText);
            lines << keys.join(QStringLiteral(" or ")) + QStringLiteral("\t") +
                         QString(action->text()).remove(QLatin1Char('&'));
        }
    }
    lines << QStringLiteral("Ctrl+W\tClose the graph window");
    lines << QStringLiteral("+ or −\tZoom the graph in or out") << QStringLiteral("Arrow keys\tPan the graph")
          << QStringLiteral("Home\tThe whole run in the graph again");
    return lines.join(QLatin1Char('\n'));
}
