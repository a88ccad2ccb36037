// A close request of the window system for the main window, made while a modal message box is
// open, waits for the box on every platform: also where the toolkit draws the window's close button
// itself and hands the request over directly, as on Wayland.

#include "tests/support/Gui.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Services.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

namespace {

class CloseRequestTest : public testing::Test {
protected:
    CloseRequestTest() {
        Application->CreateForm(form);
        form->OnCloseQuery = [this](TObject*, bool& canClose) {
            ++queries;
            canClose = true;
        };
        ShowAndActivate(*form);
    }

    // What the window system hands the toolkit when the user closes the window.
    void RequestClose() {
        QWindowSystemInterface::handleCloseEvent(form->Widget()->windowHandle());
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    TForm* form = nullptr;
    int queries = 0;
};

TEST_F(CloseRequestTest, DuringAMessageBoxTheCloseWaitsForTheBox) {
    SetServices(nullptr); // the real, modal message box
    int queriesWhileOpen = -1;
    bool boxStillOpen = false;
    QTimer::singleShot(0, [&] {
        RequestClose();
        queriesWhileOpen = queries;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        boxStillOpen = box != nullptr && box->isVisible();
        if (box != nullptr)
            box->accept();
    });
    MessageDlg("Time increment per calc loop must be between 0.01 and 1.0", mtError, {mbOK}, 0);
    EXPECT_EQ(queriesWhileOpen, 0);
    EXPECT_TRUE(boxStillOpen);
    EXPECT_FALSE(Application->Terminated());
    Application->ProcessMessages();
    EXPECT_EQ(queries, 1);
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(CloseRequestTest, WithoutABoxTheCloseIsHandledAtOnce) {
    RequestClose();
    EXPECT_EQ(queries, 1);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(form->Visible());
}

} // namespace
