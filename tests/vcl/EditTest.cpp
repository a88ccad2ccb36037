// The edit field's event rules, with real key events on real widgets.

#include "tests/support/FakeServices.h"
#include "tests/support/Gui.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class EditTest : public testing::Test {
protected:
    EditTest() {
        form->SetClientWidth(300);
        form->SetClientHeight(200);
        edit.SetParent(form);
        other.SetParent(form);
        other.SetTop(40);
        edit.OnKeyPress = [this](TObject*, char32_t& key) {
            pressed.push_back(key);
            if (filter)
                filter(key);
        };
        edit.OnKeyUp = [this](TObject*, Word& key, TShiftState) { released.push_back(key); };
        edit.OnExit = [this](TObject*) { ++exits; };
    }

    void ShowWithFocusInEdit() {
        ShowAndActivate(*form);
        edit.SetFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(edit.Focused());
    }

    TForm* form = new TForm(Application); // destroyed with its controls by Application->Reset()
    TEdit& edit = *new TEdit(form);
    TEdit& other = *new TEdit(form);
    std::function<void(char32_t&)> filter;
    std::u32string pressed;
    std::vector<Word> released;
    int exits = 0;
};

TEST_F(EditTest, OnChangeRunsForEveryProgramWriteBeforeTheWindowIsShown) {
    std::vector<std::string> seen;
    edit.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &edit);
        seen.push_back(edit.Text());
    };
    edit.SetText("30.0");
    edit.SetText("30.0"); // every write counts, also one of the same text
    edit.SetText("");
    EXPECT_EQ(seen, (std::vector<std::string>{"30.0", "30.0", ""}));
    EXPECT_FALSE(edit.Widget()->isVisible());
}

TEST_F(EditTest, OnChangeRunsForEveryTypedChange) {
    ShowWithFocusInEdit();
    std::vector<std::string> seen;
    edit.OnChange = [&](TObject*) { seen.push_back(edit.Text()); };
    TypeText(edit, "12");
    PressKey(edit, Qt::Key_Backspace);
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "12", "1"}));
}

