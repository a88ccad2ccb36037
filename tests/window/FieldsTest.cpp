// The parameter fields with real keys: the key filter and its beeps, the never-empty rule, the
// change handlers with their redraw conditions and their errors, the displacement field.

#include "WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest/QTest>

namespace {

// Drives the main window's parameter fields and compares four things: the field's text, the value
// stored in the spring, the beeps and the error boxes. Typed keys pass the key filter and may
// beep; pasted text goes past it and reaches the change handler as it is, which is how the tests
// feed in unreadable text. Beeps and dialogs pile up in the fake services, so loops that count
// them per case clear them after preparing the case. Redraws are detected by erasing the figure
// first and looking for it afterwards. The displacement field also selects an item of the
// constraint group, which runs a setup of its own.
class FieldsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        StartUp();
    }

    // Puts the caret at `position` without a selection.
    static void Caret(TEdit* edit, Integer position) {
        // Focus comes first, so that whatever focusing does to the selection is overridden by the
        // two calls below.
        edit->SetFocus();
        edit->SetSelStart(position);
        edit->SetSelLength(0);
    }

    // Takes the figure off the surface, so that a redraw shows as a drawn weight.
    static void ClearFigure() {
        Form1->Spring->EraseSpring();
        // A failed ASSERT only leaves this helper; the test that called it goes on.
        ASSERT_TRUE(SpringBlank());
    }
};

TEST_F(FieldsTest, PointAndCommaTypeTheLocalesSeparator) {
    struct Case {
        char separator;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {'.', "12,5", "12.5"},
        {'.', "12.5", "12.5"},
        {',', "12.5", "12,5"},
        {',', "12,5", "12,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " with separator " + c.separator);
        // Each case starts the program again with its own separator, so Form1 is read afresh below
        // and not kept in a local.
        Application->Reset();
        StartUp(c.separator);
        Retype(Form1->V0Edt, c.typed);
        EXPECT_EQ(Form1->V0Edt->Text(), c.shown);
        // 12.5 has an exact binary form, so the comparison needs no tolerance.
        EXPECT_EQ(Form1->Spring->V0, 12.5f);
        EXPECT_EQ(Fake().Beeps, 0u);
    }
}

TEST_F(FieldsTest, RefusedKeysBeepOnceAndChangeNothing) {
    struct Case {
        const char* name;
        const char* text;
        Integer caret; // -1: the whole text selected
        Qt::Key key;
        const char* typed; // the character, or nullptr for a key without one
    };
    // In "0.05" caret 4 is the end. The last row shows that the filter looks at the text as it
    // stands: a separator is refused even though typing it would replace the one already there.
    const Case cases[] = {
        {"a second separator", "0.05", 4, Qt::Key_Period, "."},
        {"a comma when there is a separator", "0.05", 4, Qt::Key_Comma, ","},
        {"minus not at the start", "0.05", 2, Qt::Key_Minus, "-"},
        {"minus at the end", "0.05", 4, Qt::Key_Minus, "-"},
        {"a second minus", "-5", 0, Qt::Key_Minus, "-"},
        {"a letter", "0.05", 4, Qt::Key_A, "a"},
        {"an exponent", "0.05", 4, Qt::Key_E, "e"},
        {"a blank", "0.05", 4, Qt::Key_Space, " "},
        {"a plus", "0.05", 0, Qt::Key_Plus, "+"},
        {"Enter", "0.05", 4, Qt::Key_Return, nullptr},
        {"Escape", "0.05", 4, Qt::Key_Escape, nullptr},
        {"a separator with all selected", "0.05", -1, Qt::Key_Period, "."},
    };
    TEdit* edit = Form1->DampEdt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paste(edit, c.text);
        // Read after the paste, because the paste itself stores a value: "-5" sets the damping to
        // -5, and the refused key must leave that alone.
        const Single damping = Form1->Spring->Damping;
        if (c.caret < 0) {
            edit->SetFocus();
            edit->SelectAll();
        } else {
            Caret(edit, c.caret);
        }
        // Cleared only now, so that the single beep expected below belongs to the key.
        Fake().Beeps = 0;
        // Enter and Escape carry no character, so they are sent as keys.
        if (c.typed != nullptr)
            TypeText(*edit, c.typed);
        else
            PressKey(*edit, c.key);
        EXPECT_EQ(edit->Text(), c.text);
        EXPECT_EQ(Fake().Beeps, 1u);
        EXPECT_EQ(Form1->Spring->Damping, damping);
    }
    // The loop never clears the dialogs, so this covers the preparing pastes too.
    EXPECT_TRUE(Fake().Dialogs.empty());
}

