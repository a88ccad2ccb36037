// The lab's words for keyboard and screen-reader users: no letter opens two things in one place,
// the popup menus and the tab list have names, the lab's windows are frames with their titles, each
// menu item tells its key, and the Keyboard Shortcuts box lists every window's letters.

#include "LabFixture.h"
#include "lab/EnergyWindow.h"
#include "lab/SweepWindow.h"
#include "lab/measured/ImportWindow.h"
#include "lab/measured/MeasuredImport.h"
#include "tests/lab_ui/LabParts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>

#include <map>

namespace {

// "F" for "&File", "" for a text without a mnemonic ("&&" is a plain ampersand).
QString Mnemonic(const QString& text) {
    // mnemonic() gives the letter together with Alt, so "&File" becomes Alt+F, and key() drops the
    // Alt. The empty sequence is handled first because it has no key[0].
    const QKeySequence key = QKeySequence::mnemonic(text);
    return key.isEmpty() ? QString() : QKeySequence(key[0].key()).toString();
}

using Letters = std::map<std::string, std::vector<std::string>>; // letter -> the texts it opens

// Texts are appended, not overwritten, so a second text with the same letter stays visible to the
// tests. A text without a mnemonic adds nothing.
void Collect(Letters& letters, const QString& text) {
    if (const QString letter = Mnemonic(text); !letter.isEmpty())
        letters[letter.toStdString()].push_back(QString(text).remove(QLatin1Char('&')).toStdString());
}

// Takes only the actions handed in and does not go down into submenus, so each menu is judged as a
// place of its own.
Letters OfMenu(const QList<QAction*>& actions) {
    Letters letters;
    for (QAction* action : actions)
        if (!action->isSeparator())
            Collect(letters, action->text());
    return letters;
}

// The letters of a window's buttons, check boxes and tabs.
Letters OfWindow(const QWidget& window) {
    Letters letters;
    // The search goes through children at every depth, including those on tab pages not in front,
    // so a letter has to be unique over all pages of a window.
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        Collect(letters, button->text());
    for (const QTabBar* tabs : window.findChildren<QTabBar*>())
        for (int i = 0; i < tabs->count(); ++i)
            Collect(letters, tabs->tabText(i));
    return letters;
}

// With the letters of the labels that lead to a field.
Letters WithLabels(const QWidget& window) {
    Letters letters = OfWindow(window);
    // Qt lets a label's letter move the focus only when the label has a buddy, so other labels
    // open nothing and are left out.
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() != nullptr)
            Collect(letters, label->text());
    return letters;
}

// Each letter with the one text it opens: a repeated letter shows as two texts.
std::map<std::string, std::string> Listed(const Letters& letters) {
    // If both "&Start" and "&Stop" were in one menu, S would be listed as "Start | Stop", which
    // matches no single text in an expected table, and the failure shows both culprits.
    std::map<std::string, std::string> listed;
    for (const auto& [letter, texts] : letters) {
        std::string joined;
        for (const std::string& text : texts)
            joined += (joined.empty() ? "" : " | ") + text;
        listed[letter] = joined;
    }
    return listed;
}

using Table = std::map<std::string, std::string>;

