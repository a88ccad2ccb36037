// Focus, clicks and stacking on real widgets: the dropped click, covered controls, tab order.

#include "tests/support/FakeServices.h"
#include "tests/support/Gui.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Tests what reaches a button when pressing it also moves the focus. The fixture places an edit
// and a button on one form and counts deliveries in the shared clicks. A test sets its handlers,
// shows and activates the form, puts the focus in the edit and then presses the button directly,
// through the message queue or through Press. The outcome is read from clicks, the focused control
// and the dialogs recorded by Fake(). A derived fixture adds a panel over the button and walks the
// form with Tab.
class FocusTest : public testing::Test {
protected:
    FocusTest() {
        form->SetClientWidth(400);
        form->SetClientHeight(300);
        edit.SetParent(form);
        edit.SetBounds(10, 10, 60, 21);
        button.SetParent(form);
        button.SetBounds(10, 50, 75, 25);
        button.OnClick = [this](TObject*) { ++clicks; };
    }

    // Must stay the first member: edit and button are initialised from it, and members are built
    // in declaration order.
    TForm* form = new TForm(Application);
    TEdit& edit = *new TEdit(form);
    TButton& button = *new TButton(form);
    int clicks = 0;
};

// A handler run by the focus change of a press shows a dialog: the press is not delivered.
TEST_F(FocusTest, ClickWhoseFocusChangeShowsADialogIsDropped) {
    edit.OnExit = [](TObject*) {
        MessageDlg("Time increment per calc loop must be between 0.01 and 1.0", mtError, {mbOK}, 0);
    };
    ShowAndActivate(*form);
    edit.SetFocus();
    // Settles the focus in the edit first, so that the exit which follows belongs to the click.
    QCoreApplication::processEvents();

    Click(button);
    EXPECT_EQ(Fake().Dialogs.size(), 1u);
    EXPECT_EQ(clicks, 0);
    // Only the click is lost; the focus change that caused the dialog stands.
    EXPECT_TRUE(button.Focused());
    EXPECT_FALSE(static_cast<QAbstractButton*>(button.Widget())->isDown()); // not stuck

    // The focus is already on the button, so OnExit does not run again and the dialog count stays
    // at 1.
    Click(button); // the next click is an ordinary one
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Fake().Dialogs.size(), 1u);
}

// Press is a click as the user's: the focus moves first, so the field's exit rule runs, and a
// message it shows, a disabled or covered button, or a disabled panel holding it takes the click.
TEST_F(FocusTest, PressMovesTheFocusFirstAndDoesNothingOnAButtonOutOfReach) {
    TPanel& panel = *new TPanel(form);
    panel.SetParent(form);
    panel.SetBounds(100, 100, 200, 100);
    TButton& inPanel = *new TButton(form);
    inPanel.SetParent(&panel);
    inPanel.SetBounds(10, 10, 75, 25);
    inPanel.OnClick = [this](TObject*) { ++clicks; };
    TPanel& cover = *new TPanel(form);
    cover.SetParent(form);
    // Captured by reference in both OnExit and the table, so a row can switch the refusal on after
    // the handler is set.
    bool refuse = false;
    edit.OnExit = [&refuse](TObject*) {
        if (refuse)
            ShowMessage("refused");
    };
    ShowAndActivate(*form);
    // clicked is the expected result of Press as well as whether OnClick runs.
    struct Case {
        const char* name;
        TButton* button;
        std::function<void()> arrange;
        bool clicked;
    };
    // The two inPanel rows differ only in the panel's enabled state, so that alone must explain
    // the different results.
    const Case cases[] = {
        {"usable", &button, [] {}, true},
        {"the field's exit rule shows a message", &button, [&] { refuse = true; }, false},
        {"disabled", &button, [&] { button.SetEnabled(false); }, false},
        {"covered", &button,
         [&] {
             cover.SetBounds(button.Left(), button.Top(), button.Width(), button.Height());
             cover.BringToFront();
         },
         false},
        {"in a disabled panel", &inPanel, [&] { panel.SetEnabled(false); }, false},
        {"in a usable panel", &inPanel, [] {}, true},
    };
    // Rows share the widgets, so everything an arrange step may change is reset first, and arrange
    // runs only once the edit has the focus.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        refuse = false;
        button.SetEnabled(true);
        panel.SetEnabled(true);
        // Parks the cover clear of both buttons: it starts at y 250, while the panel ends at y 200
        // and the button at y 75.
        cover.SetBounds(300, 250, 10, 10);
        edit.SetFocus();
        QCoreApplication::processEvents();
        c.arrange();
        // Counts add up over the rows, so each row is compared with its own starting values.
        const int before = clicks;
        const std::size_t dialogs = Fake().Dialogs.size();
        EXPECT_EQ(c.button->Press(), c.clicked);
        EXPECT_EQ(clicks, before + (c.clicked ? 1 : 0));
        // In the refusing row the click is lost but the focus has moved: false || true. A disabled
        // or covered button gets neither.
        EXPECT_EQ(c.button->Focused(), c.clicked || refuse) << "the focus moved to the button";
        EXPECT_EQ(Fake().Dialogs.size(), dialogs + (refuse ? 1 : 0));
    }
}