TEST_F(EditTest, KeyPressSeesTypedCharactersOnly) {
    ShowWithFocusInEdit();
    edit.SetText("abc");
    struct Case {
        const char* name;
        Qt::Key key;
        std::u32string seen;
    };
    const Case cases[] = {
        {"digit", Qt::Key_5, U"5"},
        {"letter", Qt::Key_A, U"a"},
        {"backspace", Qt::Key_Backspace, U"\b"},
        {"return", Qt::Key_Return, U"\r"},
        {"enter", Qt::Key_Enter, U"\r"},
        {"escape", Qt::Key_Escape, U"\x1b"},
        {"left", Qt::Key_Left, U""},
        {"right", Qt::Key_Right, U""},
        {"home", Qt::Key_Home, U""},
        {"end", Qt::Key_End, U""},
        {"delete", Qt::Key_Delete, U""},
        {"up", Qt::Key_Up, U""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pressed.clear();
        PressKey(edit, c.key);
        EXPECT_EQ(pressed, c.seen);
    }
    pressed.clear();
    TypeText(edit, " -.,");
    EXPECT_EQ(pressed, U" -.,");
}

TEST_F(EditTest, KeyPressCanReplaceOrDropTheCharacter) {
    ShowWithFocusInEdit();
    filter = [](char32_t& key) {
        if (key == U',')
            key = U'.';
        else if (key == U'x' || key == U'\b')
            key = 0;
    };
    TypeText(edit, "1,x5");
    EXPECT_EQ(edit.Text(), "1.5");
    EXPECT_EQ(pressed, U"1,x5");
    PressKey(edit, Qt::Key_Backspace); // dropped as well
    EXPECT_EQ(edit.Text(), "1.5");
    filter = [](char32_t& key) {
        if (key == U'a')
            key = U'\b'; // a changed key may also be a control character
    };
    TypeText(edit, "a");
    EXPECT_EQ(edit.Text(), "1.");
}

TEST_F(EditTest, HandlerErrorDropsTheKeystroke) {
    ShowWithFocusInEdit();
    filter = [](char32_t& key) {
        if (key == U'q')
            throw Exception("No q");
    };
    TypeText(edit, "pqr");
    EXPECT_EQ(edit.Text(), "pr");
    ASSERT_EQ(Fake().Dialogs.size(), 1u);
    EXPECT_EQ(Fake().Dialogs[0].Text, "No q.");
}

TEST_F(EditTest, EditingShortcutsAreCommandsWithoutKeyPress) {
    ShowWithFocusInEdit();
    filter = [](char32_t& key) { key = 0; }; // refuses everything typed
    edit.SetText("0.05");
    edit.SetSelStart(4);

    PressKey(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit.SelStart(), 0);
    EXPECT_EQ(edit.SelLength(), 4);
    PressKey(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "0.05");
    PressKey(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit.Text(), "");
    PressKey(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit.Text(), "0.05");
    QApplication::clipboard()->setText("abc");
    edit.SetSelStart(4);
    PressKey(edit, Qt::Key_V, Qt::ControlModifier); // pasted text is not filtered
    EXPECT_EQ(edit.Text(), "0.05abc");
    PressKey(edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit.Text(), "0.05abcabc");
    EXPECT_EQ(pressed, U"");
}

// Sends one key press as the window system delivers it: first as a possible shortcut, then to the
// field with the focus.
void SendKey(TEdit& edit, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QTest::sendKeyEvent(QTest::Press, edit.Widget(), static_cast<Qt::Key>(key), text, modifiers);
    QTest::sendKeyEvent(QTest::Release, edit.Widget(), static_cast<Qt::Key>(key), text, modifiers);
}

TEST_F(EditTest, AltKeysTypeNothingAndBeep) {
    ShowWithFocusInEdit();
    edit.SetText("0.05");
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        unsigned beeps;
    };
    const Case cases[] = {
        {"alt with a letter", Qt::Key_A, Qt::AltModifier, 1},
        {"alt with a digit", Qt::Key_5, Qt::AltModifier, 1},
        {"alt and shift with a letter", Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier, 1},
        {"ctrl and alt with a letter", Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, 1},
        {"alt with a key that types nothing", Qt::Key_Left, Qt::AltModifier, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pressed.clear();
        Fake().Beeps = 0;
        PressKey(edit, c.key, c.modifiers);
        EXPECT_EQ(pressed, U"");
        EXPECT_EQ(edit.Text(), "0.05");
        EXPECT_EQ(Fake().Beeps, c.beeps);
    }
}

// What the layout's AltGr produces is a typed character: reported as a group switch, or as Ctrl+Alt
// with a text that is not the key's own character.
TEST_F(EditTest, AltGrCharactersGoThroughTheKeyFilter) {
    ShowWithFocusInEdit();
    edit.SetText("1");
    edit.SetSelStart(1);
    SendKey(edit, Qt::Key_At, Qt::GroupSwitchModifier, "@");
    SendKey(edit, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@");
    SendKey(edit, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, QString(QChar(0x20AC)));
    EXPECT_EQ(pressed, U"@@\u20AC");
    EXPECT_EQ(edit.Text(), "1@@\u20AC");
    EXPECT_EQ(Fake().Beeps, 0u);
    filter = [](char32_t& key) { key = 0; }; // a refusing filter holds for them as for any character
    SendKey(edit, Qt::Key_BraceLeft, Qt::GroupSwitchModifier, "{");
    EXPECT_EQ(edit.Text(), "1@@\u20AC");
}

// Ctrl with a letter that is no command types its control character (Ctrl+K is 11); the toolkit's
// own line-editing keys (Ctrl+K deletes to the end) are not commands. Passed by the filter, a
// control character types nothing, but Ctrl+H is Backspace.
TEST_F(EditTest, CtrlLettersTypeControlCharacters) {
    ShowWithFocusInEdit();
    edit.SetText("0.05");
    edit.SetSelStart(1);
    struct Case {
        const char* name;
        Qt::Key key;
        std::u32string seen;
        const char* text;
    };
    const Case cases[] = {
        {"ctrl k", Qt::Key_K, U"\x0b", "0.05"},
        {"ctrl u", Qt::Key_U, U"\x15", "0.05"},
        {"ctrl backspace", Qt::Key_Backspace, U"\x7f", "0.05"},
        {"ctrl return", Qt::Key_Return, U"\n", "0.05"},
        {"ctrl delete", Qt::Key_Delete, U"", "0.05"},
        {"ctrl digit", Qt::Key_1, U"", "0.05"},
        {"ctrl h", Qt::Key_H, U"\b", ".05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pressed.clear();
        PressKey(edit, c.key, Qt::ControlModifier);
        EXPECT_EQ(pressed, c.seen);
        EXPECT_EQ(edit.Text(), c.text);
    }
}

// The window's shortcuts come before the key filter; a disabled one leaves its key to the field.
// The field keeps its own commands from them.
TEST_F(EditTest, ShortcutsComeBeforeTheKeyFilter) {
    ShowWithFocusInEdit();
    edit.SetText("0.05");
    std::vector<std::string> triggered;
    auto add = [&](const char* name, const QKeySequence& keys) {
        auto* action = new QAction(QString::fromLatin1(name), form->Widget());
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, [&triggered, name] { triggered.push_back(name); });
        form->Widget()->addAction(action);
        return action;
    };
    add("start", QKeySequence(Qt::Key_F5));
    QAction* stop = add("stop", QKeySequence(Qt::Key_Escape));
    add("quit", QKeySequence(Qt::CTRL | Qt::Key_Q));
    add("graph", QKeySequence(Qt::CTRL | Qt::Key_G));
    add("copy", QKeySequence(Qt::CTRL | Qt::Key_C));
    PressKey(edit, Qt::Key_F5);
    PressKey(edit, Qt::Key_Escape);
    PressKey(edit, Qt::Key_Q, Qt::ControlModifier);
    PressKey(edit, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(triggered, (std::vector<std::string>{"start", "stop", "quit", "graph"}));
    EXPECT_EQ(pressed, U"");

    edit.SelectAll();
    PressKey(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "0.05");
    stop->setEnabled(false);
    PressKey(edit, Qt::Key_Escape);
    EXPECT_EQ(triggered.size(), 4u);
    EXPECT_EQ(pressed, U"\x1b");
}

// A menu mnemonic opens its menu before the field sees the key; any other Alt key beeps.
TEST_F(EditTest, AltWithAMenuMnemonicIsTheMenus) {
    auto* bar = new QMenuBar;
    QAction* file = bar->addAction("&File");
    form->SetMenuBar(bar);
    int opened = 0;
    QObject::connect(file, &QAction::triggered, [&] { ++opened; });
    ShowWithFocusInEdit();
    edit.SetText("0.05");
    PressKey(edit, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(Fake().Beeps, 1u);
    PressKey(edit, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Fake().Beeps, 1u);

    // Should the key reach the field all the same (its shortcut switched off), it is no mistake.
    bar->setEnabled(false);
    edit.SetFocus();
    PressKey(edit, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(Fake().Beeps, 1u);
    EXPECT_EQ(pressed, U"");
    EXPECT_EQ(edit.Text(), "0.05");
}

// Alt alone hands the focus to the menu bar for its keys: no exit while it holds it or gives it
// back, but the exit runs when the focus goes on from there to another control.
TEST_F(EditTest, ExitRunsWhenTheFocusGoesOnFromTheMenuBar) {
    auto* bar = new QMenuBar;
    bar->addMenu("&File")->addAction("&Quit");
    form->SetMenuBar(bar);
    ShowWithFocusInEdit();
    const auto altAlone = [this] {
        PressKey(edit, Qt::Key_Alt);
        QCoreApplication::processEvents();
    };
    altAlone();
    if (!bar->hasFocus())
        GTEST_SKIP() << "the style keeps the focus in the field on Alt";
    EXPECT_EQ(exits, 0);
    QTest::keyClick(bar, Qt::Key_Escape); // back to the field
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit.Focused());
    EXPECT_EQ(exits, 0);

    altAlone();
    ASSERT_TRUE(bar->hasFocus());
    Click(other);
    EXPECT_TRUE(other.Focused());
    EXPECT_EQ(exits, 1);
}

TEST_F(EditTest, KeyUpOnEveryReleaseButAutoRepeat) {
    ShowWithFocusInEdit();
    PressKey(edit, Qt::Key_5);
    PressKey(edit, Qt::Key_Left);
    AutoRepeatRelease(edit, Qt::Key_6, "6");
    EXPECT_EQ(released, (std::vector<Word>{'5', 37}));
}

// Digits and letters report their own code, the keys a handler may look for their virtual-key
// codes, and any other key 0.
TEST_F(EditTest, KeyUpReportsEachKeysCode) {
    struct Case {
        Qt::Key key;
        Word code;
    };
    const Case cases[] = {
        {Qt::Key_0, '0'},       {Qt::Key_9, '9'},      {Qt::Key_A, 'A'},     {Qt::Key_Z, 'Z'},
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},      {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
        {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},    {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32},    {Qt::Key_End, 35},     {Qt::Key_Home, 36},   {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},       {Qt::Key_Right, 39},   {Qt::Key_Down, 40},   {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},   {Qt::Key_Comma, 188},  {Qt::Key_Minus, 189}, {Qt::Key_Period, 190},
        {Qt::Key_F1, 0},        {Qt::Key_Plus, 0},     {Qt::Key_PageUp, 0},
    };
    ShowWithFocusInEdit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        released.clear();
        KeyRelease(edit, c.key);
        EXPECT_EQ(released, std::vector<Word>{c.code});
    }
}

// The change handler's error box takes the release of the key that emptied the field; the
// release is reported once the box has closed, and only once.
TEST_F(EditTest, KeyUpReachesTheFieldWhenADialogTookTheRelease) {
    ShowWithFocusInEdit();
    edit.SetText("5");
    edit.OnChange = [this](TObject*) {
        if (edit.Text().empty())
            throw EConvertError("'' is not a valid floating point value");
    };
    edit.OnKeyUp = [this](TObject*, Word& key, TShiftState) {
        released.push_back(key);
        if (edit.Text().empty())
            edit.SetText("0");
    };
    Fake().OnDialog = [this](const TDialog&) { EXPECT_TRUE(released.empty()); };
    KeyDown(edit, Qt::Key_Backspace);
    EXPECT_EQ(Fake().Dialogs.size(), 1u);
    EXPECT_EQ(released, std::vector<Word>{8});
    EXPECT_EQ(edit.Text(), "0");
    KeyRelease(edit, Qt::Key_Backspace); // had the box not taken it
    EXPECT_EQ(released, std::vector<Word>{8});
    PressKey(edit, Qt::Key_1); // later releases arrive as before
    EXPECT_EQ(released, (std::vector<Word>{8, '1'}));
}

TEST_F(EditTest, SelStartIsTheStartOfTheSelection) {
    edit.SetText("0.05");
    edit.SelectAll();
    EXPECT_EQ(edit.SelStart(), 0);
    EXPECT_EQ(edit.SelLength(), 4);
    EXPECT_EQ(static_cast<QLineEdit*>(edit.Widget())->cursorPosition(), 4);
    edit.SetSelStart(2);
    EXPECT_EQ(edit.SelStart(), 2);
    EXPECT_EQ(edit.SelLength(), 0);
    edit.SetSelLength(2);
    EXPECT_EQ(edit.SelStart(), 2);
    EXPECT_EQ(edit.SelLength(), 2);
}

TEST_F(EditTest, ExitOnlyWhenTheFocusMovesToAnotherControlOfTheWindow) {
    ShowWithFocusInEdit();
    TForm second(Application);
    TEdit elsewhere(&second);
    elsewhere.SetParent(&second);

    ShowAndActivate(second); // another window takes the focus
    elsewhere.SetFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(exits, 0);
    ShowAndActivate(*form); // and gives it back
    EXPECT_TRUE(edit.Focused());
    EXPECT_EQ(exits, 0);

    PressKey(edit, Qt::Key_Tab);
    EXPECT_TRUE(other.Focused());
    EXPECT_EQ(exits, 1);
    edit.SetFocus();
    Click(other);
    EXPECT_TRUE(other.Focused());
    EXPECT_EQ(exits, 2);
}

TEST_F(EditTest, ExitIsNotRaisedByAMessageBoxTakingTheFocus) {
    ShowWithFocusInEdit();
    QWidget box; // stands for a message box: a window of its own
    Fake().OnDialog = [&](const TDialog&) {
        box.show();
        QApplication::setActiveWindow(&box);
        QCoreApplication::processEvents();
        box.hide();
        QApplication::setActiveWindow(form->Widget());
        QCoreApplication::processEvents();
    };
    ShowMessage("Hello");
    EXPECT_EQ(exits, 0);
}

TEST_F(EditTest, ExitIsNotRaisedByTheContextMenu) {
    ShowWithFocusInEdit();
    const QPoint centre = edit.Widget()->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, centre, edit.Widget()->mapToGlobal(centre));
    QApplication::sendEvent(edit.Widget(), &request);
    QCoreApplication::processEvents();
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    menu->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(edit.Focused());
}

} // namespace
