// A form with a menu bar: the client area below it keeps its size and every control its place.

#include "tests/support/FakeServices.h"
#include "tests/support/Gui.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Builds a form with a client area of 400 x 300 that holds a panel with a nested edit, a button
// and a notice line aligned to the bottom. The tests hang a menu bar on it and check that the
// window grows by the bar's height while positions inside the client area stay as they were set.
// The same form without a bar gives the reference case.
struct TBarForm {
    // Has to stay the first member: members are initialised in declaration order, and the controls
    // below take Form as their owner.
    TForm* Form = new TForm(Application);
    TPanel* Panel = new TPanel(Form);
    TEdit* Edit = new TEdit(Form);
    TButton* Button = new TButton(Form);
    TStaticText* Notice = new TStaticText(Form);

    TBarForm() {
        Form->SetClientWidth(400);
        Form->SetClientHeight(300);
        Panel->SetParent(Form);
        Panel->SetBounds(16, 40, 200, 150);
        Edit->SetParent(Panel);
        Edit->SetBounds(10, 20, 49, 21);
        Button->SetParent(Form);
        Button->SetBounds(250, 40, 97, 25);
        Notice->SetParent(Form);
        Notice->SetBounds(0, 280, 400, 20);
        Notice->SetAlign(alBottom);
    }
    // Only the form is deleted here; the controls were created with it as their owner.
    ~TBarForm() { delete Form; }

    // Returns a new bar without a parent at each call, for the caller to hand to SetMenuBar. The
    // menu entry gives it a height to measure.
    static QMenuBar* Bar() {
        auto* bar = new QMenuBar;
        bar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Quit"));
        return bar;
    }
};

TEST(MenuBar, WindowGrowsByTheBarAndTheClientAreaKeepsItsLayout) {
    TBarForm f;
    f.Form->SetMenuBar(TBarForm::Bar());
    // The bar's height depends on style and font, so the expected sizes are derived from its size
    // hint and not written as numbers.
    const int bar = f.Form->MenuBar()->sizeHint().height();
    ASSERT_GT(bar, 0);
    EXPECT_EQ(f.Form->ClientWidth(), 400);
    EXPECT_EQ(f.Form->ClientHeight(), 300);
    EXPECT_EQ(f.Form->Widget()->height(), 300 + bar);
    // With a bar of 22 pixels, for example, the window is 322 high and the client area starts at y
    // = 22, still 300 high.
    EXPECT_EQ(f.Form->ClientWidget()->geometry(), QRect(0, bar, 400, 300));

    ShowAndActivate(*f.Form);
    struct Place {
        const char* name;
        TControl* control;
        QRect client; // in client coordinates
    };
    // The edit's place is its own offset added to the panel's: 16 + 10 = 26 and 40 + 20 = 60. The
    // notice line starts at 300 - 20 = 280.
    const Place places[] = {
        {"panel", f.Panel, {16, 40, 200, 150}},
        {"edit inside the panel", f.Edit, {26, 60, 49, 21}},
        {"button", f.Button, {250, 40, 97, 25}},
        {"notice line at the bottom", f.Notice, {0, 280, 400, 20}},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        QWidget* widget = p.control->Widget();
        const QPoint inClient = widget->mapTo(f.Form->ClientWidget(), QPoint(0, 0));
        EXPECT_EQ(QRect(inClient, widget->size()), p.client);
        // Measured from the window instead of the client area, the same corner lies lower by
        // exactly the bar's height.
        EXPECT_EQ(widget->mapTo(f.Form->Widget(), QPoint(0, 0)), p.client.topLeft() + QPoint(0, bar));
    }
    EXPECT_EQ(f.Button->Left(), 250);
    EXPECT_EQ(f.Button->Top(), 40);
}

TEST(MenuBar, ClientSizeSetLaterKeepsTheBar) {
    TBarForm f;
    f.Form->SetMenuBar(TBarForm::Bar());
    const int bar = f.Form->MenuBar()->sizeHint().height();
    // The size is set with the bar already in place, so the window must come out at 562 plus the
    // bar, not at 562.
    f.Form->SetClientWidth(792);
    f.Form->SetClientHeight(562);
    EXPECT_EQ(f.Form->ClientWidth(), 792);
    EXPECT_EQ(f.Form->ClientHeight(), 562);
    EXPECT_EQ(f.Form->Widget()->size(), QSize(792, 562 + bar));
    ShowAndActivate(*f.Form);
    EXPECT_EQ(f.Notice->Top(), 562 - 20); // the notice line follows the client area, not the window
    EXPECT_EQ(f.Notice->Width(), 792);
}

TEST(MenuBar, WithoutABarTheClientAreaIsTheWindow) {
    TBarForm f;
    EXPECT_EQ(f.Form->MenuBar(), nullptr);
    EXPECT_EQ(f.Form->ClientWidget()->geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(f.Form->Widget()->size(), QSize(400, 300));
}

TEST(MenuBar, TheBarBorrowingTheFocusIsNoExitOfTheField) {
    TBarForm f;
    f.Form->SetMenuBar(TBarForm::Bar());
    int exits = 0;
    f.Edit->OnExit = [&exits](TObject*) { ++exits; };
    ShowAndActivate(*f.Form);
    f.Edit->SetFocus();
    f.Form->MenuBar()->setFocus(Qt::MenuBarFocusReason); // what Alt does
    EXPECT_EQ(exits, 0);
    // Takes the focus back from the bar, so that the move to the button is a real exit and the
    // count reaches exactly one.
    f.Edit->SetFocus();
    f.Button->SetFocus();
    EXPECT_EQ(exits, 1);
}

TEST(MenuBar, ATallWindowKeepsItsTitleBarOnTheScreen) {
    TBarForm f;
    f.Form->SetMenuBar(TBarForm::Bar());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Plain centring of a client area 200 pixels taller than the screen would put the window's top
    // at least 100 pixels above the screen's.
    f.Form->SetClientHeight(screen.height() + 200);
    f.Form->SetPosition(poScreenCenter);
    f.Form->Show();
    EXPECT_GE(f.Form->Widget()->frameGeometry().top(), screen.top());
}

} // namespace
