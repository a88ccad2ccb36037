// The menu's enabled and checked states and the run's state in the menu bar follow the program as
// it changes, read without opening a menu or pressing a key, before, during and after a run.

#include "LabFixture.h"
#include "lab/EnergyWindow.h"
#include "lab/PausedState.h"

#include <QAccessible>
#include <QLabel>
#include <QMenuBar>

namespace {

struct States {
    bool Start, Stop, Pause, PauseChecked, Step, Save, Export, Copy;
    std::string StatusName; // what a screen reader reads of the run's state in the menu bar
    std::string StatusText; // what the menu bar shows
    int Disagreements;      // menu items whose accessible states differ from the commands'

    bool operator==(const States&) const = default;
};

std::ostream& operator<<(std::ostream& out, const States& s) {
    return out << "start " << s.Start << " stop " << s.Stop << " pause " << s.Pause << " checked "
               << s.PauseChecked << " step " << s.Step << " save " << s.Save << " export " << s.Export
               << " copy " << s.Copy << " status '" << s.StatusName << "' '" << s.StatusText
               << "' disagreements " << s.Disagreements;
}

class LabStatesTest : public LabTest {
protected:
    // What assistive technology reads of every menu item without opening its menu agrees with the
    // command: enabled, and checked for Pause. The number of items that disagree.
    int AccessibleDisagreements() const {
        int disagreements = 0;
        for (QAction* item : lab->Menu().Bar->actions()) {
            QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(item->menu());
            const QList<QAction*> actions = item->menu()->actions();
            for (int i = 0; i < menu->childCount() && i < actions.size(); ++i) {
                const QAccessible::State state = menu->child(i)->state();
                if (actions[i]->isSeparator())
                    continue;
                if (state.disabled == actions[i]->isEnabled() ||
                    (actions[i]->isCheckable() && state.checked != actions[i]->isChecked()))
                    ++disagreements;
            }
        }
        return disagreements;
    }

    // The states as they stand, without bringing them up to date first.
    States Read() const {
        const TLabMenu& m = lab->Menu();
        const auto* status = Form1->MenuBar()->findChild<QLabel*>(QStringLiteral("runState"));
        return States{m.Start->isEnabled(),
                      m.Stop->isEnabled(),
                      m.Pause->isEnabled(),
                      m.Pause->isChecked(),
                      m.Step->isEnabled(),
                      m.SaveResults->isEnabled(),
                      m.ExportGraph->isEnabled(),
                      m.CopyGraph->isEnabled(),
                      status != nullptr ? status->accessibleName().toStdString() : "none",
                      status != nullptr ? status->text().toStdString() : "none",
                      AccessibleDisagreements()};
    }
};

TEST_F(LabStatesTest, TheCommandsAndTheRunStateFollowTheRunByThemselves) {
    const std::string caption = Form1->Widget()->windowTitle().toStdString();
    States during{}, paused{}, resumed{};
    std::string captionPaused;
    After(1500, [&] {
        during = Read();
        lab->Menu().Pause->trigger(); // from the next message handling, as over the accessibility bus
    });
    After(2500, [&] {
        paused = Read();
        captionPaused = Form1->Widget()->windowTitle().toStdString();
        lab->Menu().Pause->trigger();
    });
    After(3500, [&] {
        resumed = Read();
        lab->Menu().Stop->trigger();
    });
    Application->ProcessMessages();
    const States before = Read();
    Form1->StartBtnClick(Form1->StartBtn);
    Application->ProcessMessages();
    const States after = Read();
    lab->ShowGraph();
    Application->ProcessMessages();
    const States withGraph = Read();

    //                  start  stop   pause  checked step   save   export copy
    const States expected[] = {
        {true, false, false, false, false, false, false, false, "No run", "", 0},
        {false, true, true, false, false, false, false, false, "Run going on", "", 0},
        {false, true, true, true, true, true, false, false, "Run paused", "Paused", 0},
        {false, true, true, false, false, false, false, false, "Run going on", "", 0},
        {true, false, false, false, false, true, false, false, "No run", "", 0},
        {true, false, false, false, false, true, true, true, "No run", "", 0},
    };
    const States read[] = {before, during, paused, resumed, after, withGraph};
    const char* const names[] = {"before", "during", "paused", "resumed", "after", "with the graph"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(read[i], expected[i]) << names[i];
    EXPECT_EQ(captionPaused, caption) << "the main window's caption never carries the paused state";
}

// The one flag: the lab's windows and the menu read it, and so does the menu bar's status.
TEST_F(LabStatesTest, ThePausedFlagIsReadByEveryWindowAndTheMenu) {
    lab->ShowGraph();
    lab->ShowEnergy();
    bool flag = false, graph = false, energy = false, checked = false;
    std::string graphTitle;
    After(1500, [&] { lab->Menu().Pause->trigger(); });
    After(2500, [&] {
        flag = lab->Paused().Paused();
        graph = lab->Graph().Paused();
        energy = lab->Energy().Paused();
        checked = lab->Menu().Pause->isChecked();
        graphTitle = lab->Graph().windowTitle().toStdString();
        lab->Menu().Stop->trigger();
    });
    Form1->StartBtnClick(Form1->StartBtn);
    EXPECT_TRUE(flag && graph && energy && checked);
    EXPECT_EQ(graphTitle, "Wobblix - Graph - Paused");
    EXPECT_FALSE(lab->Paused().Paused()) << "a run ends unpaused";
    EXPECT_FALSE(lab->Graph().Paused());
    EXPECT_EQ(lab->Graph().windowTitle().toStdString(), "Wobblix - Graph");
    EXPECT_EQ(Form1->MenuBar()->cornerWidget(Qt::TopRightCorner)->objectName().toStdString(), "runState");
}

} // namespace
