// The window as the user finds it after start-up: every control's place, text and tab order, the
// Stop button hidden under the parameter panel, and captions that fit their boxes.

#include "WindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include <tuple>

namespace {

// Compares the started window with fixed tables of expected values, then drives it with mouse
// clicks and Tab keys. LayoutTest::SetUp runs before each test, so the tests find a started window
// behind the shared Form1. TextOf and FocusedControl reduce different control classes to one
// comparable value: the text for a table row, and the control that the next key press goes to.
// Places and texts come from the control objects, while stacking, drawn pixels and font fits come
// from the Qt widgets behind them.
std::string TextOf(TControl* control) {
    if (auto* c = dynamic_cast<TEdit*>(control))
        return c->Text();
    if (auto* c = dynamic_cast<TLabel*>(control))
        return c->Caption();
    if (auto* c = dynamic_cast<TButton*>(control))
        return c->Caption();
    if (auto* c = dynamic_cast<TCheckBox*>(control))
        return c->Caption();
    if (auto* c = dynamic_cast<TStaticText*>(control))
        return c->Caption();
    if (auto* c = dynamic_cast<TRadioGroup*>(control))
        return c->Caption();
    if (auto* c = dynamic_cast<TPanel*>(control))
        return c->Caption();
    // A memo is represented by its first line only, and an empty one by an empty string;
    // SettingsOfTheControls compares the whole contents.
    if (auto* c = dynamic_cast<TMemo*>(control))
        return c->Lines().Count() > 0 ? c->Lines().Strings(0) : "";
    // No row expects this text, so a control of a class not handled above fails the comparison
    // instead of passing unnoticed.
    return "?";
}

class LayoutTest : public WindowTest {
protected:
    // The base fixture has to be set up before StartUp, and the tests use Form1 only after both.
    void SetUp() override {
        WindowTest::SetUp();
        StartUp();
    }

