#pragma once
// The base of every control: placement in its parent, enabling, visibility, color, font,
// cursor, stacking order and tab order. Each control is shown by one toolkit widget.

#include "vcl/Classes.h"
#include "vcl/core/Graphics.h"

#include <memory>
#include <string>

class QWidget;

enum TCursor { crDefault, crHourGlass, crHandPoint };

struct TFont {
    std::string Name = "MS Sans Serif";
    Integer Height = -11; // negative: character height in pixels at 96 pixels per inch
    TColor Color = clWindowText;
    bool Bold = false;
    bool Underline = false;
};

// The substitute for a layout font: "MS Sans Serif" is shown in Liberation Sans. The pixel size is
// the one knob that makes every caption fit its fixed box.
std::string FontFamily(const TFont& font);
Integer FontPixelSize(const TFont& font);

class TWinControl;

class TControl : public TComponent {
public:
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);

    Integer Left() const;
    Integer Top() const;
    Integer Width() const;
    Integer Height() const;
    void SetLeft(Integer left);
    void SetTop(Integer top);
    void SetWidth(Integer width);
    void SetHeight(Integer height);
    void SetBounds(Integer left, Integer top, Integer width, Integer height);

    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);

    // Stacking among the siblings: a control entirely covered by an opaque sibling above it can be
    // neither seen, nor clicked, nor reached with the keyboard.
    void BringToFront();
    void SendToBack();
    bool Covered() const; // entirely below an opaque sibling, as described above
    // The user can reach it: it and every control holding it enabled, none of them covered.
    bool Usable() const;

    // What assistive technology announces for the control when no label names it.
    void SetAccessibleName(const std::string& name);

    TNotifyEvent OnClick;

    // The toolkit widget that shows this control (for the library and for tests).
    QWidget* Widget() const;

protected:
    TControl(TComponent* owner, QWidget* widget);
    void Click(); // runs OnClick through the event dispatch

private:
    friend class TWinControl;
    friend struct TControlAccess; // the library's own settings of a control (Controls.cpp)
    void ApplyFocusPolicy();
    void ApplyVisibility(); // shown while visible, placed in a parent and not covered

    struct Impl;
    std::unique_ptr<Impl> impl_;
    TWinControl* parent_ = nullptr;
    TColor color_ = clBtnFace;
    TCursor cursor_ = crDefault;
    TFont font_;
};

// A control that can hold other controls and take the keyboard focus.
class TWinControl : public TControl {
public:
    Integer TabOrder() const { return tabOrder_; }
    void SetTabOrder(Integer order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);
    bool Focused() const;
    void SetFocus();

protected:
    using TControl::TControl;

private:
    Integer tabOrder_ = -1;
    bool tabStop_ = true;
};
