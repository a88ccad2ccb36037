#pragma once
// Memos, edit fields, labels, buttons, check boxes and static texts.

#include "vcl/Controls.h"

#include <cstdint>
#include <functional>
#include <string>

using Word = std::uint16_t;

enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = unsigned;

// Key is the typed character; setting it to 0 discards the keystroke.
using TKeyPressEvent = std::function<void(TObject* sender, char32_t& key)>;
using TKeyEvent = std::function<void(TObject* sender, Word& key, TShiftState shift)>;

enum TScrollStyle { ssNone, ssVertical };
enum TAlignment { taLeftJustify, taCenter };
enum TAlign { alNone, alBottom };

class TMemo;

// The lines of a memo. An empty memo holds no lines.
class TStrings {
public:
    explicit TStrings(TMemo& memo) : memo_(memo) {}
    Integer Count() const;
    std::string Strings(Integer index) const;
    void Clear();
    void Add(const std::string& line);

private:
    TMemo& memo_;
};

class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* owner);

    TStrings& Lines() { return lines_; }
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    void SetScrollBars(TScrollStyle style);
    void SetWordWrap(bool wrap); // on by default: long lines wrap at the memo's width

private:
    friend class TStrings;
    TStrings lines_{*this};
    Integer count_ = 0;     // an empty document holds no line or one empty line: this tells which
    bool updating_ = false; // the lines are being changed through Lines()
};

class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);

    std::string Text() const;
    void SetText(const std::string& text); // runs OnChange, also when the text stays the same
    Integer SelStart() const;              // the start of the selection, or the caret
    Integer SelLength() const;
    void SetSelStart(Integer start);
    void SetSelLength(Integer length);
    void SelectAll();

    TNotifyEvent OnChange;     // after every change of the text, typed or set by the program
    TKeyPressEvent OnKeyPress; // every typed character, backspace, Enter and Escape included
    TKeyEvent OnKeyUp;         // every key release that is not an auto-repeat
    TNotifyEvent OnExit;       // when the focus moves to another control of the same window
};

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetWordWrap(bool wrap);
    // The control this label names: assistive technology announces the caption for it.
    void SetFocusControl(TWinControl* control);
};

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // A click as the user's: nothing on a button out of reach; otherwise its window becomes the
    // active one and the focus moves to the button, so the control it leaves runs its exit rule,
    // and a message that rule shows takes the click away. True when the button was clicked.
    bool Press();
};

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* owner);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Checked() const;
    void SetChecked(bool checked);
};

class TStaticText : public TWinControl {
public:
    explicit TStaticText(TComponent* owner);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetAlignment(TAlignment alignment);
    // alBottom: keeps to the bottom edge of the parent's client area over its whole width.
    void SetAlign(TAlign align);
};