TEST_F(LabTest, NoMnemonicRepeatsInTheMenuBarAMenuOrALabWindow) {
    lab->ShowGraph();
    lab->ShowEnergy();
    lab->ShowSweep();
    TLabMenu& m = lab->Menu();
    struct Case {
        const char* place;
        Letters letters;
        Table expected;
    };
    // The tables are complete, so a lost, added or moved letter fails just as a repeated one does;
    // the empty table says that no button or tab of the energy window has a letter. The same
    // letter may return in another place, as S does in File, Run and View.
    const Case cases[] = {
        {"the menu bar",
         OfMenu(m.Bar->actions()),
         {{"F", "File"}, {"R", "Run"}, {"V", "View"}, {"H", "Help"}}},
        {"File",
         OfMenu(m.File->actions()),
         {{"I", "Import Measured Data…"},
          {"A", "Save Results As…"},
          {"S", "Save All Runs As…"},
          {"E", "Export Graph…"},
          {"C", "Copy Graph"},
          {"P", "Print…"},
          {"Q", "Quit"}}},
        {"Run",
         OfMenu(m.Run->actions()),
         {{"S", "Start"}, {"T", "Stop"}, {"P", "Pause / Resume"}, {"E", "Step"}}},
        {"View",
         OfMenu(m.View->actions()),
         {{"G", "Graph"}, {"E", "Energy"}, {"S", "Sweep…"}, {"N", "Next Window"}, {"R", "Previous Window"}}},
        {"Help", OfMenu(m.Help->actions()), {{"K", "Keyboard Shortcuts"}, {"A", "About Wobblix"}}},
        {"the graph window",
         OfWindow(lab->Graph()),
         {{"D", "Displacement"},
          {"V", "Velocity"},
          {"A", "Acceleration"},
          {"P", "Previous runs"},
          {"X", "Exact motion"},
          {"T", "Against time"},
          {"H", "Phase (velocity against displacement)"},
          {"N", "Energy"}}},
        {"the energy window", OfWindow(lab->Energy()), {}},
        {"the sweep window",
         WithLabels(lab->Sweep()),
         {{"P", "Parameter:"},
          {"F", "From:"},
          {"T", "To:"},
          {"U", "Number of runs:"},
          {"L", "Logarithmic spacing"},
          {"I", "Limit a run to:"},
          {"R", "Run"},
          {"C", "Cancel"},
          {"A", "Save Sweep As…"},
          {"Q", "Quantity:"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        EXPECT_EQ(Listed(c.letters), c.expected);
    }
}

TEST_F(LabTest, TheKeyboardShortcutsBoxListsEveryWindowsLetters) {
    lab->ShowGraph();
    lab->ShowSweep();
    // The box is not shown on screen: the fixture's fake records its text, and exactly one
    // recorded dialog means that Dialogs[0] is this box.
    lab->Menu().Shortcuts->trigger();
    Application->ProcessMessages();
    ASSERT_EQ(Fake().Dialogs.size(), 1u);
    const std::string& list = Fake().Dialogs[0].Text;
    // Looks only for "Alt+" and the letter anywhere in the list, not for the text beside it. The
    // casts give the two window classes the common type that the braced list needs.
    for (const QWidget* window : {static_cast<QWidget*>(&lab->Graph()), static_cast<QWidget*>(&lab->Sweep())})
        for (const auto& [letter, texts] : WithLabels(*window))
            EXPECT_NE(list.find("Alt+" + letter), std::string::npos) << letter;
    // Here mnemonic() keeps its Alt, so File is looked for as "Alt+F" followed by the tab that
    // parts a key from its description.
    for (QAction* menu : lab->Menu().Bar->actions())
        EXPECT_NE(list.find(QKeySequence::mnemonic(menu->text()).toString().toStdString() + "\t"),
                  std::string::npos);
    // Entries that end in a tab check the key alone; the others check the start of the description
    // too.
    for (const char* key : {"Ctrl+W\tClose any lab window", "Ctrl+F6\t", "Ctrl+Shift+F6\t", "Ctrl+E\tEnergy"})
        EXPECT_NE(list.find(key), std::string::npos) << key;
}

// Measured data brings the graph's residuals tab and the import window, whose letters repeat
// none, and the Keyboard Shortcuts box lists them.
TEST_F(LabTest, MeasuredDataRepeatsNoLetterAndItsLettersAreListed) {
    TImportWindow* imported = lab->Measured().Import(WOBBLIX_MEASURED_SAMPLE);
    ASSERT_NE(imported, nullptr);
    const Letters graph = OfWindow(lab->Graph());
    // Asserted first, because at() throws when the letter is absent.
    ASSERT_EQ(graph.count("U"), 1u);
    EXPECT_EQ(graph.at("U"), std::vector<std::string>{"Residuals"});
    for (const auto& [letter, texts] : graph)
        EXPECT_EQ(texts.size(), 1u) << letter;
    EXPECT_EQ(Listed(WithLabels(*imported)), (Table{{"T", "Time column"},
                                                    {"N", "Time unit"},
                                                    {"V", "Value column"},
                                                    {"Q", "Quantity"},
                                                    {"X", "Axis"},
                                                    {"L", "Length unit"},
                                                    {"R", "First row at run time"},
                                                    {"F", "Fit"},
                                                    {"U", "Use in the main window"}}));
    // Drops whatever dialogs were recorded so far, so the count of one below is the shortcuts box
    // alone.
    Fake().Dialogs.clear();
    lab->Menu().Shortcuts->trigger();
    Application->ProcessMessages();
    ASSERT_EQ(Fake().Dialogs.size(), 1u);
    const std::string& list = Fake().Dialogs[0].Text;
    // U opens Residuals in the graph window and "Use in the main window" in the import window, so
    // the list has to say whose letter it is.
    EXPECT_NE(list.find("Alt+U\tThe graph's tab Residuals"), std::string::npos);
    EXPECT_NE(list.find("Alt+R\tThe import window's"), std::string::npos);
}

TEST_F(LabTest, PopupMenusAndTheTabListHaveNamesAndTheLabWindowsAreFrames) {
    for (QMenu* menu : {lab->Menu().File, lab->Menu().Run, lab->Menu().View, lab->Menu().Help}) {
        QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(menu);
        ASSERT_NE(popup, nullptr);
        // The title carries the '&' that marks its letter; the spoken name must not.
        EXPECT_EQ(popup->text(QAccessible::Name), QString(menu->title()).remove(QLatin1Char('&')));
    }
    QTabBar* tabs = lab->Graph().findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(tabs)->text(QAccessible::Name).toStdString(),
              "Views of the run");
    for (QWidget* window : {static_cast<QWidget*>(&lab->Graph()), static_cast<QWidget*>(&lab->Energy()),
                            static_cast<QWidget*>(&lab->Sweep())}) {
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->role(), QAccessible::Window) << window->windowTitle().toStdString();
        EXPECT_EQ(frame->text(QAccessible::Name), window->windowTitle());
        // The window's title takes the place of the name, so the accessible name set on the widget
        // is expected as the description.
        EXPECT_EQ(frame->text(QAccessible::Description), window->accessibleName());
    }
}

// What a screen reader reads as an item's key is the key as the user types it: its shortcut, or
// Alt with its letter.
// Only the current tab of the focused tab list reports the focus; a tab's press shows its page.
TEST_F(LabTest, OnlyTheFocusedPageTabReportsFocus) {
    lab->ShowGraph();
    // A widget has the focus only while its window is the active one, so this comes before
    // setFocus().
    QApplication::setActiveWindow(&lab->Graph());
    QTabBar* tabs = lab->Graph().findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(tabs);
    // Exactly one child for each tab, so that child i below can stand for tab i.
    ASSERT_EQ(list->childCount(), tabs->count());
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    // Reads the states afresh at each call and returns every focused index, so comparing with {0}
    // fails when no tab reports the focus and also when two do. It checks each child's role and
    // index on the way.
    auto focused = [&] {
        std::vector<int> which;
        for (int i = 0; i < list->childCount(); ++i) {
            EXPECT_EQ(list->child(i)->role(), QAccessible::PageTab);
            EXPECT_EQ(list->indexOfChild(list->child(i)), i);
            if (list->child(i)->state().focused)
                which.push_back(i);
        }
        return which;
    };
    tabs->setFocus();
    EXPECT_EQ(focused(), std::vector<int>{0});
    // Pressed through the accessible action, as a screen reader does it. The focus stays in the
    // tab list, so the reported focus must move from tab 0 to tab 1 along with the current page.
    list->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(focused(), std::vector<int>{1});
    EXPECT_EQ(list->child(1)->text(QAccessible::Name).toStdString(), "Phase (velocity against displacement)");
    // Tab 1 is still the current one, but with the focus on a check box no tab may report it.
    labparts::ExactBox(lab->Graph()).setFocus();
    EXPECT_EQ(focused(), std::vector<int>{});
}

TEST_F(LabTest, EachMenuItemTellsItsKeyAsItIsTyped) {
    for (QAction* item : lab->Menu().Bar->actions()) {
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(item->menu());
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < menu->childCount(); ++i) {
            QAccessibleInterface* entry = menu->child(i);
            const QList<QAction*> actions = item->menu()->actions();
            // Children and actions are paired by index. value() gives null past the end of the
            // list, and such a child is skipped like a separator.
            QAction* action = actions.value(i);
            if (action == nullptr || action->isSeparator())
                continue;
            SCOPED_TRACE(action->text().toStdString());
            // Without a key of its own, an item tells the letter that chooses it.
            const QKeySequence key =
                action->shortcut().isEmpty() ? QKeySequence::mnemonic(action->text()) : action->shortcut();
            // Compared in the platform's own way of writing keys, the form in which a user sees
            // them.
            const QString expected = key.toString(QKeySequence::NativeText);
            EXPECT_EQ(entry->text(QAccessible::Accelerator).toStdString(), expected.toStdString());
        }
    }
}

} // namespace
