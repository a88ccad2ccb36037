// The keyboard on the controls: Return clicks a focused button as Space does,
// the notice line takes Return and Space and shows the focus, the arrow keys move round a radio
// group, and Tab enters a group at its selected item.

#include "Widgets.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QStyle>

#include <algorithm>

// --- Return as Space -----------------------------------------------------------------------------

bool TReturnKey::Is(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// A Return already held down when the widget gets the focus arrives here as repeats alone, so it
// never arms and its release clicks nothing.
void TReturnKey::Press(const QKeyEvent* event) {
    armed_ = armed_ || !event->isAutoRepeat();
}

bool TReturnKey::Release(const QKeyEvent* event) {
    // A repeat may bring its own release while the key is still down; that one must neither fire
    // nor disarm.
    if (event->isAutoRepeat() || !armed_)
        return false;
    armed_ = false;
    return true;
}

// --- buttons -------------------------------------------------------------------------------------

TButtonWidget::TButtonWidget() {
    setAutoDefault(false);
}

void TButtonWidget::keyPressEvent(QKeyEvent* event) {
    if (!TReturnKey::Is(event)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    returnKey_.Press(event);
    if (returnKey_.Armed())
        setDown(true);
}

void TButtonWidget::keyReleaseEvent(QKeyEvent* event) {
    if (!TReturnKey::Is(event)) {
        QPushButton::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (!returnKey_.Release(event))
        return;
    // Release has already disarmed the key. The click comes last because its handlers may run a
    // nested event loop or delete this button.
    setDown(false);
    click();
}

// After Return is pressed and the focus moves on, the release goes to another widget, so the press
// is dropped here. The Armed test leaves a press by mouse or Space to QPushButton.
void TButtonWidget::focusOutEvent(QFocusEvent* event) {
    if (returnKey_.Armed()) {
        returnKey_.Disarm();
        setDown(false);
    }
    QPushButton::focusOutEvent(event);
}

// --- the notice line -----------------------------------------------------------------------------

namespace {

bool IsReturnOrSpace(const QKeyEvent* event) {
    return TReturnKey::Is(event) || event->key() == Qt::Key_Space;
}

} // namespace

void TStaticTextWidget::keyPressEvent(QKeyEvent* event) {
    if (!IsReturnOrSpace(event)) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    // Both keys share one armed flag: with Return and Space held together, the first release
    // clicks and the second finds nothing armed.
    key_.Press(event);
}

void TStaticTextWidget::keyReleaseEvent(QKeyEvent* event) {
    if (!IsReturnOrSpace(event)) {
        QLabel::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (key_.Release(event))
        emit Clicked();
}

void TStaticTextWidget::focusInEvent(QFocusEvent* event) {
    QLabel::focusInEvent(event);
    update();
}

void TStaticTextWidget::focusOutEvent(QFocusEvent* event) {
    key_.Disarm();
    QLabel::focusOutEvent(event);
    update();
}

// The focus mark: a dotted rectangle in the text's color, one pixel around the text.
void TStaticTextWidget::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    const QRect text =
        style()->itemTextRect(fontMetrics(), contentsRect(), alignment(), isEnabled(), this->text());
    // A one-pixel pen makes drawRect cover one pixel more than the width and height, hence the
    // zeros: text at x 10 to 49 gets lines at 9 and 50. The widget's rectangle is shrunk for the
    // same reason, keeping the mark inside it.
    const QRect mark = text.adjusted(-1, -1, 0, 0) & rect().adjusted(0, 0, -1, -1);
    QPainter painter(this);
    painter.setPen(QPen(palette().color(foregroundRole()), 1, Qt::DotLine));
    painter.drawRect(mark);
}

// --- radio groups --------------------------------------------------------------------------------

void TRadioItemWidget::keyPressEvent(QKeyEvent* event) {
    const bool back = event->key() == Qt::Key_Up || event->key() == Qt::Key_Left;
    const bool forth = event->key() == Qt::Key_Down || event->key() == Qt::Key_Right;
    auto* group = qobject_cast<TRadioGroupWidget*>(parentWidget());
    if ((!back && !forth) || group == nullptr) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    event->accept();
    const auto& buttons = group->Buttons();
    const int count = static_cast<int>(buttons.size());
    int index = static_cast<int>(std::find(buttons.begin(), buttons.end(), this) - buttons.begin());
    for (int step = 1; step < count; ++step) {
        // Adding count - 1 steps back without going negative: of four items, Up on item 0 gives (0
        // + 3) % 4 = 3, and if that is disabled, (3 + 3) % 4 = 2. The loop stops short of this
        // item, so with no other usable one the key is consumed without effect.
        index = (index + (back ? count - 1 : 1)) % count;
        QRadioButton* next = buttons[static_cast<std::size_t>(index)];
        if (!next->isEnabled() || next->isHidden())
            continue;
        next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        next->click(); // as a click does: the group's click handler runs when the selection changes
        return;
    }
}

void TRadioGroupWidget::SetItemFocusPolicy(Qt::FocusPolicy policy) {
    itemFocusPolicy_ = policy;
    ApplyItemFocusPolicy();
}

// The checked item, or the first if none is checked, keeps the full policy; the others lose only
// the Tab bit, so StrongFocus still lets a click focus them. The checked state is read during the
// call, so a later change of selection needs another call.
void TRadioGroupWidget::ApplyItemFocusPolicy() {
    QRadioButton* entry = buttons_.empty() ? nullptr : buttons_.front();
    for (QRadioButton* button : buttons_)
        if (button->isChecked())
            entry = button;
    const auto withoutTab = static_cast<Qt::FocusPolicy>(itemFocusPolicy_ & ~Qt::TabFocus);
    for (QRadioButton* button : buttons_)
        button->setFocusPolicy(button == entry ? itemFocusPolicy_ : withoutTab);
}
