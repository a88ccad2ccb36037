// The key rules of an edit field. Typed characters (printable text, Backspace, Enter, Escape) pass
// through OnKeyPress, which may change or drop them; navigation keys and the editing shortcuts
// (select all, copy, cut, paste, undo, Ctrl with any key) are commands and bypass it.

#include "Private.h"
#include "Widgets.h"
#include "vcl/Dispatch.h"
#include "vcl/StdCtrls.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>

namespace {

bool IsCommand(const QKeyEvent* event) {
    for (const auto key : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
                           QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo})
        if (event->matches(key))
            return true;
    return (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
}

bool IsPrintable(char32_t c) {
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
}

// The characters a key types, as the key filter sees them; empty for keys that type none.
std::u32string TypedCharacters(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Backspace:
        return U"\b";
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return U"\r";
    case Qt::Key_Escape:
        return U"\x1b";
    default:
        break;
    }
    std::u32string typed;
    for (const char32_t c : event->text().toUcs4())
        if (IsPrintable(c))
            typed.push_back(c);
    return typed;
}

// A key event that types `c`, for the line edit to carry out.
QKeyEvent KeyEventFor(char32_t c, const QKeyEvent& original) {
    const Qt::KeyboardModifiers modifiers = original.modifiers() & Qt::ShiftModifier;
    switch (c) {
    case 8:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    case 13:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    case 27:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    default:
        break;
    }
    const QString text = QString::fromUcs4(&c, 1);
    const int key = c < 0x80 ? static_cast<int>(QChar(static_cast<char16_t>(c)).toUpper().unicode())
                             : static_cast<int>(Qt::Key_unknown);
    return QKeyEvent(QEvent::KeyPress, key, modifiers, text, original.isAutoRepeat());
}

// The platform's virtual-key code of a key, as OnKeyUp reports it.
Word VirtualKey(int key) {
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<Word>(key);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Comma:
        return 188;
    case Qt::Key_Minus:
        return 189;
    case Qt::Key_Period:
        return 190;
    default:
        return 0;
    }
}

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers) {
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    return shift;
}

void ReportKeyUp(TEdit& edit, const QKeyEvent& event) {
    Dispatch([&edit, &event] {
        const TKeyEvent handler = edit.OnKeyUp;
        Word key = VirtualKey(event.key());
        if (handler)
            handler(&edit, key, ShiftOf(event.modifiers()));
    });
}

} // namespace

// Without an input method every typed character arrives as a key event, so none bypasses the filter.
TEditWidget::TEditWidget() {
    setAttribute(Qt::WA_InputMethodEnabled, false);
    RefuseDrops(this);
}

void TEditWidget::keyPressEvent(QKeyEvent* event) {
    swallowRelease_ = 0;
    auto* edit = dynamic_cast<TEdit*>(ControlOf(this));
    if (edit == nullptr) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const unsigned dialogsBefore = DialogsShown();
    const QPointer<TEditWidget> self(this);
    if (!Type(*edit, *event) || self == nullptr || ControlOf(this) != edit)
        return;
    // A dialog opened by this keystroke (the change handler's error box) took the key's release:
    // report the release now, and not again if it still arrives.
    if (DialogsShown() != dialogsBefore && !event->isAutoRepeat()) {
        swallowRelease_ = event->key();
        ReportKeyUp(*edit, *event);
    }
}

bool TEditWidget::Type(TEdit& edit, QKeyEvent& event) {
    const std::u32string typed = IsCommand(&event) ? U"" : TypedCharacters(&event);
    if (typed.empty()) {
        QLineEdit::keyPressEvent(&event);
        return true;
    }
    const QPointer<TEditWidget> self(this);
    event.accept();
    for (const char32_t original : typed) {
        char32_t key = original;
        bool completed = false;
        Dispatch([&edit, &key, &completed] {
            const TKeyPressEvent handler = edit.OnKeyPress;
            if (handler)
                handler(&edit, key);
            completed = true;
        });
        if (self == nullptr || ControlOf(this) != &edit)
            return false;
        if (!completed || key == 0)
            continue; // the keystroke is dropped
        if (key == original && typed.size() == 1) {
            QLineEdit::keyPressEvent(&event);
        } else {
            QKeyEvent changed = KeyEventFor(key, event);
            QLineEdit::keyPressEvent(&changed);
        }
    }
    return true;
}

void TEditWidget::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    if (event->isAutoRepeat()) // the original platform sends no releases while a key repeats
        return;
    if (swallowRelease_ != 0 && event->key() == swallowRelease_) {
        swallowRelease_ = 0;
        return;
    }
    if (auto* edit = dynamic_cast<TEdit*>(ControlOf(this)))
        ReportKeyUp(*edit, *event);
}
