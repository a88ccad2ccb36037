// Ownership, placement, the smaller controls, fonts and the message dialogs.

#include "tests/support/FakeServices.h"
#include "tests/support/Gui.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

class Recorder : public TComponent {
public:
    Recorder(TComponent* owner, std::string name, std::vector<std::string>& log)
        : TComponent(owner), name_(std::move(name)), log_(log) {}
    ~Recorder() override { log_.push_back(name_); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

TEST(Ownership, OwnerDestroysWhatItOwnsLastFirst) {
    std::vector<std::string> log;
    auto* owner = new Recorder(nullptr, "owner", log);
    new Recorder(owner, "a", log);
    auto* b = new Recorder(owner, "b", log);
    new Recorder(b, "b1", log);
    new Recorder(owner, "c", log);
    EXPECT_EQ(owner->ComponentCount(), 3);
    delete owner->Components(0); // leaves the owner's list
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(0), b);
    delete owner;
    // Each records itself before it destroys what it owns.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "owner", "c", "b", "b1"}));
}

TEST(Ownership, ControlsOutliveOrPrecedeTheirParentsSafely) {
    TForm form(Application);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    auto* edit = new TEdit(&form); // owned by the form, shown in the panel
    edit->SetParent(panel);
    delete panel; // takes the edit's widget with it
    EXPECT_EQ(edit->Parent(), nullptr);
    EXPECT_EQ(edit->Widget(), nullptr);
    edit->SetText("still safe");
    EXPECT_EQ(edit->Text(), "");
    delete edit;
    EXPECT_EQ(form.ComponentCount(), 0);
}

TEST(Placement, OnlyControlsWithAParentAreShown) {
    TForm form(Application);
    TButton lone(&form);
    TButton first(&form);
    TButton second(&form);
    first.SetParent(&form);
    second.SetParent(&form);
    second.SetBounds(3, 4, 50, 20);
    ShowAndActivate(form);
    EXPECT_FALSE(lone.Widget()->isVisible());
    EXPECT_TRUE(first.Widget()->isVisible());
    EXPECT_EQ(second.Left(), 3);
    EXPECT_EQ(second.Top(), 4);
    EXPECT_EQ(second.Width(), 50);
    EXPECT_EQ(second.Height(), 20);
    // Controls placed later lie above the earlier ones.
    EXPECT_EQ(form.Widget()->childAt(10, 10), second.Widget());
    second.SetVisible(false);
    EXPECT_FALSE(second.Widget()->isVisible());
    EXPECT_FALSE(second.Visible());
    EXPECT_EQ(form.Widget()->childAt(10, 10), first.Widget());
    lone.SetParent(&form);
    EXPECT_TRUE(lone.Widget()->isVisible());
}

TEST(StaticText, KeepsToTheBottomEdgeAndClicks) {
    TForm form(Application);
    form.SetClientWidth(792);
    form.SetClientHeight(562);
    TStaticText notice(&form);
    notice.SetParent(&form);
    notice.SetBounds(0, 542, 792, 20);
    notice.SetAlign(alBottom);
    notice.SetAlignment(taCenter);
    notice.SetCaption("Wobblix on the web");
    int clicks = 0;
    notice.OnClick = [&](TObject*) { ++clicks; };
    ShowAndActivate(form);
    form.SetClientWidth(900);
    form.SetClientHeight(600);
    EXPECT_EQ(notice.Left(), 0);
    EXPECT_EQ(notice.Top(), 580);
    EXPECT_EQ(notice.Width(), 900);
    EXPECT_EQ(notice.Height(), 20);
    EXPECT_TRUE(static_cast<QLabel*>(notice.Widget())->alignment() & Qt::AlignHCenter);
    Click(notice);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(notice.Caption(), "Wobblix on the web");
}

TEST(CheckBox, CheckedAndItsClick) {
    TForm form(Application);
    TCheckBox box(&form);
    box.SetParent(&form);
    box.SetCaption("Display detail data");
    int clicks = 0;
    box.OnClick = [&](TObject*) { ++clicks; };
    box.SetChecked(true);
    box.SetChecked(true);
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(clicks, 1);
    ShowAndActivate(form);
    Click(box);
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(box.Caption(), "Display detail data");
}

TEST(Button, SpaceClicksTheFocusedButton) {
    TForm form(Application);
    TButton button(&form);
    button.SetParent(&form);
    button.SetCaption("Start");
    int clicks = 0;
    button.OnClick = [&](TObject*) { ++clicks; };
    ShowAndActivate(form);
    button.SetFocus();
    PressKey(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.Caption(), "Start");
}

// Return and keypad Enter click the focused button as Space does, on the key's release. A key
// that repeats, or whose press came before the button had the focus, clicks nothing: a Return
// held on Start must not also click the Stop button that takes the focus when the run starts.
TEST(Button, ReturnClicksTheFocusedButtonAsSpaceDoes) {
    TForm form(Application);
    TButton start(&form);
    TButton stop(&form);
    start.SetParent(&form);
    stop.SetParent(&form);
    stop.SetTop(40);
    std::vector<std::string> clicks;
    start.OnClick = [&](TObject*) {
        clicks.push_back("start");
        stop.SetFocus();
    };
    stop.OnClick = [&](TObject*) { clicks.push_back("stop"); };
    ShowAndActivate(form);
    start.SetFocus();
    KeyDown(start, Qt::Key_Return);
    EXPECT_TRUE(clicks.empty()); // not yet: on the release
    KeyRelease(start, Qt::Key_Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"start"});
    ASSERT_TRUE(stop.Focused());

