#include "Gui.h"

#include "Forms.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtTest/QSpontaneKeyEvent>
#include <QtTest/QTest>

namespace {

QWidget* WidgetOf(TControl& control) {
    QWidget* widget = control.Widget();
    if (widget == nullptr)
        throw std::logic_error("the control has no widget");
    return widget;
}

// The widget that a press at the control's centre reaches: the topmost one under that point.
QWidget* TargetAt(TControl& control, QPoint& local) {
    QWidget* widget = WidgetOf(control);
    QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, widget->rect().center());
    QWidget* target = window->childAt(inWindow);
    if (target == nullptr)
        target = window;
    local = target->mapFrom(window, inWindow);
    return target;
}

} // namespace

void ShowAndActivate(TForm& form) {
    form.Show();
    QWidget* window = WidgetOf(form);
    for (int i = 0; i < 100 && !window->isActiveWindow(); ++i)
        QCoreApplication::processEvents();
    if (!window->isActiveWindow()) {
        QApplication::setActiveWindow(window);
        QCoreApplication::processEvents();
    }
}

void TypeText(TWinControl& control, const std::string& text) {
    QTest::keyClicks(WidgetOf(control), QString::fromStdString(text));
}

void PressKey(TWinControl& control, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(WidgetOf(control), key, modifiers);
}

void AutoRepeatRelease(TWinControl& control, Qt::Key key, const std::string& text) {
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString::fromStdString(text), true);
    QSpontaneKeyEvent::setSpontaneous(&release);
    QApplication::sendEvent(WidgetOf(control), &release);
}

void Click(TControl& control) {
    QWidget* widget = WidgetOf(control);
    QWindow* window = widget->window()->windowHandle();
    if (window == nullptr || !widget->window()->isVisible()) {
        QTest::mouseClick(widget, Qt::LeftButton);
        return;
    }
    // Through the window, as the platform delivers a click.
    const QPoint inWindow = widget->mapTo(widget->window(), widget->rect().center());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inWindow);
}

void PostClick(TControl& control) {
    QPoint local;
    QWidget* target = TargetAt(control, local);
    const QPoint global = target->mapToGlobal(local);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        auto* event =
            new QMouseEvent(type, local, global, Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(event); // as from the platform: the press moves the focus
        QCoreApplication::postEvent(target, event);
    }
}

QImage Rendering(TControl& control) {
    return WidgetOf(control)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TColor PixelOf(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return RGB(static_cast<unsigned>(qRed(pixel)), static_cast<unsigned>(qGreen(pixel)),
               static_cast<unsigned>(qBlue(pixel)));
}
