#include "CloseRequests.h"

#include "Private.h"
#include "Widgets.h"

#include <QApplication>
#include <QWindow>
#include <qpa/qwindowsysteminterface_p.h>

namespace {

TFormWidget* FormShownIn(const QWindow* window) {
    if (window == nullptr)
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TFormWidget*>(widget);
            form != nullptr && form->windowHandle() == window)
            return form;
    return nullptr;
}

class TCloseRequestHandler : public QWindowSystemEventHandler {
public:
    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* event) override {
        if (event->type == QWindowSystemInterfacePrivate::Close && DialogOpen()) {
            auto* close = static_cast<QWindowSystemInterfacePrivate::CloseEvent*>(event);
            if (TFormWidget* form = FormShownIn(close->window.data())) {
                TFormWidget::DeferClose(form);
                close->eventAccepted = false; // the window stays until its form has consented
                return true;
            }
        }
        return QWindowSystemEventHandler::sendEvent(event); // the dialog's own close, and the rest
    }
};

} // namespace

void InstallCloseRequestHandler() {
    // Lives as long as the toolkit, which the program never tears down.
    static auto* const handler = [] {
        auto* created = new TCloseRequestHandler;
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(created);
        return created;
    }();
    (void)handler;
}