// Held with Alt a key types nothing; what AltGr or Ctrl with a letter types is refused by the
// key filter. Either way one beep, and the field, the spring and the error box stay as they were.
TEST_F(FieldsTest, KeysWithModifiersBeepOnceAndChangeNothing) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    };
    // The text a key produces is given outright, so the keyboard layout plays no part. Ctrl+K
    // yields the control character 0x0b, K being the eleventh letter. AltGr appears both as its
    // own modifier and as Ctrl with Alt.
    const Case cases[] = {
        {"alt with a letter", Qt::Key_A, Qt::AltModifier, "a"},
        {"alt with a digit", Qt::Key_5, Qt::AltModifier, "5"},
        {"ctrl and alt with a letter", Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, "a"},
        {"ctrl with a letter", Qt::Key_K, Qt::ControlModifier, "\x0b"},
        {"altgr at sign", Qt::Key_At, Qt::GroupSwitchModifier, "@"},
        {"altgr at sign as ctrl and alt", Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@"},
        {"altgr brace", Qt::Key_BraceLeft, Qt::GroupSwitchModifier, "{"},
    };
    TEdit* edit = Form1->DampEdt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paste(edit, "0.05");
        Caret(edit, 4);
        Fake().Beeps = 0;
        // Sends the press and the release with exactly this text and these modifiers.
        QTest::sendKeyEvent(QTest::Click, edit->Widget(), c.key, QString::fromUtf8(c.text), c.modifiers);
        EXPECT_EQ(edit->Text(), "0.05");
        EXPECT_EQ(Fake().Beeps, 1u);
        EXPECT_EQ(Form1->Spring->Damping, 0.05f);
    }
    EXPECT_TRUE(Fake().Dialogs.empty());
}

TEST_F(FieldsTest, DigitsBackspaceAndALeadingMinusPass) {
    TEdit* edit = Form1->DampEdt;
    // Everything selected: the caret stands at the end, but the selection starts at 0.
    edit->SetFocus();
    edit->SelectAll();
    ASSERT_EQ(edit->SelStart(), 0);
    // Replaces the whole selection. The minus is allowed because the selection starts at 0,
    // although the caret is at the end.
    TypeText(*edit, "-");
    EXPECT_EQ(edit->Text(), "-");
    EXPECT_EQ(Form1->Spring->Damping, 0.05f) << "a lone minus changes nothing";
    TypeText(*edit, "0.5");
    EXPECT_EQ(edit->Text(), "-0.5");
    EXPECT_EQ(Form1->Spring->Damping, -0.5f);
    PressKey(*edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "-0.");
    // "-0." reads as negative zero, which compares equal to 0.
    EXPECT_EQ(Form1->Spring->Damping, 0.0f);
    Caret(edit, 0);
    // Deletes the minus in front of the caret's right-hand text, leaving "0."; Delete passes the
    // filter as Backspace does.
    PressKey(*edit, Qt::Key_Delete);
    EXPECT_EQ(edit->Text(), "0.");
    EXPECT_EQ(Fake().Beeps, 0u);
    EXPECT_TRUE(Fake().Dialogs.empty());
}

TEST_F(FieldsTest, AnEmptiedFieldGetsZeroWhenTheKeyIsReleased) {
    struct Case {
        TEdit* edit;
        std::vector<std::string> dialogs;
    };
    const Case cases[] = {
        // The empty text reaches the change handler first and is no number.
        {Form1->V0Edt, {"'' is not a valid floating point value."}},
        {Form1->TimeIncEdt, {}}, // no change handler
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit == Form1->V0Edt ? "V0Edt" : "TimeIncEdt");
        Fake().Dialogs.clear();
        c.edit->SetFocus();
        c.edit->SelectAll();
        // Press and release together: the press empties the field, and the release brings the "0".
        PressKey(*c.edit, Qt::Key_Backspace);
        EXPECT_EQ(c.edit->Text(), "0");
        EXPECT_EQ(DialogTexts(), c.dialogs);
    }
    // The "0" put in by the program runs the change handler as well, so the failed empty text is
    // followed by a stored 0.
    EXPECT_EQ(Form1->Spring->V0, 0.0f);
    EXPECT_EQ(Fake().Beeps, 0u);
}

