// The same keys in every window: each menu command's key works from the graph and the energy
// window as from the main one, and Ctrl+F6 / Ctrl+Shift+F6 move round the program's windows.

#include "LabFixture.h"
#include "lab/EnergyWindow.h"
#include "lab/LabWindow.h"
#include "lab/LabWindows.h"

#include <QApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QtTest/QTest>

#include <map>
#include <set>

namespace {

// Every command of the menu bar that has a key, read from the bar itself.
std::vector<QAction*> KeyedCommands(const QMenuBar& bar) {
    std::vector<QAction*> keyed;
    for (QAction* item : bar.actions())
        if (item->menu() != nullptr)
            for (QAction* action : item->menu()->actions())
                if (!action->isSeparator() && !action->shortcuts().isEmpty())
                    keyed.push_back(action);
    return keyed;
}

// Presses `key` in `window` as the user does: the window active, the key to its focused control.
void PressIn(QWidget* window, const QKeySequence& key) {
    QApplication::setActiveWindow(window);
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QTest::keySequence(target, key);
}

class LabWindowKeysTest : public LabTest {
protected:
    void SetUp() override {
        LabTest::SetUp();
        lab->ShowGraph();
        lab->ShowEnergy();
        Application->ProcessMessages();
    }

    std::vector<QWidget*> LabWindows() const { return {&lab->Graph(), &lab->Energy()}; }
};

// Each command's key, in a paused run and after it, in each lab window: the command is triggered
// whenever it is enabled, and between the two states every command was.
TEST_F(LabWindowKeysTest, EveryMenuCommandsKeyWorksInTheGraphAndTheEnergyWindow) {
    const std::vector<QAction*> keyed = KeyedCommands(*Form1->MenuBar());
    ASSERT_GE(keyed.size(), 10u);
    std::map<QAction*, int> triggered;
    for (QAction* action : keyed) {
        // Only the keys are under test here: what each command does is tested on its own.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QObject::connect(action, &QAction::triggered, [&triggered, action] { ++triggered[action]; });
    }
    std::map<QWidget*, std::set<QAction*>> worked;
    auto pressEveryKey = [&](const char* state) {
        for (QWidget* window : LabWindows()) {
            for (QAction* action : keyed) {
                SCOPED_TRACE(std::string(state) + ", " + window->windowTitle().toStdString() + ", " +
                             action->text().toStdString());
                lab->UpdateCommands();
                if (!action->isEnabled())
                    continue;
                for (const QKeySequence& key : action->shortcuts()) {
                    const int before = triggered[action];
                    PressIn(window, key);
                    EXPECT_EQ(triggered[action], before + 1) << key.toString().toStdString();
                }
                worked[window].insert(action);
            }
        }
    };
    After(1500, [&] {
        Form1->Spring->SetPaused(true); // held at the spring's gate, the lab's Pause being cut off
        pressEveryKey("paused");
        Form1->Spring->SetPaused(false);
        Form1->Spring->SetTag(1); // the stop request
    });
    Form1->StartBtnClick(Form1->StartBtn);
    Application->ProcessMessages();
    pressEveryKey("after the run");
    for (QWidget* window : LabWindows())
        EXPECT_EQ(worked[window].size(), keyed.size()) << window->windowTitle().toStdString();
}

TEST_F(LabWindowKeysTest, CtrlF6MovesRoundTheWindowsAndCtrlShiftF6Back) {
    QWidget* main = Form1->Widget();
    QWidget* graph = &lab->Graph();
    QWidget* energy = &lab->Energy();
    const QKeySequence next(Qt::CTRL | Qt::Key_F6);
    const QKeySequence back(Qt::CTRL | Qt::SHIFT | Qt::Key_F6);
    struct Move {
        QKeySequence key;
        QWidget* to;
    };
    const Move round[] = {{next, graph}, {next, energy}, {next, main},  {back, energy},
                          {back, graph}, {back, main},   {back, energy}};
    QApplication::setActiveWindow(main);
    for (const Move& move : round) {
        SCOPED_TRACE(move.to->windowTitle().toStdString());
        PressIn(QApplication::activeWindow(), move.key);
        Application->ProcessMessages();
        EXPECT_EQ(QApplication::activeWindow(), move.to);
    }
    // A closed window is left out of the round.
    QTest::keyClick(energy, Qt::Key_W, Qt::ControlModifier);
    QApplication::setActiveWindow(main);
    for (QWidget* to : {graph, main}) {
        PressIn(QApplication::activeWindow(), next);
        Application->ProcessMessages();
        EXPECT_EQ(QApplication::activeWindow(), to);
    }
}

// A window of a later kind, handed to the lab's windows: it takes the menu's keys, Ctrl+W and the
// paused flag, and comes after the graph and the energy in the round.
TEST_F(LabWindowKeysTest, AnAdoptedWindowJoinsTheRoundAfterTheGraphAndTheEnergy) {
    TLabWindow& later = lab->Windows().Adopt(std::make_unique<TLabWindow>(QStringLiteral("Wobblix - Later")));
    TLabWindows::Present(later);
    Application->ProcessMessages();
    EXPECT_EQ(later.actions(), lab->Menu().Commands());
    EXPECT_FALSE(later.Paused());
    const std::vector<TLabWindow*> order = lab->Windows().InOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[2], &later);
    QApplication::setActiveWindow(&lab->Energy());
    PressIn(&lab->Energy(), QKeySequence(Qt::CTRL | Qt::Key_F6));
    Application->ProcessMessages();
    EXPECT_EQ(QApplication::activeWindow(), &later);
    PressIn(&later, QKeySequence(Qt::CTRL | Qt::Key_F6));
    Application->ProcessMessages();
    EXPECT_EQ(QApplication::activeWindow(), Form1->Widget());
    PressIn(&later, QKeySequence(Qt::CTRL | Qt::Key_W));
    EXPECT_FALSE(later.isVisible());
}

} // namespace
