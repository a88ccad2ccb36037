#include "EventRules.h"

#include "Private.h"
#include "vcl/Dispatch.h"
#include "vcl/StdCtrls.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QWidget>

class TVclApplication::Filter : public QObject {
public:
    explicit Filter(TVclApplication& application) : application_(application) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        return application_.FilterMouse(watched, event);
    }

private:
    TVclApplication& application_;
};

TVclApplication::TVclApplication(int& argc, char** argv)
    : QApplication(argc, argv), filter_(new Filter(*this)) {
    filter_->setParent(this);
    installEventFilter(filter_);
    connect(this, &QApplication::focusChanged, this, &TVclApplication::FocusChanged);
}

void TVclApplication::ResetRules() {
    pressDialogs_.clear();
    dropRelease_ = false;
    lentToMenuBar_ = nullptr;
}

// The toolkit moves the focus on a press before it delivers the press; the application's event
// filters run after that, so they see what the focus change did.
bool TVclApplication::notify(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress)
        return QApplication::notify(receiver, event);
    pressDialogs_.push_back(DialogsShown());
    dropRelease_ = false;
    const bool result = QApplication::notify(receiver, event);
    pressDialogs_.pop_back();
    return result;
}

bool TVclApplication::FilterMouse(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (!pressDialogs_.empty() && DialogsShown() != pressDialogs_.back()) {
            dropRelease_ = true;
            event->accept();
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (dropRelease_) {
            dropRelease_ = false;
            event->accept();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TVclApplication::FocusChanged(QWidget* old, QWidget* now) {
    if (old == nullptr || now == nullptr || old->window() != now->window())
        return; // another window (a message box, a menu, another program) took the focus
    if (qobject_cast<QMenuBar*>(now) != nullptr) {
        if (qobject_cast<QMenuBar*>(old) == nullptr)
            lentToMenuBar_ = old;
        return; // the menu bar borrows the focus for its keys and hands it back
    }
    if (qobject_cast<QMenuBar*>(old) != nullptr) {
        old = lentToMenuBar_.data();
        lentToMenuBar_ = nullptr;
        if (old == nullptr || old == now)
            return; // handed back
    }
    auto* edit = dynamic_cast<TEdit*>(ControlOf(old));
    if (edit == nullptr)
        return;
    Dispatch([edit] {
        const TNotifyEvent handler = edit->OnExit;
        if (handler)
            handler(edit);
    });
}
