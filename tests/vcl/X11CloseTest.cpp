// On X11 the window manager's close request for the main window, made while a modal dialog is
// open, waits for the dialog. Runs only on an X server (QT_QPA_PLATFORM=xcb, e.g. under Xvfb).

#if __has_include(<xcb/xcb.h>)

#include "tests/support/Gui.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Services.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// What a window manager sends when the user closes a window.
void SendDeleteWindow(QWidget& window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window.winId());
    event.type = Atom(connection, "WM_PROTOCOLS");
    event.data.data32[0] = Atom(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

// Tells when the window manager's close request has reached the program, so that the test waits
// for the X server instead of guessing how long a busy machine takes.
class DeleteWindowSeen : public QAbstractNativeEventFilter {
public:
    DeleteWindowSeen() {
        xcb_connection_t* connection =
            qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        protocols_ = Atom(connection, "WM_PROTOCOLS");
        deleteWindow_ = Atom(connection, "WM_DELETE_WINDOW");
        qApp->installNativeEventFilter(this);
    }
    ~DeleteWindowSeen() override { qApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        const auto* generic = static_cast<const xcb_generic_event_t*>(message);
        if ((generic->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* event = reinterpret_cast<const xcb_client_message_event_t*>(generic);
        if (event->type == protocols_ && event->data.data32[0] == deleteWindow_)
            Seen = true;
        return false;
    }
    bool Seen = false;

private:
    xcb_atom_t protocols_;
    xcb_atom_t deleteWindow_;
};

TEST(X11Close, CloseRequestDuringAModalDialogWaitsForIt) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    TForm* form = nullptr;
    Application->CreateForm(form);
    int queries = 0;
    form->OnCloseQuery = [&](TObject*, bool& canClose) {
        ++queries;
        canClose = true;
    };
    ShowAndActivate(*form);
    SetServices(nullptr); // the real, modal message box
    bool askedDuringDialog = false;
    DeleteWindowSeen request;
    QTimer::singleShot(0, [&] {
        SendDeleteWindow(*form->Widget());
        const QDeadlineTimer patience(10000);
        while (!request.Seen && !patience.hasExpired()) // the request arrives while the box is open
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        EXPECT_TRUE(request.Seen);
        askedDuringDialog = queries > 0;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    MessageDlg("Time increment per calc loop must be between 0.01 and 1.0", mtError, {mbOK}, 0);
    EXPECT_FALSE(askedDuringDialog);
    Application->ProcessMessages();
    EXPECT_EQ(queries, 1);
    EXPECT_TRUE(Application->Terminated());
}

} // namespace

#endif
