// The stored layout of the main window: its own settings, the six controls placed on it, the
// nineteen inside the parameter panel, and the two tab orders.

#include "spring/core/WindowPanel.h"
#include "window/U_Wobblix2.h"

#include <string>
#include <vector>

namespace {

struct TPlace {
    Integer Left, Top, Width, Height;
};

// Every control belongs to the window, whichever panel shows it. Controls are created in stacking
// order: a later one lies above an earlier one where they overlap.
template <class T> T* Add(TForm1& form, TWinControl* parent, TPlace place) {
    auto* control = new T(&form);
    control->SetParent(parent);
    control->SetBounds(place.Left, place.Top, place.Width, place.Height);
    return control;
}

TFont Font(Integer height, TColor color, bool bold = false, bool underline = false) {
    TFont font;
    font.Height = height;
    font.Color = color;
    font.Bold = bold;
    font.Underline = underline;
    return font;
}

template <class T> T* Labelled(T* control, const std::string& caption) {
    control->SetCaption(caption);
    return control;
}

TEdit* Edit(TForm1& form, TPlace place, const std::string& text) {
    auto* edit = Add<TEdit>(form, form.Panel2, place);
    edit->SetText(text);
    return edit;
}

TRadioGroup* Group(TForm1& form, TPlace place, const std::string& caption,
                   const std::vector<std::string>& items, Integer selected) {
    auto* group = Labelled(Add<TRadioGroup>(form, form.Panel2, place), caption);
    group->SetItems(items);
    group->SetItemIndex(selected);
    return group;
}

void PlaceWindowControls(TForm1& f) {
    f.StopBtn = Labelled(Add<TButton>(f, &f, {200, 120, 97, 25}), "Stop");
    f.StopBtn->SetFont(Font(-16, clRed, true));

    f.Panel1 = Add<TPanel>(f, &f, {320, 16, 209, SpringHostHeight});

    f.Memo1 = Add<TMemo>(f, &f, {16, 16, 289, 113});
    f.Memo1->SetColor(clYellow);
    // The misspelt words of these texts are kept on purpose.
    for (const char* line : {"Program demonstating animation of a simple spring-mass ",
                             "system with damping.   Units are arbitrary.", "",
                             "Constraints: Mass and spring constant must be greater than ",
                             "0.  Damping can range from  0 to 1,  Gravity must not be ", "negative.", "",
                             "Detailed results for up to 2000 iterations may be displayed."})
        f.Memo1->Lines().Add(line);

    f.Panel2 = Add<TPanel>(f, &f, {16, 144, 289, 385});

    f.Memo2 = Add<TMemo>(f, &f, {544, 16, 233, 513});
    f.Memo2->SetScrollBars(ssVertical);
    f.Memo2->Lines().Add("Time    A       V       Pos");

    f.StaticText1 = Labelled(Add<TStaticText>(f, &f, {0, 542, 792, 20}),
                             "Wobblix - a spring-mass animation - about this program");
    f.StaticText1->SetAlign(alBottom);
    f.StaticText1->SetAlignment(taCenter);
    f.StaticText1->SetCursor(crHandPoint);
    f.StaticText1->SetFont(Font(-13, clBlue, false, true));
    f.StaticText1->SetTabStop(true);
}

void PlaceParameterControls(TForm1& f) {
    TWinControl* p = f.Panel2;
    f.Label2 = Labelled(Add<TLabel>(f, p, {27, 88, 64, 33}), "Initial Velocity (+=down)");
    f.Label2->SetWordWrap(true);
    f.Label4 = Labelled(Add<TLabel>(f, p, {47, 128, 42, 13}), "Damping");
    f.Label5 = Labelled(Add<TLabel>(f, p, {14, 156, 75, 13}), "Spring Constant");
    f.Label6 = Labelled(Add<TLabel>(f, p, {64, 188, 25, 13}), "Mass");
    f.Label8 = Labelled(Add<TLabel>(f, p, {56, 220, 33, 13}), "Gravity");
    f.Label1 = Labelled(Add<TLabel>(f, p, {16, 252, 81, 29}), "Time inc/loop  0.1 to 1.0 secs.");
    f.Label1->SetWordWrap(true);

    // The misspelt items are kept on purpose.
    f.ConstraintRgrp = Group(f, {16, 0, 265, 81}, "Weight position",
                             {"Unconstrained initiial postion", "Intial displacement from rest"}, 0);

    f.V0Edt = Edit(f, {104, 92, 49, 21}, "30");
    f.V0Edt->SetFont(Font(-11, RGB(20, 0, 0)));
    f.DampEdt = Edit(f, {104, 124, 49, 21}, "0.05");
    f.SpringEdt = Edit(f, {104, 156, 49, 21}, "5");
    f.MassEdt = Edit(f, {104, 188, 49, 21}, "15");
    f.MassEdt->SetFont(Font(-11, RGB(25, 0, 0)));
    f.GravityEdt = Edit(f, {104, 220, 49, 21}, "9.81");
    f.X0Edt = Edit(f, {192, 48, 49, 21}, "100");

    f.TypeRgrp = Group(f, {176, 96, 97, 73}, "Spring type", {"Pull only", "Push/Pull"}, 1);
    f.StartBtn = Labelled(Add<TButton>(f, p, {16, 328, 97, 25}), "Start");
    // The space after "8X" is kept on purpose.
    f.TimeScaleGrp = Group(f, {176, 184, 97, 89}, "Time Scale", {"Real time", "2X", "4X", "8X "}, 3);
    f.TimeIncEdt = Edit(f, {104, 252, 49, 21}, "0.1");

    f.Memo3 = Add<TMemo>(f, p, {144, 312, 121, 57});
    f.Memo3->SetReadOnly(true);

    f.Displaybox = Labelled(Add<TCheckBox>(f, p, {144, 280, 129, 17}), "Display detail data");
    f.Displaybox->SetChecked(true);
}

// Tab order follows the position in each list; the memos are in it but are not tab stops.
void SetTabOrders(const std::vector<TWinControl*>& controls) {
    Integer order = 0;
    for (TWinControl* control : controls)
        control->SetTabOrder(order++);
}

} // namespace

