// Forms and the application object: creation, activation, closing and the message loop.

#include "tests/support/FakeServices.h"
#include "tests/support/Gui.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Exercises the life of a form and its effect on the application: creation, first activation,
// refused and accepted closes, and the loops that deliver messages. A form subclass hooks its own
// events and counts them, and CreateForm stores the instance in a global that handlers and tests
// share. Tests using that global therefore create the form first, then show it where a close or an
// activation needs a real window. Results are read from the counters, visibility, the
// application's terminated state and the recorded dialogs.
class TTestForm;
// Declared ahead of the class because the OnCreate handler compares it with this.
TTestForm* TestForm = nullptr;

class TTestForm : public TForm {
public:
    // The handlers are set during construction, so they are in place when CreateForm raises
    // OnCreate afterwards.
    explicit TTestForm(TComponent* owner) : TForm(owner) {
        Button->SetParent(this);
        OnCreate = [this](TObject*) {
            createdAsGlobal = TestForm == this;
            ++creates;
        };
        OnActivate = [this](TObject*) { ++activations; };
        // Counts refused requests too, so a test can tell a close that was refused from one that
        // never asked.
        OnCloseQuery = [this](TObject*, bool& canClose) {
            ++closeQueries;
            canClose = allowClose;
        };
    }
    TButton* Button = new TButton(this);
    bool createdAsGlobal = false;
    bool allowClose = true;
    int creates = 0;
    int activations = 0;
    int closeQueries = 0;
};

// As the window manager asks: through the window system's close request of the shown window.
void SendWindowClose(TForm& form) {
    // A widget has a window handle only once its native window exists, so the form must have been
    // shown before.
    form.Widget()->windowHandle()->close();
}

TEST(Form, CreateFormAssignsTheGlobalBeforeOnCreate) {
    Application->CreateForm(TestForm);
    EXPECT_TRUE(TestForm->createdAsGlobal);
    EXPECT_EQ(TestForm->creates, 1);
    EXPECT_EQ(Application->MainForm(), TestForm);
    TTestForm* second = nullptr;
    Application->CreateForm(second);
    EXPECT_EQ(Application->MainForm(), TestForm); // the first form is the main form
    // CreateForm alone does not show the form, not even the main one.
    EXPECT_FALSE(TestForm->Visible());
}

TEST(Form, ClientSizeAndScreenCentre) {
    TForm form(Application);
    form.SetClientWidth(400);
    form.SetClientHeight(300);
    form.SetPosition(poScreenCenter);
    form.SetCaption("Wobblix V2 - Displays detail data ");
    form.Show();
    EXPECT_EQ(form.ClientWidth(), 400);
    EXPECT_EQ(form.ClientHeight(), 300);
    EXPECT_EQ(form.Widget()->windowTitle().toStdString(), "Wobblix V2 - Displays detail data ");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Measured with the window frame included, against the screen area left free by the desktop.
    const QPoint centre = form.Widget()->frameGeometry().center();
    // The length adds both axes, so being one pixel off in x and one in y still passes.
    EXPECT_LE((centre - screen.center()).manhattanLength(), 2); // QRect::center() rounds down
}

TEST(Form, ActivateRunsOnceAfterTheFirstShow) {
    Application->CreateForm(TestForm);
    TForm other(Application);
    EXPECT_EQ(TestForm->activations, 0);
    ShowAndActivate(*TestForm);
    EXPECT_EQ(TestForm->activations, 1);
    ShowAndActivate(other); // another window, then back
    ShowAndActivate(*TestForm);
    // Handles events while the message box is open, so an activation it caused would be counted
    // before the check.
    Fake().OnDialog = [](const TDialog&) { QCoreApplication::processEvents(); };
    ShowMessage("A message box of the program's own");
    EXPECT_EQ(TestForm->activations, 1);
    EXPECT_TRUE(TestForm->Activated());
}

TEST(Form, CloseAsksOnCloseQuery) {
    Application->CreateForm(TestForm);
    TTestForm& form = *TestForm;
    ShowAndActivate(form);
    form.allowClose = false;
    form.Close();
    SendWindowClose(form);
    // One query from Close and one from the window system: both routes ask, and both respect the
    // refusal.
    EXPECT_EQ(form.closeQueries, 2);
    EXPECT_TRUE(form.Visible());
    EXPECT_FALSE(Application->Terminated());

    form.allowClose = true;
    SendWindowClose(form);
    EXPECT_EQ(form.closeQueries, 3);
    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(Application->Terminated()); // the main form's close ends the program
}

// Only the form created first is the main form, so closing the second leaves the application
// running.
TEST(Form, CloseOfAnotherFormDoesNotTerminate) {
    Application->CreateForm(TestForm);
    TTestForm* second = nullptr;
    Application->CreateForm(second);
    ShowAndActivate(*second);
    second->Close();
    EXPECT_FALSE(second->Visible());
    EXPECT_FALSE(Application->Terminated());
}

