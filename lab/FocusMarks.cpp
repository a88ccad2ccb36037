#include "lab/FocusMarks.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTabBar>

namespace {

// A solid frame two pixels wide just inside `r`.
void DrawMark(QPainter& painter, const QRect& r, const QPalette& palette) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(FocusMarkColor(palette), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.drawRect(r.adjusted(1, 1, -2, -2));
    painter.restore();
}

// The application's style, with the focus rectangle drawn as a solid frame in the mark's color,
// and one round the focused page tab's label, where the style draws none.
class TFocusMarkStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect)
            DrawMark(*painter, option->rect, option->palette);
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_TabBarTabLabel && (option->state & State_HasFocus))
            DrawMark(*painter, option->rect.adjusted(2, 2, -2, -2), option->palette);
    }
};

// One for all lab windows, living as long as the toolkit.
QStyle* FocusMarkStyle() {
    static QPointer<QStyle> style;
    if (style == nullptr) {
        style = new TFocusMarkStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

// Drawn over its parent, a plot, while the plot has the focus; it takes no mouse events.
class TFocusFrame : public QWidget {
public:
    explicit TFocusFrame(QWidget& target) : QWidget(&target) {
        setObjectName(QStringLiteral("focusFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        target.installEventFilter(this);
        setGeometry(target.rect());
        setVisible(target.hasFocus());
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
            setGeometry(parentWidget()->rect());
            show();
            raise();
            break;
        case QEvent::FocusOut:
            hide();
            break;
        case QEvent::Resize:
            setGeometry(parentWidget()->rect());
            break;
        default:
            break;
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QColor color = FocusMarkColor(parentWidget()->palette());
        const QRect r = rect();
        for (int i = 0; i < FocusFrameWidth; ++i)
            painter.fillRect(QRect(r.left(), r.top() + i, r.width(), 1), color);
        for (int i = 0; i < FocusFrameWidth; ++i)
            painter.fillRect(QRect(r.left(), r.bottom() - i, r.width(), 1), color);
        for (int i = 0; i < FocusFrameWidth; ++i) {
            painter.fillRect(QRect(r.left() + i, r.top(), 1, r.height()), color);
            painter.fillRect(QRect(r.right() - i, r.top(), 1, r.height()), color);
        }
    }
};

} // namespace

QColor FocusMarkColor(const QPalette& palette) {
    return palette.color(QPalette::Highlight).darker(160);
}

void FrameFocus(QWidget& part) {
    if (part.findChild<QWidget*>(QStringLiteral("focusFrame"), Qt::FindDirectChildrenOnly) == nullptr)
        new TFocusFrame(part);
}

void ShowFocusClearly(QWidget& window) {
    // Without this the style shows focus only after the first key that moved it.
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    QStyle* style = FocusMarkStyle();
    for (QWidget* part : window.findChildren<QWidget*>()) {
        const bool marked =
            qobject_cast<QCheckBox*>(part) != nullptr || qobject_cast<QTabBar*>(part) != nullptr;
        if (marked && part->style() != style)
            part->setStyle(style);
        if (part->inherits("QCustomPlot"))
            FrameFocus(*part);
    }
}