// The error box of the change handler takes the release of the key that emptied the field: the
// field still receives "0", once, when the box has closed.
TEST_F(FieldsTest, ZeroArrivesAlsoWhenTheErrorBoxTookTheKeyRelease) {
    TEdit* edit = Form1->MassEdt;
    std::string textWhileBoxOpen = "?";
    // Runs while the error box is open and records that the field is still empty then: the "0"
    // must not come before the box closes.
    Fake().OnDialog = [&](const TDialog&) { textWhileBoxOpen = edit->Text(); };
    edit->SetFocus();
    edit->SelectAll();
    KeyDown(*edit, Qt::Key_Delete); // the release never reaches the field
    EXPECT_EQ(textWhileBoxOpen, "");
    EXPECT_EQ(edit->Text(), "0");
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"'' is not a valid floating point value."});
    KeyRelease(*edit, Qt::Key_Delete); // should it arrive after all, it changes nothing
    EXPECT_EQ(edit->Text(), "0");
    // The late release neither adds another "0" nor brings a second error box.
    EXPECT_EQ(Fake().Dialogs.size(), 1u);
    EXPECT_EQ(Form1->Spring->Mass, 0.0f);
}

TEST_F(FieldsTest, ALoneMinusChangesNothingInThePhysicalFields) {
    TSpring& s = *Form1->Spring;
    // Pairs each field with the spring member it feeds, so that one loop can check them all.
    const std::pair<TEdit*, Single TSpring::*> fields[] = {
        {Form1->V0Edt, &TSpring::V0},           {Form1->DampEdt, &TSpring::Damping},
        {Form1->SpringEdt, &TSpring::SpringK},  {Form1->MassEdt, &TSpring::Mass},
        {Form1->GravityEdt, &TSpring::Gravity},
    };
    for (const auto& [edit, field] : fields) {
        SCOPED_TRACE(edit->Text());
        const Single before = s.*field;
        // Erased before typing, so a surface still blank afterwards proves that nothing was drawn.
        ClearFigure();
        Retype(edit, "-");
        EXPECT_EQ(edit->Text(), "-");
        EXPECT_EQ(s.*field, before);
        EXPECT_TRUE(SpringBlank()) << "no redraw";
    }
    // A lone minus is no number either, but these handlers pass over it without an error, as the
    // start of a negative value.
    EXPECT_TRUE(Fake().Dialogs.empty());
}

