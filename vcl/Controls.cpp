#include "vcl/Controls.h"

#include "Private.h"
#include "Widgets.h"
#include "vcl/Dispatch.h"
#include "vcl/Forms.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPointer>
#include <QVariant>

#include <algorithm>
#include <climits>

namespace {

const char* const ControlProperty = "vclControl";
int destroying = 0;

} // namespace

TControl* ControlOf(const QObject* widget) {
    if (widget == nullptr || destroying > 0)
        return nullptr;
    return reinterpret_cast<TControl*>(widget->property(ControlProperty).value<quintptr>());
}

TDestroyGuard::TDestroyGuard() {
    ++destroying;
}
TDestroyGuard::~TDestroyGuard() {
    --destroying;
}
bool TDestroyGuard::Active() {
    return destroying > 0;
}

struct TControl::Impl {
    QPointer<QWidget> widget;
    std::vector<TControl*> children; // in the order they were placed in this control
    bool enabled = true;
    bool visible = true;
    bool opaque = false;
    bool covered = false;
    Qt::FocusPolicy focusKind = Qt::NoFocus;
};

namespace {

// The stacking position of a child widget among its siblings (the toolkit keeps children bottom first).
int StackIndex(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    return parent == nullptr ? 0 : static_cast<int>(parent->children().indexOf(widget));
}

// Where a control's children are placed: a form's client area, any other control's own widget.
QWidget* ClientOf(const TControl& control) {
    if (auto* form = qobject_cast<TFormWidget*>(control.Widget()))
        return form->Client();
    return control.Widget();
}

// Radio groups take the focus on their buttons; every other control on its widget.
std::vector<QWidget*> FocusWidgets(QWidget* widget) {
    if (auto* group = qobject_cast<TRadioGroupWidget*>(widget))
        return {group->Buttons().begin(), group->Buttons().end()};
    return {widget};
}

int TabKey(const TControl* control) {
    auto* win = dynamic_cast<const TWinControl*>(control);
    return win == nullptr || win->TabOrder() < 0 ? INT_MAX : win->TabOrder();
}

void CollectTabChain(const TControl& control, std::vector<QWidget*>& chain) {
    std::vector<TControl*> children = TControlAccess::Children(control);
    std::stable_sort(children.begin(), children.end(),
                     [](const TControl* a, const TControl* b) { return TabKey(a) < TabKey(b); });
    for (TControl* child : children) {
        if (dynamic_cast<TWinControl*>(child) == nullptr || child->Widget() == nullptr)
            continue;
        // Containers (panels) never take the focus themselves; only what they hold is chained.
        if (TControlAccess::FocusKind(*child) != Qt::NoFocus)
            for (QWidget* widget : FocusWidgets(child->Widget()))
                chain.push_back(widget);
        CollectTabChain(*child, chain);
    }
}

// Orders the focus chain of the whole window: tree order, siblings by TabOrder.
void RebuildTabOrder(TControl& anyControl) {
    TControl* root = &anyControl;
    while (root->Parent() != nullptr)
        root = root->Parent();
    std::vector<QWidget*> chain;
    CollectTabChain(*root, chain);
    // The toolkit leaves widgets without focus out of setTabOrder; a covered control must keep its
    // place for when it is uncovered.
    std::vector<Qt::FocusPolicy> policies;
    for (QWidget* widget : chain) {
        policies.push_back(widget->focusPolicy());
        if (widget->focusPolicy() == Qt::NoFocus)
            widget->setFocusPolicy(Qt::TabFocus);
    }
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    for (std::size_t i = 0; i < chain.size(); ++i)
        chain[i]->setFocusPolicy(policies[i]);
}

} // namespace

const std::vector<TControl*>& TControlAccess::Children(const TControl& control) {
    return control.impl_->children;
}

void TControlAccess::SetFocusKind(TControl& control, Qt::FocusPolicy policy) {
    control.impl_->focusKind = policy;
    control.ApplyFocusPolicy();
}

void TControlAccess::RebuildTabOrder(TControl& control) {
    ::RebuildTabOrder(control);
}

void TControlAccess::SetOpaque(TControl& control, bool opaque) {
    control.impl_->opaque = opaque;
}

Qt::FocusPolicy TControlAccess::FocusKind(const TControl& control) {
    return control.impl_->focusKind;
}