void TForm1::BuildLayout() {
    SetCaption("Wobblix V2 - Displays detail data "); // the trailing space is kept on purpose
    SetClientWidth(792);
    SetClientHeight(562);
    SetPosition(poScreenCenter);
    SetColor(clBtnFace);

    PlaceWindowControls(*this);
    PlaceParameterControls(*this);

    SetTabOrders({Panel1, Memo1, Panel2, Memo2, StopBtn, StaticText1});
    SetTabOrders({ConstraintRgrp, X0Edt, V0Edt, DampEdt, SpringEdt, MassEdt, GravityEdt, TimeIncEdt, TypeRgrp,
                  TimeScaleGrp, Displaybox, StartBtn, Memo3});
    for (TMemo* memo : {Memo1, Memo2, Memo3})
        memo->SetTabStop(false);
    NameFieldsForScreenReaders();
}

// Each field is announced by the label beside it; the displacement field by the weight position
// it belongs to, the memos by what they hold, and the spring's image by its panel.
void TForm1::NameFieldsForScreenReaders() {
    Label2->SetFocusControl(V0Edt);
    Label4->SetFocusControl(DampEdt);
    Label5->SetFocusControl(SpringEdt);
    Label6->SetFocusControl(MassEdt);
    Label8->SetFocusControl(GravityEdt);
    Label1->SetFocusControl(TimeIncEdt);
    X0Edt->SetAccessibleName("Intial displacement from rest"); // kept on purpose
    Memo1->SetAccessibleName("Explanation");
    Panel1->SetAccessibleName("Spring drawing");
    Memo2->SetAccessibleName("Results");
    Memo3->SetAccessibleName("Frequency and period");
}