TEST_F(FieldsTest, EditsAreStoredAndRedrawnAtRestWhereTheValueAllows) {
    TSpring& s = *Form1->Spring;
    struct Case {
        const char* name;
        TEdit* edit;
        const char* text;
        Single TSpring::*field;
        Single stored;
        bool redraws;
    };
    // The rows build on each other and their order matters. Damping 0.5 would be in the drawing
    // range, but the row before left the spring constant at -2, so nothing is drawn until the
    // constant becomes 7. Gravity stays at 3 for the later rows: mass 20 then rests at 3 * 20 / 7,
    // about 8.57, and mass -3 at about -1.29.
    const Case cases[] = {
        {"damping: a lone separator is 0", Form1->DampEdt, ".", &TSpring::Damping, 0.0f, true},
        {"damping 1.5", Form1->DampEdt, "1.5", &TSpring::Damping, 1.5f, false},
        {"damping 1", Form1->DampEdt, "1", &TSpring::Damping, 1.0f, true},
        {"damping -0.1", Form1->DampEdt, "-0.1", &TSpring::Damping, -0.1f, false},
        {"gravity 0", Form1->GravityEdt, "0", &TSpring::Gravity, 0.0f, false},
        {"gravity 3", Form1->GravityEdt, "3", &TSpring::Gravity, 3.0f, true},
        {"spring constant -2", Form1->SpringEdt, "-2", &TSpring::SpringK, -2.0f, false},
        {"damping with a spring constant below 0", Form1->DampEdt, "0.5", &TSpring::Damping, 0.5f, false},
        {"spring constant 7", Form1->SpringEdt, "7", &TSpring::SpringK, 7.0f, true},
        {"mass 20", Form1->MassEdt, "20", &TSpring::Mass, 20.0f, true},
        {"mass -3", Form1->MassEdt, "-3", &TSpring::Mass, -3.0f, true},
        {"velocity 12", Form1->V0Edt, "12", &TSpring::V0, 12.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFigure();
        // A marker: a redraw at rest overwrites it with the rest position, and without a redraw it
        // stays -1.
        s.Pos = -1;
        Paste(c.edit, c.text);
        EXPECT_EQ(s.*c.field, c.stored);
        if (c.redraws) {
            // Worked out in Extended and rounded once to Single. Rounding in between could change
            // the last bit and fail the exact comparison.
            EXPECT_EQ(s.Pos, ToSingle(static_cast<Extended>(s.Gravity) * s.Mass / s.SpringK));
            EXPECT_FALSE(SpringBlank());
        } else {
            EXPECT_EQ(s.Pos, -1.0f);
            EXPECT_TRUE(SpringBlank());
        }
    }
    EXPECT_TRUE(Fake().Dialogs.empty());
}

TEST_F(FieldsTest, TextsThatAreNoSingleGiveTheirErrorAndStoreNothing) {
    TSpring& s = *Form1->Spring;
    struct Case {
        TEdit* edit;
        const char* text;
        Single TSpring::*field;
        const char* message;
    };
    // "1e39" is a readable number but lies beyond the largest Single, about 3.4e38, so it gives
    // the overflow message and not the one for unreadable text.
    const Case cases[] = {
        {Form1->V0Edt, "abc", &TSpring::V0, "'abc' is not a valid floating point value."},
        {Form1->MassEdt, "1.2.3", &TSpring::Mass, "'1.2.3' is not a valid floating point value."},
        {Form1->DampEdt, "1e39", &TSpring::Damping, "Floating point overflow."},
        {Form1->GravityEdt, "-1e39", &TSpring::Gravity, "Floating point overflow."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Fake().Dialogs.clear();
        const Single before = s.*c.field;
        Paste(c.edit, c.text);
        EXPECT_EQ(DialogTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(s.*c.field, before);
        // The refused text stays in the field; only the spring keeps its old value.
        EXPECT_EQ(c.edit->Text(), c.text);
    }
}

TEST_F(FieldsTest, MassWithASpringConstantOfZeroFaultsAndLeavesNoFigure) {
    struct Case {
        const char* gravity;
        const char* mass;
        const char* message;
    };
    // The rest position is gravity * mass / spring constant. With a constant of 0, 9.81 * 20 / 0
    // is a division by zero, while 0 * 25 / 0 has no value at all and gives the other message.
    const Case cases[] = {
        {"9.81", "20", "Floating point division by zero."},
        {"0", "25", "Invalid floating point operation."}, // 0 / 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A constant of 5 comes first so that a figure is on the surface. The later 0 is stored
        // without drawing, which leaves that figure there for the mass edit to remove.
        Paste(Form1->SpringEdt, "5");
        Paste(Form1->GravityEdt, c.gravity);
        Paste(Form1->SpringEdt, "0"); // stored without a redraw
        ASSERT_TRUE(WeightDrawn());
        Fake().Dialogs.clear();
        Paste(Form1->MassEdt, c.mass);
        EXPECT_EQ(DialogTexts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(SpringBlank());
        // The mass is stored before the fault, so it keeps the new value although the drawing
        // failed.
        EXPECT_EQ(Form1->Spring->Mass, ToSingle(StrToFloat(c.mass)));

        Paste(Form1->SpringEdt, "5"); // a later good edit draws again
        // In the second case gravity is still 0; the weight is drawn all the same, at a rest
        // position of 0.
        EXPECT_TRUE(WeightDrawn());
    }
}

TEST_F(FieldsTest, TypingADisplacementSelectsItAndDrawsTheWeightDisplaced) {
    TSpring& s = *Form1->Spring;
    // Taken before typing, as the row of the weight's end of the coil at rest. Rows grow
    // downwards, so a positive displacement must give a larger one.
    const Integer restRow = s.CoilPoints.back().Y;
    Retype(Form1->X0Edt, "50");
    EXPECT_EQ(Form1->ConstraintRgrp->ItemIndex(), 1);
    EXPECT_TRUE(s.Constrained);
    EXPECT_EQ(s.X0, 50.0f);
    // The rest position 29.43 plus the typed 50 gives 79.43, added in extended precision and
    // rounded once.
    EXPECT_EQ(s.Pos, ToSingle(29.43f + 50.0L));
    EXPECT_GT(s.CoilPoints.back().Y, restRow);
    EXPECT_TRUE(WeightDrawn());
    EXPECT_TRUE(Fake().Dialogs.empty());
}

TEST_F(FieldsTest, ALoneMinusInTheDisplacementField) {
    struct Case {
        const char* name;
        Integer selected;
        std::vector<std::string> dialogs;
    };
    const Case cases[] = {
        // Selecting the item runs its setup, which cannot read "-".
        {"first item selected", 0, {"'-' is not a valid floating point value."}},
        {"second item already selected", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paste(Form1->X0Edt, "100");
        // Must follow the paste, because changing the displacement selects item 1 by itself; the
        // other way round, the first case would not start from item 0.
        Form1->ConstraintRgrp->SetItemIndex(c.selected);
        Fake().Dialogs.clear();
        Retype(Form1->X0Edt, "-");
        // The selection and the constraint hold even when the setup failed on the "-".
        EXPECT_EQ(Form1->ConstraintRgrp->ItemIndex(), 1);
        EXPECT_TRUE(Form1->Spring->Constrained);
        EXPECT_EQ(DialogTexts(), c.dialogs);
    }
}

// An error in the setup that the new selection runs ends the displacement field's handler: one
// error box, not a second one from the setup that would follow.
TEST_F(FieldsTest, AnUnreadableDisplacementGivesOneErrorBox) {
    struct Case {
        const char* name;
        std::function<void()> edit;
        std::vector<std::string> dialogs;
        const char* text;
    };
    // In the second case the empty text gives the error, and the "0" that follows on release can
    // be read, so no further box appears. In the third the displacement 7 is fine, but the setup
    // run by the new selection also reads the damping field and stops at its "-", which had given
    // no error when pasted.
    const Case cases[] = {
        {"pasted text",
         [] { Paste(Form1->X0Edt, "abc"); },
         {"'abc' is not a valid floating point value."},
         "abc"},
        {"every character deleted",
         [] {
             Form1->X0Edt->SetFocus();
             Form1->X0Edt->SelectAll();
             PressKey(*Form1->X0Edt, Qt::Key_Backspace);
         },
         {"'' is not a valid floating point value."},
         "0"},
        {"another field unreadable",
         [] {
             Paste(Form1->DampEdt, "-");
             Paste(Form1->X0Edt, "7");
         },
         {"'-' is not a valid floating point value."},
         "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Readable values go in before item 0 is selected, and item 0 is selected last because the
        // displacement paste moves the selection to item 1. Errors from this preparation are then
        // cleared away.
        Paste(Form1->DampEdt, "0.05");
        Paste(Form1->X0Edt, "100");
        Form1->ConstraintRgrp->SetItemIndex(0);
        Fake().Dialogs.clear();
        c.edit();
        EXPECT_EQ(DialogTexts(), c.dialogs);
        EXPECT_EQ(Form1->X0Edt->Text(), c.text);
        EXPECT_EQ(Form1->ConstraintRgrp->ItemIndex(), 1);
        EXPECT_TRUE(Form1->Spring->Constrained);
    }
}

// Shortcuts are commands, not typed characters: no beep. Pasted text is not filtered.
TEST_F(FieldsTest, EditingShortcutsWorkWithoutABeep) {
    TEdit* edit = Form1->V0Edt;
    auto* line = qobject_cast<QLineEdit*>(edit->Widget());
    ASSERT_NE(line, nullptr);
    edit->SetFocus();

    PressKey(*edit, Qt::Key_A, Qt::ControlModifier);
    // Four characters: the whole of "30.0", the field's text at the start.
    EXPECT_EQ(edit->SelLength(), 4);
    PressKey(*edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "30.0");

    // Typed, the "e" would be refused with a beep; pasted, "7e1" arrives whole and is read as 70.
    QApplication::clipboard()->setText("7e1");
    PressKey(*edit, Qt::Key_A, Qt::ControlModifier);
    PressKey(*edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "7e1");
    EXPECT_EQ(Form1->Spring->V0, 70.0f);

    PressKey(*edit, Qt::Key_Z, Qt::ControlModifier);
    // One undo takes back the whole paste, since it replaced the text in one step.
    EXPECT_EQ(edit->Text(), "30.0");

    QApplication::clipboard()->setText("x");
    // Moves the caret to the end without a selection, so the "x" is added to "30.0" and does not
    // replace it.
    PressKey(*edit, Qt::Key_End);
    PressKey(*edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit->Text(), "30.0x");
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"'30.0x' is not a valid floating point value."});

    Fake().Dialogs.clear();
    PressKey(*edit, Qt::Key_A, Qt::ControlModifier);
    PressKey(*edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "0") << "cutting everything leaves 0 after the release";
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"'' is not a valid floating point value."});
    // Never cleared in this test, so it speaks for every shortcut above.
    EXPECT_EQ(Fake().Beeps, 0u);
}

} // namespace
