/*
 * Registers an accessibility factory that presents this widget as a notification, then announces a
 * text by making the widget appear under that name.
 */
#include "lab/RunStateNotice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface* NoticeFactory(const QString& key, QObject* object) {
    // Null for other classes lets Qt go on to its other factories.
    if (key != QLatin1String("TRunStateNotice") || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

} // namespace

TRunStateNotice::TRunStateNotice(QWidget* parent) : QWidget(parent) {
    // A static initializer, so the factory is installed once however many notices are made.
    static const bool installed = [] {
        QAccessible::installFactory(&NoticeFactory);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void TRunStateNotice::Announce(const QString& text) {
    setAccessibleName(text);
    // Showing a widget that is already visible does nothing, hence the hide first; the name is set
    // before both.
    hide();
    show(); // its appearance is what is announced
}