namespace {

// A control entirely covered by a visible opaque sibling above it takes no focus; it cannot be
// seen or clicked either, since the sibling paints and takes the mouse over it.
void UpdateCoverage(TControl* parent) {
    if (parent == nullptr || TDestroyGuard::Active())
        return;
    const auto& children = TControlAccess::Children(*parent);
    for (TControl* child : children) {
        QWidget* widget = child->Widget();
        if (widget == nullptr)
            continue;
        bool covered = false;
        for (TControl* other : children) {
            QWidget* above = other->Widget();
            if (other == child || above == nullptr || !other->Visible())
                continue;
            if (!TControlAccess::Opaque(*other) || StackIndex(above) < StackIndex(widget))
                continue;
            if (above->geometry().contains(widget->geometry()))
                covered = true;
        }
        TControlAccess::SetCovered(*child, covered);
    }
}

} // namespace

bool TControlAccess::Opaque(const TControl& control) {
    return control.impl_->opaque;
}

void TControlAccess::SetCovered(TControl& control, bool covered) {
    if (control.impl_->covered == covered)
        return;
    control.impl_->covered = covered;
    control.ApplyFocusPolicy();
    QWidget* widget = control.Widget();
    QWidget* focus = QApplication::focusWidget();
    if (covered && focus != nullptr && (focus == widget || widget->isAncestorOf(focus)))
        focus->clearFocus();
    control.ApplyVisibility();
}

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), impl_(std::make_unique<Impl>()) {
    impl_->widget = widget;
    widget->setProperty(ControlProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    widget->setFocusPolicy(Qt::NoFocus);
}

TControl::~TControl() {
    for (TControl* child : impl_->children)
        child->parent_ = nullptr;
    TWinControl* parent = parent_;
    if (parent != nullptr) {
        auto& siblings = parent->impl_->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    if (QWidget* widget = impl_->widget) {
        TDestroyGuard guard; // deleting widgets moves the focus and hides windows: no handler runs
        widget->setProperty(ControlProperty, QVariant());
        // Only the control's own connections (made with the widget as context): the toolkit's, such
        // as the accessibility cache's watch for the widget's end, must still see it go.
        QObject::disconnect(widget, nullptr, widget, nullptr);
        delete widget;
    }
    UpdateCoverage(parent); // the siblings that this control covered take their focus back
}

QWidget* TControl::Widget() const {
    return impl_->widget.data();
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_)
        return;
    TWinControl* old = parent_;
    if (old != nullptr) {
        auto& siblings = old->impl_->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent != nullptr)
        parent->impl_->children.push_back(this);
    if (QWidget* widget = Widget()) {
        widget->setParent(parent != nullptr ? ClientOf(*parent) : nullptr);
        // A new child lies above its earlier siblings.
        ApplyVisibility();
    }
    UpdateCoverage(old);
    UpdateCoverage(parent);
    RebuildTabOrder(*this);
}

Integer TControl::Left() const {
    return Widget() != nullptr ? Widget()->x() : 0;
}
Integer TControl::Top() const {
    return Widget() != nullptr ? Widget()->y() : 0;
}
Integer TControl::Width() const {
    return Widget() != nullptr ? Widget()->width() : 0;
}
Integer TControl::Height() const {
    return Widget() != nullptr ? Widget()->height() : 0;
}
void TControl::SetLeft(Integer left) {
    SetBounds(left, Top(), Width(), Height());
}
void TControl::SetTop(Integer top) {
    SetBounds(Left(), top, Width(), Height());
}
void TControl::SetWidth(Integer width) {
    SetBounds(Left(), Top(), width, Height());
}
void TControl::SetHeight(Integer height) {
    SetBounds(Left(), Top(), Width(), height);
}

void TControl::SetBounds(Integer left, Integer top, Integer width, Integer height) {
    QWidget* widget = Widget();
    if (widget == nullptr)
        return;
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (widget->isWindow()) {
        widget->move(left, top);
        widget->resize(width, height);
        if (auto* form = qobject_cast<TFormWidget*>(widget))
            form->PlaceClient();
    } else {
        widget->setGeometry(left, top, width, height);
    }
    UpdateCoverage(parent_);
}

bool TControl::Enabled() const {
    return impl_->enabled;
}

void TControl::SetEnabled(bool enabled) {
    impl_->enabled = enabled;
    if (Widget() != nullptr)
        Widget()->setEnabled(enabled); // the toolkit disables the children with it
}

bool TControl::Visible() const {
    if (dynamic_cast<const TForm*>(this) != nullptr) // a window is visible while it is shown
        return Widget() != nullptr && Widget()->isVisible();
    return impl_->visible;
}

void TControl::SetVisible(bool visible) {
    impl_->visible = visible;
    if (auto* form = dynamic_cast<TForm*>(this)) {
        if (visible)
            form->Show();
        else if (Widget() != nullptr)
            Widget()->hide();
        return;
    }
    ApplyVisibility();
    UpdateCoverage(parent_);
}

// A control without parent is never shown; one that is covered is hidden too: nothing of it shows
// anyway, and assistive technology must not announce it.
void TControl::ApplyVisibility() {
    if (Widget() != nullptr)
        Widget()->setVisible(impl_->visible && parent_ != nullptr && !impl_->covered);
}

void TControl::SetColor(TColor color) {
    color_ = color;
    QWidget* widget = Widget();
    if (widget == nullptr)
        return;
    QPalette palette = widget->palette();
    if (qobject_cast<QLineEdit*>(widget) != nullptr ||
        qobject_cast<QAbstractScrollArea*>(widget) != nullptr) {
        palette.setColor(QPalette::Base, ToQColor(color));
    } else {
        palette.setColor(QPalette::Window, ToQColor(color));
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

void TControl::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    QWidget* widget = Widget();
    if (widget == nullptr)
        return;
    switch (cursor) {
    case crDefault:
        widget->unsetCursor(); // the parent's cursor applies
        break;
    case crHourGlass:
        widget->setCursor(Qt::WaitCursor);
        break;
    case crHandPoint:
        widget->setCursor(Qt::PointingHandCursor);
        break;
    }
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    QWidget* widget = Widget();
    if (widget == nullptr)
        return;
    widget->setFont(ToQFont(font));
    // Enabled only: a disabled control shows the disabled text color, as every other one does.
    QPalette palette = widget->palette();
    const QColor color = ToQColor(font.Color);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, color);
    widget->setPalette(palette);
}

void TControl::BringToFront() {
    if (Widget() != nullptr)
        Widget()->raise();
    UpdateCoverage(parent_);
}

bool TControl::Covered() const {
    return impl_->covered;
}

void TControl::SetAccessibleName(const std::string& name) {
    if (Widget() != nullptr)
        Widget()->setAccessibleName(QString::fromStdString(name));
}

void TControl::SendToBack() {
    if (Widget() != nullptr)
        Widget()->lower();
    UpdateCoverage(parent_);
}

bool TControl::Usable() const {
    for (const TControl* control = this; control != nullptr; control = control->Parent())
        if (!control->Enabled() || control->Covered())
            return false;
    return true;
}

void TControl::Click() {
    Dispatch([this] {
        const TNotifyEvent handler = OnClick; // the handler may replace OnClick while it runs
        if (handler)
            handler(this);
    });
}

void TControl::ApplyFocusPolicy() {
    QWidget* widget = Widget();
    if (widget == nullptr)
        return;
    Qt::FocusPolicy policy = impl_->focusKind;
    auto* win = dynamic_cast<TWinControl*>(this);
    if (win != nullptr && !win->TabStop())
        policy = (policy & Qt::ClickFocus) != 0 ? Qt::ClickFocus : Qt::NoFocus;
    if (impl_->covered)
        policy = Qt::NoFocus;
    if (auto* group = qobject_cast<TRadioGroupWidget*>(widget)) {
        group->SetItemFocusPolicy(policy);
        return;
    }
    widget->setFocusPolicy(policy);
}

void TWinControl::SetTabOrder(Integer order) {
    tabOrder_ = order;
    RebuildTabOrder(*this);
}

void TWinControl::SetTabStop(bool tabStop) {
    tabStop_ = tabStop;
    ApplyFocusPolicy();
}

bool TWinControl::Focused() const {
    QWidget* widget = Widget();
    QWidget* focus = QApplication::focusWidget();
    return widget != nullptr && focus != nullptr && (focus == widget || widget->isAncestorOf(focus));
}

void TWinControl::SetFocus() {
    QWidget* widget = Widget();
    if (widget == nullptr)
        return;
    if (auto* group = qobject_cast<TRadioGroupWidget*>(widget)) {
        const auto& buttons = group->Buttons();
        if (!buttons.empty())
            widget = buttons.front();
        for (QRadioButton* button : buttons)
            if (button->isChecked())
                widget = button;
    }
    widget->setFocus(Qt::OtherFocusReason);
}