    // The control that holds the keyboard focus (the innermost one, not its panel).
    static TControl* FocusedControl() {
        TControl* found = nullptr;
        // Walks the components of Form1 only. Panels are passed over even when they report the
        // focus, and the result stays null when nothing else has it. If several controls report
        // the focus, the last one wins.
        for (Integer i = 0; i < Form1->ComponentCount(); ++i)
            if (auto* control = dynamic_cast<TWinControl*>(Form1->Components(i)))
                if (control->Focused() && dynamic_cast<TPanel*>(control) == nullptr)
                    found = control;
        return found;
    }
};

TEST_F(LayoutTest, EveryControlInItsPlaceWithItsTextAndTabOrder) {
    TForm1& f = *Form1;
    // One expected control. Left and top count from the parent, not from the window, and tab
    // orders are numbered separately within each parent: 0 to 5 on the form and 0 to 12 in Panel2.
    struct Row {
        const char* name;
        TControl* control;
        TWinControl* parent;
        Integer left, top, width, height;
        std::string text;
        Integer tabOrder; // -1: not in the tab order (labels)
        bool tabStop;
    };
    const Row rows[] = {
        {"StopBtn", f.StopBtn, &f, 32, 472, 97, 25, "Stop", 4, true},
        {"Panel1", f.Panel1, &f, 320, 16, 209, 513, "", 0, false},
        {"Memo1", f.Memo1, &f, 16, 16, 289, 113, "Program demonstating animation of a simple spring-mass ", 1,
         false},
        {"Panel2", f.Panel2, &f, 16, 144, 289, 385, "", 2, false},
        {"Memo2", f.Memo2, &f, 544, 16, 233, 513, "Time    A       V       Pos", 3, false},
        {"StaticText1", f.StaticText1, &f, 0, 542, 792, 20,
         "Wobblix - a spring-mass animation - about this program", 5, true},
        {"Label2", f.Label2, f.Panel2, 27, 88, 64, 33, "Initial Velocity (+=down)", -1, false},
        {"Label4", f.Label4, f.Panel2, 47, 128, 42, 13, "Damping", -1, false},
        {"Label5", f.Label5, f.Panel2, 14, 156, 75, 13, "Spring Constant", -1, false},
        {"Label6", f.Label6, f.Panel2, 64, 188, 25, 13, "Mass", -1, false},
        {"Label8", f.Label8, f.Panel2, 56, 220, 33, 13, "Gravity", -1, false},
        {"Label1", f.Label1, f.Panel2, 16, 252, 81, 29, "Time inc/loop  0.1 to 1.0 secs.", -1, false},
        {"ConstraintRgrp", f.ConstraintRgrp, f.Panel2, 16, 0, 265, 81, "Weight position", 0, true},
        {"V0Edt", f.V0Edt, f.Panel2, 104, 92, 49, 21, "30.0", 2, true},
        {"DampEdt", f.DampEdt, f.Panel2, 104, 124, 49, 21, "0.05", 3, true},
        {"SpringEdt", f.SpringEdt, f.Panel2, 104, 156, 49, 21, "5.0", 4, true},
        {"MassEdt", f.MassEdt, f.Panel2, 104, 188, 49, 21, "15.0", 5, true},
        {"GravityEdt", f.GravityEdt, f.Panel2, 104, 220, 49, 21, "9.81", 6, true},
        {"X0Edt", f.X0Edt, f.Panel2, 192, 48, 49, 21, "100", 1, true},
        {"TypeRgrp", f.TypeRgrp, f.Panel2, 176, 96, 97, 73, "Spring type", 8, true},
        {"StartBtn", f.StartBtn, f.Panel2, 16, 328, 97, 25, "Start", 11, true},
        {"TimeScaleGrp", f.TimeScaleGrp, f.Panel2, 176, 184, 97, 89, "Time Scale", 9, true},
        {"TimeIncEdt", f.TimeIncEdt, f.Panel2, 104, 252, 49, 21, " 1.00", 7, true},
        {"Memo3", f.Memo3, f.Panel2, 144, 312, 121, 57, "", 12, false},
        {"Displaybox", f.Displaybox, f.Panel2, 144, 280, 129, 17, "Display detail data", 10, true},
    };
    // Guards the table itself: a row dropped by mistake would otherwise just leave its control
    // unchecked.
    EXPECT_EQ(std::size(rows), 25u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Ends the test here, because the checks below dereference the control.
        ASSERT_NE(row.control, nullptr);
        // Owner and parent differ: the form owns the controls that stand in Panel2 too.
        EXPECT_EQ(row.control->Owner(), &f);
        EXPECT_EQ(row.control->Parent(), row.parent);
        EXPECT_EQ(row.control->Left(), row.left);
        EXPECT_EQ(row.control->Top(), row.top);
        EXPECT_EQ(row.control->Width(), row.width);
        EXPECT_EQ(row.control->Height(), row.height);
        EXPECT_EQ(TextOf(row.control), row.text);
        // Labels are not windowed controls and so have no tab order to ask for. For them only the
        // row's -1 is checked, and its tabStop is not used.
        if (auto* windowed = dynamic_cast<TWinControl*>(row.control)) {
            EXPECT_EQ(windowed->TabOrder(), row.tabOrder);
            EXPECT_EQ(windowed->TabStop(), row.tabStop);
        } else {
            EXPECT_EQ(row.tabOrder, -1);
        }
        // The widget stands where the control says, in its parent's client area.
        const QRect geometry = row.control->Widget()->geometry();
        EXPECT_EQ(geometry, QRect(row.left, row.top, row.width, row.height));
    }
}

TEST_F(LayoutTest, TheWindowItself) {
    // The trailing blank belongs to the expected caption.
    EXPECT_EQ(Form1->Caption(), "Wobblix V2 - Displays detail data ");
    EXPECT_EQ(Form1->ClientWidth(), 792);
    // The notice line ends exactly at this edge: its top 542 plus its height 20 gives 562.
    EXPECT_EQ(Form1->ClientHeight(), 562);
    EXPECT_EQ(Form1->Color(), clBtnFace);
    EXPECT_EQ(Form1->Font().Name, "MS Sans Serif");
    EXPECT_EQ(Form1->Font().Height, -11);
    EXPECT_EQ(Form1->Cursor(), crDefault);
}

TEST_F(LayoutTest, OnlyTheNoticeLineFollowsTheWindowsSize) {
    TForm1& f = *Form1;
    f.SetClientWidth(900);
    f.SetClientHeight(650);
    // Pending messages are handled first, so that the sizes are read after the window has reacted
    // to its new size.
    Application->ProcessMessages();
    EXPECT_EQ(f.StaticText1->Left(), 0);
    // The line keeps to the bottom edge with its height unchanged: 650 - 20 = 630.
    EXPECT_EQ(f.StaticText1->Top(), 630);
    EXPECT_EQ(f.StaticText1->Width(), 900);
    EXPECT_EQ(f.StaticText1->Height(), 20);
    // Width and height that must survive the resize, including those of the spring panel nested in
    // Panel1.
    const std::tuple<TControl*, Integer, Integer> unchanged[] = {
        {f.Panel1, 209, 513}, {f.Panel2, 289, 385}, {f.Memo2, 233, 513}, {f.Spring, 50, 501}};
    for (const auto& [control, width, height] : unchanged) {
        EXPECT_EQ(control->Width(), width);
        EXPECT_EQ(control->Height(), height);
    }
}

TEST_F(LayoutTest, SettingsOfTheControls) {
    TForm1& f = *Form1;
    EXPECT_EQ(f.StopBtn->Font().Height, -16);
    EXPECT_EQ(f.StopBtn->Font().Color, clRed);
    EXPECT_TRUE(f.StopBtn->Font().Bold);
    EXPECT_EQ(f.StaticText1->Font().Height, -13);
    EXPECT_EQ(f.StaticText1->Font().Color, clBlue);
    EXPECT_TRUE(f.StaticText1->Font().Underline);
    EXPECT_EQ(f.StaticText1->Cursor(), crHandPoint);
    EXPECT_EQ(f.V0Edt->Font().Color, RGB(20, 0, 0));
    EXPECT_EQ(f.MassEdt->Font().Color, RGB(25, 0, 0));
    EXPECT_EQ(f.Memo1->Color(), clYellow);
    EXPECT_FALSE(f.Memo1->ReadOnly());
    EXPECT_TRUE(f.Memo3->ReadOnly());
    EXPECT_TRUE(f.Displaybox->Checked());

    // Compared letter for letter, with spelling, double blanks and trailing blanks as the window
    // shows them. A change to the window's text has to be made here too, and for the first line
    // also in the table of rows.
    EXPECT_EQ(Lines(f.Memo1), (std::vector<std::string>{
                                  "Program demonstating animation of a simple spring-mass ",
                                  "system with damping.   Units are arbitrary.",
                                  "",
                                  "Constraints: Mass and spring constant must be greater than ",
                                  "0.  Damping can range from  0 to 1,  Gravity must not be ",
                                  "negative.",
                                  "",
                                  "Detailed results for up to 2000 iterations may be displayed.",
                              }));
    // The heading before any run, spaced with blanks; a run puts a tabbed heading in its place.
    EXPECT_EQ(Lines(f.Memo2), std::vector<std::string>{"Time    A       V       Pos"});
    EXPECT_EQ(Lines(f.Memo3), std::vector<std::string>{});

    EXPECT_EQ(f.ConstraintRgrp->Items(),
              (std::vector<std::string>{"Unconstrained initiial postion", "Intial displacement from rest"}));
    EXPECT_EQ(f.ConstraintRgrp->ItemIndex(), 0);
    EXPECT_EQ(f.TypeRgrp->Items(), (std::vector<std::string>{"Pull only", "Push/Pull"}));
    EXPECT_EQ(f.TypeRgrp->ItemIndex(), 1);
    EXPECT_EQ(f.TimeScaleGrp->Items(), (std::vector<std::string>{"Real time", "2X", "4X", "8X "}));
    // The item "8X " stands for a time scale of 0.125. With the start-up increment of 1.00 this
    // gives a frame delay of 1000 × 0.125 × 1 = 125 ms.
    EXPECT_EQ(f.TimeScaleGrp->ItemIndex(), 3);

    // The spring panel inside the drawing panel.
    EXPECT_EQ(f.Spring->Parent(), f.Panel1);
    // Owned by the panel and not by the form, unlike the controls in the table of rows.
    EXPECT_EQ(f.Spring->Owner(), f.Panel1);
    EXPECT_EQ(f.Spring->Left(), 100);
    EXPECT_EQ(f.Spring->Top(), 10);
    EXPECT_EQ(f.Spring->Width(), 50);
    // Fits inside Panel1: 10 + 501 = 511 of its 513 pixels.
    EXPECT_EQ(f.Spring->Height(), 501);
}

TEST_F(LayoutTest, StopLiesHiddenUnderThePanelExactlyWhereStartIs) {
    QWidget* stop = Form1->StopBtn->Widget();
    QWidget* start = Form1->StartBtn->Widget();
    QWidget* window = stop->window();
    // The two buttons have different parents, so their corners are compared in window coordinates.
    // Start stands at (16, 328) in Panel2, which stands at (16, 144): that makes (32, 472), the
    // place of Stop on the form.
    EXPECT_EQ(stop->mapTo(window, QPoint(0, 0)), start->mapTo(window, QPoint(0, 0)));
    EXPECT_EQ(stop->size(), start->size());
    // Stop stays enabled all the time; only the panel above it keeps clicks away.
    EXPECT_TRUE(Form1->StopBtn->Enabled());

    // Neither seen nor clicked: what lies there is the Start button.
    EXPECT_TRUE(StopCovered());
    QWidget* there = window->childAt(stop->mapTo(window, stop->rect().center()));
    // childAt may return a child widget of the button instead of the button itself, and both count
    // as Start.
    EXPECT_TRUE(there == start || start->isAncestorOf(there));
    const QImage shown = Rendering(*Form1);
    // Stop's geometry is relative to the form, so it cuts the right piece out of the form's
    // picture. That piece must equal Start drawn alone, pixel for pixel.
    EXPECT_EQ(shown.copy(stop->geometry()), Rendering(*Form1->StartBtn));

    // A click there is a click on Start: a run begins (its one-second pause), and in it the
    // Stop button takes the click at the same place.
    After(2000, [] { PostClick(*Form1->StopBtn); });
    // Aimed at Stop's place, but Start lies on top and receives it.
    Click(*Form1->StopBtn);
    // front() below needs at least one entry.
    ASSERT_FALSE(Fake().Sleeps.empty());
    EXPECT_EQ(Fake().Sleeps.front(), 1000u);
    // The frequency line and the period line that a started run writes.
    EXPECT_EQ(Lines(Form1->Memo3).size(), 2u);
    // The row that closes a run in Memo2; its marker is six characters long with the blank.
    EXPECT_EQ(Lines(Form1->Memo2).back().substr(0, 6), "*End* ");
    EXPECT_LT(Fake().Now(), 4000);
}

TEST_F(LayoutTest, TabVisitsTheControlsInTheirOrderAndNeverStop) {
    TForm1& f = *Form1;
    f.ConstraintRgrp->SetFocus();
    // Positions 1 to 11 of Panel2, then the notice line, then round to the group where the walk
    // began. Memo3 and the form's memos are no tab stops. Stop is one, at position 4 between Memo2
    // and the notice line, yet it must not turn up.
    const std::vector<TControl*> expected = {
        f.X0Edt,    f.V0Edt,        f.DampEdt,    f.SpringEdt, f.MassEdt,     f.GravityEdt,    f.TimeIncEdt,
        f.TypeRgrp, f.TimeScaleGrp, f.Displaybox, f.StartBtn,  f.StaticText1, f.ConstraintRgrp};
    std::vector<TControl*> visited;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The focus is looked up anew for each press, so the key goes to the control that the
        // previous Tab reached.
        PressKey(*dynamic_cast<TWinControl*>(FocusedControl()), Qt::Key_Tab);
        visited.push_back(FocusedControl());
    }
    EXPECT_EQ(visited, expected);
    // Leaving the time-increment field runs its range check, which the start-up text " 1.00" has
    // to pass without a message.
    EXPECT_TRUE(Fake().Dialogs.empty());
}

