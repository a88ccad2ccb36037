// The menu bar: its commands act as the controls they stand for, keys of disabled commands reach
// the focused field, the graph window opens and closes, and Quit is a close request.

#include "LabFixture.h"

#include <QApplication>
#include <QKeySequence>
#include <QtTest/QTest>

// Sends the key to the focused widget, else to the active window, else to the main window, so a
// test that cares where a key lands sets the focus or the active window first. QTest::keyClick
// offers the press to the shortcuts before the widget gets it; that is why the same call can run a
// menu command or, when the command is disabled, end up in a field.
void LabTest::Type(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr)
        target = QApplication::activeWindow() != nullptr ? QApplication::activeWindow() : Form1->Widget();
    QTest::keyClick(target, key, modifiers);
}

namespace {

const char* const TimeIncMessage = "Time increment per calc loop must be between 0.01 and 1.0";
// All that Memo2 holds until a run adds its rows.
const char* const Header = "Time    A       V       Pos";

// The expected texts keep the & that marks each mnemonic.
TEST_F(LabTest, MenuCommandsCarryTheirMnemonicsAndShortcuts) {
    TLabMenu& m = lab->Menu();
    struct Case {
        QAction* action;
        const char* text;
        const char* keys;
    };
    const Case cases[] = {
        {m.ImportMeasured, "&Import Measured Data…", "Ctrl+I"},
        {m.SaveResults, "Save Results &As…", "Ctrl+S"},
        {m.ExportGraph, "&Export Graph…", "Ctrl+Shift+E"},
        {m.CopyGraph, "&Copy Graph", "Ctrl+Shift+C"},
        {m.PrintGraph, "&Print…", "Ctrl+P"},
        {m.Quit, "&Quit", "Ctrl+Q"},
        {m.Start, "&Start", "F5"},
        {m.Stop, "S&top", "Esc"},
        {m.Pause, "&Pause / Resume", "F6; Pause"},
        {m.Step, "St&ep", "F7"},
        {m.Graph, "&Graph", "Ctrl+G"},
        {m.Energy, "&Energy", "Ctrl+E"},
        {m.NextWindow, "&Next Window", "Ctrl+F6"},
        {m.PreviousWindow, "P&revious Window", "Ctrl+Shift+F6"},
        {m.Shortcuts, "&Keyboard Shortcuts", ""},
        {m.About, "&About Wobblix", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.action->text().toStdString(), c.text);
        // listToString joins several shortcuts with "; ", so Pause with its two keys reads "F6;
        // Pause", and a command without any gives an empty string.
        EXPECT_EQ(QKeySequence::listToString(c.action->shortcuts()).toStdString(), c.keys);
    }
    std::vector<std::string> menus;
    for (QAction* menu : m.Bar->actions())
        menus.push_back(menu->text().toStdString());
    EXPECT_EQ(menus, (std::vector<std::string>{"&File", "&Run", "&View", "&Help"}));
    EXPECT_EQ(Form1->MenuBar(), m.Bar);
    // The client area is measured with the bar in place: the bar must not take its height from the
    // form's controls.
    EXPECT_EQ(Form1->ClientWidth(), 792);
    EXPECT_EQ(Form1->ClientHeight(), 562);
}

// The focus moves to Start first, so the field's exit rule speaks, and that start is dropped.
TEST_F(LabTest, StartWithABadTimeIncrementGivesTheMessageAndNoRun) {
    struct Case {
        const char* name;
        std::function<void()> command;
    };
    const Case cases[] = {
        {"F5", [] { Type(Qt::Key_F5); }},
        {"Run > Start", [this] { lab->Menu().Start->trigger(); }},
        {"Run > Start while the graph window is active",
         [this] {
             // With another window active the main window's field no longer has the application's
             // focus, yet the command must still set off the field's check.
             lab->ShowGraph();
             QApplication::setActiveWindow(&lab->Graph());
             lab->Menu().Start->trigger();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dialogs and sleeps are cleared so that each case is counted alone. The list and the
        // history are not, so a run let through by one case would still show in the next.
        Fake().Dialogs.clear();
        Fake().Sleeps.clear();
        // The field needs the focus before the bad value goes in, since it is leaving the field
        // that brings the message. 5 lies above the upper limit of 1.0.
        Form1->TimeIncEdt->SetFocus();
        Paste(Form1->TimeIncEdt, "5");
        c.command();
        Application->ProcessMessages();
        EXPECT_EQ(DialogTexts(), std::vector<std::string>{TimeIncMessage});
        EXPECT_EQ(RunsStarted(), 0u);
        EXPECT_EQ(Lines(Form1->Memo2), std::vector<std::string>{Header});
        EXPECT_TRUE(lab->History().Current().Empty());
        ExpectIdleLook();
    }
}

TEST_F(LabTest, StartKeyRunsAsTheButtonAndEscStopsWithTheEndRow) {
    // Both start as the opposite of what is expected during the run, so the checks fail if the
    // callback never gets to set them.
    bool startOn = true, stopOn = false;
    // Set up before the start, because the run is over by the time the test goes on after the key.
    // A run begins with a wait of 1000 ms, the one RunsStarted counts, so 3000 ms leaves 2000 ms
    // of frames: 2000 / 125 = 16.
    After(3000, [&] {
        // The enabled states are brought up to date here before they are read; the same is done
        // below for the idle window.
        lab->UpdateCommands();
        startOn = lab->Menu().Start->isEnabled();
        stopOn = lab->Menu().Stop->isEnabled();
        Type(Qt::Key_Escape);
    });
    lab->UpdateCommands();
    EXPECT_TRUE(lab->Menu().Start->isEnabled());
    EXPECT_FALSE(lab->Menu().Stop->isEnabled()) << "Stop is covered while idle";
    Form1->DampEdt->SetFocus();
    Type(Qt::Key_F5);
    Application->ProcessMessages();
    EXPECT_EQ(RunsStarted(), 1u);
    EXPECT_FALSE(startOn) << "Start is disabled with its panel during the run";
    EXPECT_TRUE(stopOn);
    ASSERT_TRUE(EndsWithEndRow(Form1->Memo2));
    // Stopped two seconds in, at 125 ms a frame of one second: 16 steps of a run that reaches rest
    // after more than 250.
    const TRunRecord& record = lab->History().Current();
    EXPECT_FALSE(record.Running());
    EXPECT_EQ(record.Last().Time, 16.0f);
    // The end row repeats the last recorded step. The record begins with step 0, so after 16 steps
    // Count() is 17 and the last index is 16.
    EXPECT_EQ(Lines(Form1->Memo2).back(),
              "*End* " + ResultRow(record.Last().Time, record.Last().Accel, record.Last().Vel,
                                   record.DisplacementAt(record.Count() - 1)));
    ExpectIdleLook();
}

// A disabled command's key goes where it went before: Esc in an idle field is refused with a beep.
TEST_F(LabTest, EscInAnIdleFieldReachesTheKeyFilter) {
    // Esc is also the shortcut of Stop, but Stop is disabled without a run, so the key passes on
    // to this field.
    Form1->DampEdt->SetFocus();
    Type(Qt::Key_Escape);
    Application->ProcessMessages();
    EXPECT_EQ(Fake().Beeps, 1u);
    EXPECT_EQ(Form1->DampEdt->Text(), "0.05");
    EXPECT_EQ(RunsStarted(), 0u);
}

// Alt with a menu's letter opens that menu; any other Alt key types nothing and beeps.
TEST_F(LabTest, AltOpensAMenuOnlyByItsLetter) {
    struct Case {
        Qt::Key key;
        QMenu* menu;
    };
    // A null menu stands for a key that is no menu's letter. The 5 matters because a digit let
    // through would change the field's text.
    const Case cases[] = {
        {Qt::Key_F, lab->Menu().File}, {Qt::Key_R, lab->Menu().Run}, {Qt::Key_V, lab->Menu().View},
        {Qt::Key_H, lab->Menu().Help}, {Qt::Key_A, nullptr},         {Qt::Key_5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        Fake().Beeps = 0;
        Form1->DampEdt->SetFocus();
        Type(c.key, Qt::AltModifier);
        Application->ProcessMessages();
        // One comparison serves both kinds of case: the popup must be the expected menu, or there
        // must be none at all.
        EXPECT_EQ(QApplication::activePopupWidget(), c.menu);
        EXPECT_EQ(Fake().Beeps, c.menu == nullptr ? 1u : 0u);
        EXPECT_EQ(Form1->DampEdt->Text(), "0.05");
        // An open menu would take the keys of the next case, so it is closed before the loop goes
        // on.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        Application->ProcessMessages();
    }
}

// Quit has to take the window's own way of closing: the program is told to end, the form is
// hidden, and its close query has run. The form still exists afterwards, so its state can be read.
TEST_F(LabTest, QuitIsACloseRequest) {
    Type(Qt::Key_Q, Qt::ControlModifier);
    Application->ProcessMessages();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(Form1->Visible());
    EXPECT_EQ(Form1->Spring->Tag(), 1); // FormCloseQuery's stop request
}

TEST_F(LabTest, GraphKeyShowsTheGraphWindowCtrlWClosesIt) {
    // HasGraph is asked first because Graph() itself makes the window when there is none.
    EXPECT_FALSE(lab->HasGraph()) << "created on first use";
    Type(Qt::Key_G, Qt::ControlModifier);
    Application->ProcessMessages();
    ASSERT_TRUE(lab->HasGraph());
    TGraphWindow* graph = &lab->Graph();
    EXPECT_TRUE(graph->isVisible());
    // A window of its own that is not modal, so the main window stays usable beside it.
    EXPECT_TRUE(graph->isWindow());
    EXPECT_FALSE(graph->isModal());
    // Sent straight to the graph window, since Type would pick whatever has the focus.
    QTest::keyClick(graph, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(graph->isVisible());
    // Type must find its target in the main window again, now that the graph window is closed.
    QApplication::setActiveWindow(Form1->Widget());
    Type(Qt::Key_G, Qt::ControlModifier);
    Application->ProcessMessages();
    // The same object as before: closing only hides the window, and the key shows it again instead
    // of making a second one.
    EXPECT_EQ(&lab->Graph(), graph);
    EXPECT_TRUE(graph->isVisible());
}

TEST_F(LabTest, HelpListsEveryShortcut) {
    lab->Menu().Shortcuts->trigger();
    Application->ProcessMessages();
    ASSERT_EQ(Fake().Dialogs.size(), 1u);
    EXPECT_EQ(Fake().Dialogs[0].Caption, "Keyboard Shortcuts");
    const std::string& list = Fake().Dialogs[0].Text;
    // A tab parts the keys from what they do. The names appear without the & of the menu texts,
    // and two keys of one command are joined by "or" here.
    const char* const lines[] = {
        "F5\tStart",
        "Esc\tStop",
        "F6 or Pause\tPause / Resume",
        "F7\tStep",
        "Ctrl+I\tImport Measured Data…",
        "Ctrl+S\tSave Results As…",
        "Ctrl+P\tPrint…",
        "Ctrl+Q\tQuit",
        "Ctrl+G\tGraph",
        "Ctrl+E\tEnergy",
        "Ctrl+F6\tNext Window",
        "Ctrl+Shift+F6\tPrevious Window",
        "Alt+F\tOpen the menu File",
        "Ctrl+W\tClose any lab window",
        "Ctrl+Home, a double click\tThe whole run in the graph again",
        "Ctrl+arrow keys, a drag\tPan the graph",
        "+ or −, the wheel, Shift+drag\tZoom the graph in or out",
        "Left or Right\tThe graph's cursor to the previous or next recorded step",
        "Page Up or Page Down\tThe graph's cursor a period back or on",
        "Home or End\tThe graph's cursor to the first or last step",
    };
    // Each line is looked for by itself, so neither the order nor further lines in the box affect
    // the result.
    for (const char* line : lines)
        EXPECT_NE(list.find(line), std::string::npos) << line << " in\n" << list;
}

TEST_F(LabTest, AboutOpensTheNoticeLinesPage) {
    lab->Menu().About->trigger();
    Application->ProcessMessages();
    // The notice line in the main window is clicked after the menu command, and the two recorded
    // addresses are compared with each other, so the test needs no copy of the address.
    Form1->StaticText1Click(Form1);
    ASSERT_EQ(Fake().Documents.size(), 2u);
    EXPECT_EQ(Fake().Documents[0].Address, Fake().Documents[1].Address);
}

} // namespace