// The counterpart of the dropped click: an exit handler that runs without showing a dialog costs
// nothing.
TEST_F(FocusTest, ClickWhoseFocusChangeShowsNoDialogIsDelivered) {
    int exits = 0;
    edit.OnExit = [&](TObject*) { ++exits; };
    ShowAndActivate(*form);
    edit.SetFocus();
    QCoreApplication::processEvents();
    Click(button);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(FocusTest, QueuedClickWhoseFocusChangeShowsADialogIsDropped) {
    edit.OnExit = [](TObject*) { ShowMessage("Check"); };
    ShowAndActivate(*form);
    edit.SetFocus();
    QCoreApplication::processEvents();
    // Both clicks are queued before either is handled. The first takes the focus from the edit and
    // so shows the dialog; the second finds the focus already on the button.
    PostClick(button);
    PostClick(button);
    Application->ProcessMessages();
    EXPECT_EQ(Fake().Dialogs.size(), 1u);
    EXPECT_EQ(clicks, 1); // the first click was dropped, the second arrived
}

// Adds a coloured panel in front of the button, with an edit of its own inside it. The panel's tab
// order of 1 puts that inner edit between the outer edit and the button.
class CoverTest : public FocusTest {
protected:
    CoverTest() {
        panel.SetParent(form);
        panel.SetBounds(0, 40, 200, 100); // covers the button wholly
        panel.SetColor(RGB(10, 200, 30));
        inner.SetParent(&panel);
        // Relative to the panel, so on the form it spans x 120 to 180, clear of the button, which
        // ends at x 85.
        inner.SetBounds(120, 20, 60, 21);
        edit.SetTabOrder(0);
        panel.SetTabOrder(1);
        button.SetTabOrder(2);
    }

    // The controls that Tab reaches from the edit, in order, until the focus comes back to it.
    std::vector<QWidget*> TabRound() {
        edit.SetFocus();
        QCoreApplication::processEvents();
        std::vector<QWidget*> reached;
        // The bound ends the walk if the focus never returns to the edit; the edit itself is not
        // in the result.
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            if (focus == edit.Widget())
                break;
            reached.push_back(focus);
        }
        return reached;
    }

    TPanel& panel = *new TPanel(form);
    TEdit& inner = *new TEdit(&panel);
};

TEST_F(CoverTest, CoveredControlCanBeNeitherSeenNorClickedNorReached) {
    ShowAndActivate(*form);
    Click(button);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(TabRound(), std::vector<QWidget*>{inner.Widget()});
    const QImage shown = Rendering(*form);
    // With bounds 10, 50, 75, 25 the centre is 47, 62, a point where only the panel and the button
    // overlap, so the panel's colour there proves the button is hidden.
    const QPoint centre = button.Widget()->geometry().center();
    EXPECT_EQ(PixelOf(shown, centre.x(), centre.y()), RGB(10, 200, 30));
}

TEST_F(CoverTest, SentToBackThePanelUncoversTheControlAndBackInFrontCoversIt) {
    ShowAndActivate(*form);
    panel.SendToBack();
    Click(button);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(TabRound(), (std::vector<QWidget*>{inner.Widget(), button.Widget()}));

    button.SetFocus();
    ASSERT_TRUE(button.Focused());
    panel.BringToFront(); // covered while it has the focus: Space no longer reaches it
    EXPECT_FALSE(button.Focused());
    // Covering the button may leave no widget focused, and keyClick needs one. Wherever Space
    // goes, clicks must keep the 1 from the earlier click.
    if (QWidget* focus = QApplication::focusWidget())
        QTest::keyClick(focus, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(TabRound(), std::vector<QWidget*>{inner.Widget()});
}

TEST_F(CoverTest, PartlyCoveredControlKeepsItsFocus) {
    // The panel now ends at y 60 and hides only the top 10 of the button's 25 pixels. The inner
    // edit starts right at the panel's bottom edge, yet Tab is still expected to reach it.
    panel.SetBounds(0, 40, 200, 20);
    ShowAndActivate(*form);
    EXPECT_EQ(TabRound(), (std::vector<QWidget*>{inner.Widget(), button.Widget()}));
}

TEST_F(FocusTest, TabOrderAndTabStop) {
    TButton& second = *new TButton(form);
    second.SetParent(form);
    second.SetTop(100);
    TCheckBox& box = *new TCheckBox(form);
    box.SetParent(form);
    box.SetTop(150);
    // The tab order is set to differ from the creation order, so the walk cannot pass by following
    // creation.
    box.SetTabOrder(0);
    edit.SetTabOrder(1);
    second.SetTabOrder(2);
    button.SetTabOrder(3);
    button.SetTabStop(false);
    ShowAndActivate(*form);
    box.SetFocus();
    std::vector<QWidget*> reached;
    // Three Tabs from the box reach the edit, the second button and the box again: the round skips
    // the button, whose tab stop is off.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(reached, (std::vector<QWidget*>{edit.Widget(), second.Widget(), box.Widget()}));
    Click(button); // not a tab stop, but a click still gives it the focus
    EXPECT_TRUE(button.Focused());
}

} // namespace