    // Held on Start: its repeats click nothing, its release clicks Start once, whose click focuses
    // Stop; the held key's repeats and release there click nothing either.
    start.SetFocus();
    clicks.clear();
    KeyDown(start, Qt::Key_Enter, Qt::KeypadModifier);
    start.SetFocus();
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, "\r", true);
    QApplication::sendEvent(start.Widget(), &repeat);
    AutoRepeatRelease(start, Qt::Key_Enter, "\r");
    EXPECT_TRUE(clicks.empty());
    KeyRelease(start, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks, std::vector<std::string>{"start"});
    for (int i = 0; i < 3; ++i) {
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QApplication::sendEvent(stop.Widget(), &held);
        AutoRepeatRelease(stop, Qt::Key_Return, "\r");
    }
    KeyRelease(stop, Qt::Key_Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"start"});
    PressKey(stop, Qt::Key_Return); // a new press on Stop clicks it
    EXPECT_EQ(clicks, (std::vector<std::string>{"start", "stop"}));
}

// The notice line: a focus mark while it has the focus, and Return or Space click it.
TEST(StaticText, ShowsTheFocusAndTakesReturnAndSpace) {
    TForm form(Application);
    TStaticText notice(&form);
    notice.SetParent(&form);
    notice.SetBounds(0, 100, 300, 20);
    notice.SetAlignment(taCenter);
    notice.SetCaption("Wobblix on the web");
    notice.SetTabStop(true);
    TButton other(&form);
    other.SetParent(&form);
    int clicks = 0;
    notice.OnClick = [&](TObject*) { ++clicks; };
    ShowAndActivate(form);
    other.SetFocus();
    const QImage unfocused = Rendering(notice);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(notice.Focused());
    const QImage focused = Rendering(notice);
    EXPECT_NE(focused, unfocused);
    // The mark lies around the text, away from the edges of the line.
    EXPECT_EQ(focused.copy(0, 0, 20, 20), unfocused.copy(0, 0, 20, 20));
    PressKey(notice, Qt::Key_Return);
    PressKey(notice, Qt::Key_Space);
    PressKey(notice, Qt::Key_Enter, Qt::KeypadModifier);
    PressKey(notice, Qt::Key_A);
    EXPECT_EQ(clicks, 3);
    other.SetFocus();
    EXPECT_EQ(Rendering(notice), unfocused);
}

// The pixel size itself is tuned so that the captions fit; what matters here is that every font
// goes through that one mapping.
TEST(Fonts, LayoutFontsMapToLiberationSansThroughOneMapping) {
    TFont font;
    EXPECT_EQ(FontFamily(font), "Liberation Sans");
    font.Name = "Liberation Mono";
    EXPECT_EQ(FontFamily(font), "Liberation Mono");
    EXPECT_EQ(QApplication::font().family().toStdString(), "Liberation Sans");
    EXPECT_EQ(QApplication::font().pixelSize(), FontPixelSize(TFont{}));
    TFont larger;
    larger.Height = -16;
    EXPECT_GT(FontPixelSize(larger), FontPixelSize(TFont{}));
}

