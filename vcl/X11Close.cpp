/*
 * Lets a window manager's close request reach a form while DialogOpen() holds. A native event
 * filter picks these requests out of the raw XCB events, finds the form by its window id and
 * passes it to TFormWidget::DeferClose, keeping the event from Qt; other events go on to Qt
 * unchanged. Installing does nothing without a QApplication running on X11.
 */
#include "X11Close.h"

#include "Private.h"
#include "Widgets.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace {

xcb_atom_t Intern(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    // Blocks until the server answers. The caller owns the reply, hence the free below, which
    // accepts null.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

class TModalCloseFilter : public QAbstractNativeEventFilter {
public:
    TModalCloseFilter(xcb_atom_t protocols, xcb_atom_t deleteWindow)
        : protocols_(protocols), deleteWindow_(deleteWindow) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (!DialogOpen() || type != "xcb_generic_event_t")
            return false;
        const auto* generic = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client, as close requests are: 0xA1 & 0x7F
        // gives 33, XCB_CLIENT_MESSAGE.
        if ((generic->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* event = reinterpret_cast<const xcb_client_message_event_t*>(generic);
        if (event->format != 32 || event->type != protocols_ || event->data.data32[0] != deleteWindow_)
            return false;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<TFormWidget*>(widget);
            // internalWinId() is 0 for a widget without a native window, where winId() would
            // create one during the search.
            if (form != nullptr && form->internalWinId() == event->window) {
                TFormWidget::DeferClose(form);
                return true;
            }
        }
        return false; // the dialog's own close button, or another window of the toolkit's
    }

private:
    xcb_atom_t protocols_;
    xcb_atom_t deleteWindow_;
};

} // namespace

void InstallX11CloseFilter() {
    auto* x11 = qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return;
    // Lives as long as the toolkit, which the program never tears down.
    qApp->installNativeEventFilter(
        new TModalCloseFilter(Intern(connection, "WM_PROTOCOLS"), Intern(connection, "WM_DELETE_WINDOW")));
}
