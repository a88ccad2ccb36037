/*
 * Turns test steps into Qt events on a control's widget and reads back pixels, memo lines and
 * dialog texts. Controls are resolved through WidgetOf, which throws if there is no widget, so a
 * test fails with a message and not on a null pointer. Keys go straight to the widget, while a
 * click on a visible window enters through the native window. Only PostClick leaves its work to
 * the event loop; the other input helpers deliver before they return.
 */
#include "tests/support/Gui.h"

#include "tests/support/FakeServices.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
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

} // namespace

void ShowAndActivate(TForm& form) {
    // Must come first: the native window that the readiness check asks about need not exist before
    // the form is shown.
    form.Show();
    QWidget* window = WidgetOf(form);
    // Offscreen windows are exposed and activated at once; an X server answers within moments.
    auto ready = [window] { return window->isActiveWindow() && window->windowHandle()->isExposed(); };
    // Bounded to 200 rounds of up to 10 ms, about two seconds, so a window that is never activated
    // cannot hang the test.
    for (int i = 0; i < 200 && !ready(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!window->isActiveWindow()) {
        // Without an activation from the window system, Qt is told directly which window is
        // active, as keyboard focus depends on it.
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

void KeyDown(TWinControl& control, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyPress(WidgetOf(control), key, modifiers);
}

void KeyRelease(TWinControl& control, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyRelease(WidgetOf(control), key, modifiers);
}

void AutoRepeatRelease(TWinControl& control, Qt::Key key, const std::string& text) {
    // Built by hand to set the last argument, the auto-repeat flag.
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString::fromStdString(text), true);
    // Marks the event as coming from the window system, which a plain sendEvent would not do.
    QSpontaneKeyEvent::setSpontaneous(&release);
    QApplication::sendEvent(WidgetOf(control), &release);
}

void Click(TControl& control) {
    QWidget* widget = WidgetOf(control);
    QWindow* window = widget->window()->windowHandle();
    // With no visible native window to go through, the widget gets the click directly, even if
    // another widget covers it.
    if (window == nullptr || !widget->window()->isVisible()) {
        QTest::mouseClick(widget, Qt::LeftButton);
        return;
    }
    // Through the window, as the platform delivers a click.
    const QPoint inWindow = widget->mapTo(widget->window(), widget->rect().center());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inWindow);
}

// The control is captured by reference and must outlive the queued call. The widget is the call's
// context, so Qt drops the click if the widget is destroyed first.
void PostClick(TControl& control) {
    // Queued like a platform event: it is handled by the message loop or the next ProcessMessages.
    QMetaObject::invokeMethod(
        WidgetOf(control), [&control] { Click(control); }, Qt::QueuedConnection);
}

bool TakesDrop(TControl& control, const std::string& text) {
    QMimeData data;
    data.setText(QString::fromStdString(text));
    QWidget* widget = WidgetOf(control);
    QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, widget->rect().center());
    QDragEnterEvent enterWindow(inWindow, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                                Qt::NoModifier);
    QApplication::sendEvent(window->windowHandle(), &enterWindow);

    // A scroll area receives drops on its viewport, so both the receiver and the centre point are
    // taken from there.
    auto* scrolled = qobject_cast<QAbstractScrollArea*>(widget);
    QWidget* shown = scrolled != nullptr ? scrolled->viewport() : widget;
    const QPoint at = shown->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown, &drop);
    // Accepting only the widget's own enter or move event is not enough for true.
    return enterWindow.isAccepted() || drop.isAccepted();
}

QImage Rendering(TControl& control) {
    // Painted by the widget itself, not read from the screen, so overlapping windows do not
    // matter. The fixed format has no alpha channel.
    return WidgetOf(control)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The point must lie inside the image, as Qt returns no meaningful colour beyond it.
TColor PixelOf(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return RGB(static_cast<unsigned>(qRed(pixel)), static_cast<unsigned>(qGreen(pixel)),
               static_cast<unsigned>(qBlue(pixel)));
}

std::vector<std::string> Lines(TMemo* memo) {
    std::vector<std::string> lines;
    for (Integer i = 0; i < memo->Lines().Count(); ++i)
        lines.push_back(memo->Lines().Strings(i));
    return lines;
}

std::vector<std::string> DialogTexts() {
    std::vector<std::string> texts;
    for (const TDialog& dialog : Fake().Dialogs)
        texts.push_back(dialog.Text);
    return texts;
}