TEST(Form, CloseQueryErrorIsReportedAndRefusesTheClose) {
    Application->CreateForm(TestForm);
    ShowAndActivate(*TestForm);
    // Replaces the counting handler, so the outcome is judged by visibility and the dialog. The
    // exception must not leave Close: its text is shown, and the form stays open.
    TestForm->OnCloseQuery = [](TObject*, bool&) { throw EInvalidOp(); };
    TestForm->Close();
    EXPECT_TRUE(TestForm->Visible());
    ASSERT_EQ(Fake().Dialogs.size(), 1u);
    EXPECT_EQ(Fake().Dialogs[0].Text, "Invalid floating point operation.");
}

// A close request that arrives while a dialog is open is handled after the dialog.
TEST(Form, CloseRequestWaitsForTheOpenDialog) {
    Application->CreateForm(TestForm);
    ShowAndActivate(*TestForm);
    Fake().OnDialog = [](const TDialog&) {
        SendWindowClose(*TestForm);
        // The request has been sent but not handled: no query yet, and the form stays visible
        // behind the dialog.
        EXPECT_EQ(TestForm->closeQueries, 0);
        EXPECT_TRUE(TestForm->Visible());
    };
    MessageDlg("Mass and Spring constant should be positive.", mtError, {mbOK}, 0);
    // Closing the dialog does not handle the request either; that takes the next ProcessMessages.
    EXPECT_EQ(TestForm->closeQueries, 0);
    Application->ProcessMessages();
    EXPECT_EQ(TestForm->closeQueries, 1);
    EXPECT_FALSE(TestForm->Visible());
    EXPECT_TRUE(Application->Terminated());
}

TEST(Form, RunShowsTheMainFormAndReturnsOnceItHasClosed) {
    Application->CreateForm(TestForm);
    TestForm->OnActivate = [](TObject*) {
        EXPECT_TRUE(TestForm->Visible());
        // Posted rather than called, so the long click handler starts from the message loop and
        // not inside the activation.
        PostClick(*TestForm->Button);
    };
    std::vector<std::string> events;
    TestForm->Button->OnClick = [&](TObject*) {
        events.push_back("run");
        // A run: messages are handled once per step, the close request among them.
        for (int step = 0; !Application->Terminated(); ++step) {
            // Queued, so the close request arrives through a ProcessMessages call inside the loop,
            // as a user's would during a run. Steps 0 to 2 pass undisturbed first.
            if (step == 3)
                QMetaObject::invokeMethod(
                    TestForm->Widget(), [] { SendWindowClose(*TestForm); }, Qt::QueuedConnection);
            Application->ProcessMessages();
        }
        // Reached after termination: the close ends the loop but does not cut the handler short,
        // so this entry comes before Run returns.
        events.push_back("end row");
    };
    Application->Run();
    events.push_back("returned");
    EXPECT_EQ(events, (std::vector<std::string>{"run", "end row", "returned"}));
    EXPECT_EQ(TestForm->closeQueries, 1);
    EXPECT_TRUE(Application->Terminated());
}

// The main form closed outside the message loop, as tests close it: once the application is
// reset, a modal dialog runs its own loop again until it is answered.
TEST(Form, AModalLoopRunsAgainAfterAQuitAndAReset) {
    Application->CreateForm(TestForm);
    ShowAndActivate(*TestForm);
    TestForm->Close();
    ASSERT_TRUE(Application->Terminated());
    // Clears the terminated state left by closing the main form, before another loop is started.
    Application->Reset();
    EXPECT_FALSE(Application->Terminated());

    QDialog dialog;
    bool answered = false;
    // A zero timer fires only from a running event loop. If exec returned at once, answered would
    // stay false and the result would not be 5.
    QTimer::singleShot(0, &dialog, [&] {
        answered = true;
        dialog.done(5);
    });
    EXPECT_EQ(dialog.exec(), 5);
    EXPECT_TRUE(answered) << "the dialog's loop ran until it was answered";
}

TEST(Form, CursorOfTheFormAppliesOverItsControls) {
    TForm form(Application);
    TButton button(&form);
    button.SetParent(&form);
    TStaticText link(&form);
    link.SetParent(&form);
    link.SetCursor(crHandPoint);
    // Set after the link's own cursor, which must survive it: the button has none and takes the
    // form's, while the link keeps its hand.
    form.SetCursor(crHourGlass);
    EXPECT_EQ(button.Widget()->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(link.Widget()->cursor().shape(), Qt::PointingHandCursor);
    // The default gives the button the arrow again, and the form reports crDefault itself, not the
    // shape in use.
    form.SetCursor(crDefault);
    EXPECT_EQ(button.Widget()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(form.Cursor(), crDefault);
}

} // namespace