// Every caption fits its fixed box in the substitute font.
TEST_F(LayoutTest, CaptionsFitTheirBoxes) {
    TForm1& f = *Form1;
    for (TLabel* label : {f.Label4, f.Label5, f.Label6, f.Label8}) {
        SCOPED_TRACE(label->Caption());
        auto* widget = qobject_cast<QLabel*>(label->Widget());
        // qobject_cast gives null when the widget is of another class; the test ends before using
        // it.
        ASSERT_NE(widget, nullptr);
        EXPECT_LE(widget->sizeHint().width(), label->Width());
        EXPECT_LE(widget->fontMetrics().height(), label->Height());
    }
    // The two wrapped labels: whole words per line, every line inside the fixed box.
    for (TLabel* label : {f.Label2, f.Label1}) {
        SCOPED_TRACE(label->Caption());
        auto* widget = qobject_cast<QLabel*>(label->Widget());
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->wordWrap());
        // Measures the caption broken at word ends within the label's width, with 1000 pixels of
        // height so that the result shows what the text needs. A single word wider than the box
        // makes the width too large and fails below.
        const QRect needed = widget->fontMetrics().boundingRect(QRect(0, 0, label->Width(), 1000),
                                                                Qt::TextWordWrap, widget->text());
        EXPECT_LE(needed.width(), label->Width());
        EXPECT_LE(needed.height(), label->Height());
    }
    // "Spring Constant", the widest caption for its box, in its 75 pixels.
    const QFontMetrics layoutFont(f.Label5->Widget()->font());
    // Measures the bare text, whereas the size hint above is the label's own and may include
    // margins.
    EXPECT_LE(layoutFont.horizontalAdvance("Spring Constant"), 75);

    for (TWinControl* control :
         {static_cast<TWinControl*>(f.Displaybox), static_cast<TWinControl*>(f.StartBtn),
          static_cast<TWinControl*>(f.StopBtn)}) {
        auto* button = qobject_cast<QAbstractButton*>(control->Widget());
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->text().toStdString());
        // Keeps 24 pixels beside the text: Start, 97 wide, leaves 73 for its caption, and the
        // check box, 129 wide, leaves 105.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 24, control->Width());
        EXPECT_LE(button->fontMetrics().height(), control->Height());
    }
    for (TRadioGroup* group : {f.ConstraintRgrp, f.TypeRgrp, f.TimeScaleGrp}) {
        const auto radios = group->Widget()->findChildren<QRadioButton*>();
        // Without this check a group whose radio buttons were not found would pass, as the loop
        // below would have nothing to do.
        ASSERT_EQ(radios.size(), static_cast<qsizetype>(group->Items().size()));
        for (QRadioButton* radio : radios) {
            SCOPED_TRACE(radio->text().toStdString());
            EXPECT_LE(radio->sizeHint().width(), radio->width());
            EXPECT_LE(radio->geometry().right(), group->Width());
        }
    }
    const QFontMetrics notice(f.StaticText1->Widget()->font());
    EXPECT_LE(notice.horizontalAdvance(QString::fromStdString(f.StaticText1->Caption())),
              f.StaticText1->Width());
    EXPECT_LE(notice.height(), f.StaticText1->Height());

    // Memo1's eight lines need no wrapping and all show at once.
    const QFontMetrics memo(f.Memo1->Widget()->font());
    // Each line has 289 - 12 = 277 pixels; a failure prints the line that is too long.
    for (const std::string& line : Lines(f.Memo1))
        EXPECT_LE(memo.horizontalAdvance(QString::fromStdString(line)), f.Memo1->Width() - 12) << line;
    // 113 - 8 = 105 pixels for eight lines, so the line spacing may be 13 pixels at most.
    EXPECT_LE(8 * memo.lineSpacing(), f.Memo1->Height() - 8);
}

} // namespace

namespace {

// Screen readers announce each field by the label beside it.
TEST_F(LayoutTest, EveryFieldIsNamedForScreenReaders) {
    TForm1& f = *Form1;
    // The expected names are the labels' captions, with two special cases. The time increment's
    // name has a single blank where Label1's caption has two, and X0Edt, which has no label of its
    // own, takes the text of the second weight-position item.
    const std::vector<std::tuple<TEdit*, std::string>> fields = {
        {f.V0Edt, "Initial Velocity (+=down)"},
        {f.DampEdt, "Damping"},
        {f.SpringEdt, "Spring Constant"},
        {f.MassEdt, "Mass"},
        {f.GravityEdt, "Gravity"},
        {f.TimeIncEdt, "Time inc/loop 0.1 to 1.0 secs."},
        {f.X0Edt, "Intial displacement from rest"},
    };
    for (const auto& [edit, name] : fields) {
        SCOPED_TRACE(name);
        EXPECT_EQ(edit->Widget()->accessibleName().toStdString(), name);
    }
}

} // namespace
