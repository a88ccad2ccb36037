/*
 * Implements a panel, an image and a radio group as controls that each hold their own state and
 * pass it on to a toolkit widget. Setters store the value first and touch the widget only while it
 * exists, so the getters stay right without one. In the other direction, widget signals come back
 * through lambdas connected in the constructors, which end in the program's handlers. The image
 * makes its bitmap only on first use.
 */
#include "vcl/ExtCtrls.h"

#include "Private.h"
#include "Widgets.h"
#include "vcl/Dispatch.h"

#include <QPointer>

#include <algorithm>

// --- panel ---------------------------------------------------------------------------------------

TPanel::TPanel(TComponent* owner) : TWinControl(owner, new TPanelWidget) {
    QObject::connect(static_cast<TPanelWidget*>(Widget()), &TPanelWidget::Resized, Widget(), [this] {
        Dispatch([this] {
            // Calls a copy, so a handler that assigns OnResize does not destroy the function being
            // run.
            const TNotifyEvent handler = OnResize;
            if (handler)
                handler(this);
        });
    });
    TControlAccess::SetOpaque(*this, true);
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 41);
    SetTabStop(false);
}

void TPanel::SetCaption(const std::string& caption) {
    caption_ = caption;
    // update() only queues a repaint, so several property changes in a row can share one.
    if (Widget() != nullptr)
        Widget()->update();
}

void TPanel::SetBevelOuter(TBevelCut bevel) {
    bevelOuter_ = bevel;
    if (Widget() != nullptr)
        Widget()->update();
}

void TPanel::SetBevelInner(TBevelCut bevel) {
    bevelInner_ = bevel;
    if (Widget() != nullptr)
        Widget()->update();
}

void TPanel::SetBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    if (Widget() != nullptr)
        Widget()->update();
}

// --- image ---------------------------------------------------------------------------------------

TImage::TImage(TComponent* owner) : TControl(owner, new TImageWidget) {
    SetBounds(0, 0, 105, 105);
}

TImage::~TImage() = default;

TBitmap& TImage::Bitmap() {
    if (bitmap_ == nullptr) {
        // The size is fixed here: a later resize of the control does not reach an existing bitmap
        // through this method. Negative sizes count as 0.
        bitmap_ = std::make_unique<TBitmap>(std::max(Width(), 0), std::max(Height(), 0));
        // Only the changed area is painted again; the widget takes it at the next message handling.
        bitmap_->OnChangesPending = [widget = QPointer<TImageWidget>(static_cast<TImageWidget*>(Widget()))] {
            if (widget != nullptr)
                widget->ChangesPending();
        };
        if (Widget() != nullptr) {
            static_cast<TImageWidget*>(Widget())->FollowBitmapCover();
            Widget()->update();
        }
    }
    return *bitmap_;
}

// --- radio group ---------------------------------------------------------------------------------

namespace {

// A null widget stays null through the cast, so callers can test the result.
TRadioGroupWidget* GroupOf(const TControl& control) {
    return static_cast<TRadioGroupWidget*>(control.Widget());
}

} // namespace

TRadioGroup::TRadioGroup(TComponent* owner) : TWinControl(owner, new TRadioGroupWidget) {
    QObject::connect(GroupOf(*this), &TRadioGroupWidget::Selected, Widget(), [this](int index) {
        if (index == itemIndex_)
            return; // the program's own selection, already reported
        itemIndex_ = index;
        Click();
    });
    SetBounds(0, 0, 185, 105);
    TControlAccess::SetFocusKind(*this, Qt::StrongFocus);
}

void TRadioGroup::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (GroupOf(*this) != nullptr)
        GroupOf(*this)->setTitle(QString::fromStdString(caption));
}

void TRadioGroup::SetItems(const std::vector<std::string>& items) {
    items_ = items;
    // The selection is kept by position, not by text: with index 2, a new list of two items gives
    // -1, while three others keep 2. Click() is not called here for either.
    if (itemIndex_ >= static_cast<Integer>(items_.size()))
        itemIndex_ = -1;
    if (TRadioGroupWidget* group = GroupOf(*this)) {
        std::vector<QString> texts;
        for (const std::string& item : items_)
            texts.push_back(QString::fromStdString(item));
        group->SetItems(texts);
        group->Check(itemIndex_);
    }
    TControlAccess::SetFocusKind(*this, Qt::StrongFocus); // the new buttons
    TControlAccess::RebuildTabOrder(*this);
}

void TRadioGroup::SetItemIndex(Integer index) {
    // With three items, 3 or -5 becomes -1, which clears the selection.
    if (index < -1 || index >= static_cast<Integer>(items_.size()))
        index = -1;
    if (index == itemIndex_)
        return;
    // Stored before Check(), so that a Selected signal for this index finds it equal and returns;
    // Click() then runs once, from here.
    itemIndex_ = index;
    if (GroupOf(*this) != nullptr)
        GroupOf(*this)->Check(index);
    Click();
}