TEST(Fonts, ControlFontSizeStyleAndColor) {
    TForm form(Application);
    TButton stop(&form);
    stop.SetParent(&form);
    TFont font;
    font.Height = -16;
    font.Color = clRed;
    font.Bold = true;
    stop.SetFont(font);
    const QFont shown = stop.Widget()->font();
    EXPECT_EQ(shown.pixelSize(), FontPixelSize(font));
    EXPECT_TRUE(shown.bold());
    EXPECT_FALSE(shown.underline());
    EXPECT_EQ(stop.Widget()->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    TLabel label(&form);
    label.SetParent(&form);
    EXPECT_EQ(label.Widget()->font().pixelSize(), FontPixelSize(TFont{})); // the window's font
}

// A field with a font color of its own shows it while enabled; disabled it looks like any other.
TEST(Fonts, DisabledControlLooksLikeEveryOtherDisabledControl) {
    TForm form(Application);
    TPanel panel(&form);
    panel.SetParent(&form);
    panel.SetBounds(0, 0, 200, 100);
    TEdit plain(&form);
    TEdit colored(&form);
    for (TEdit* edit : {&plain, &colored}) {
        edit->SetParent(&panel);
        edit->SetText("15.0");
    }
    plain.SetBounds(10, 10, 49, 21);
    colored.SetBounds(10, 50, 49, 21);
    TFont font;
    font.Color = RGB(25, 0, 0);
    colored.SetFont(font);
    ShowAndActivate(form);
    EXPECT_EQ(colored.Widget()->palette().color(QPalette::Active, QPalette::Text), QColor(25, 0, 0));
    EXPECT_EQ(colored.Widget()->palette().color(QPalette::Inactive, QPalette::Text), QColor(25, 0, 0));

    panel.SetEnabled(false);
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        SCOPED_TRACE(role);
        EXPECT_EQ(colored.Widget()->palette().color(QPalette::Disabled, role),
                  plain.Widget()->palette().color(QPalette::Disabled, role));
        EXPECT_NE(colored.Widget()->palette().color(QPalette::Disabled, role), QColor(25, 0, 0));
    }
    EXPECT_EQ(Rendering(colored), Rendering(plain));
}

TEST(Label, FixedSizeAndWrapping) {
    TForm form(Application);
    TLabel label(&form);
    label.SetParent(&form);
    label.SetBounds(27, 88, 64, 33);
    label.SetCaption("Initial Velocity (+=down)");
    label.SetWordWrap(true);
    EXPECT_EQ(label.Width(), 64);
    EXPECT_EQ(label.Height(), 33);
    EXPECT_TRUE(static_cast<QLabel*>(label.Widget())->wordWrap());
    EXPECT_EQ(label.Caption(), "Initial Velocity (+=down)");
}

TEST(Dialogs, MessageDlgAndShowMessage) {
    EXPECT_EQ(MessageDlg("Mass and Spring constant should be positive.", mtError, {mbOK}, 0), mrOk);
    ShowMessage("Time increment per calc loop must be between 0.01 and 1.0");
    ASSERT_EQ(Fake().Dialogs.size(), 2u);
    const TDialog& error = Fake().Dialogs[0];
    EXPECT_EQ(error.Caption, "Error");
    EXPECT_EQ(error.Icon, TDialogIcon::Error);
    EXPECT_EQ(error.Text, "Mass and Spring constant should be positive.");
    EXPECT_EQ(error.Buttons, std::vector<std::string>{"OK"});
    const TDialog& plain = Fake().Dialogs[1];
    EXPECT_EQ(plain.Caption, Application->Title());
    EXPECT_EQ(plain.Icon, TDialogIcon::None);
    EXPECT_EQ(plain.Text, "Time increment per calc loop must be between 0.01 and 1.0");
    EXPECT_EQ(plain.Buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(DialogsShown() >= 2, true);
}

} // namespace
