// The key rules of an edit field. Shortcuts and menu mnemonics are matched first. Then the editing
// commands (select all, copy, cut, paste, undo, redo, the caret and selection movements) act on
// the text without the key filter; every other key that types a character (printable text,
// Backspace, Enter, Escape, the control characters of Ctrl with a letter) passes through
// OnKeyPress, which may change or drop it. A key held with Alt types nothing and beeps unless it is
// a menu mnemonic; a character that the layout's AltGr produces is typed like any other.

#include "Private.h"
#include "Widgets.h"
#include "vcl/Dispatch.h"
#include "vcl/Services.h"
#include "vcl/StdCtrls.h"

#include <QAction>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>

namespace {

// The editing commands of every text field. Their key bindings are looked up once, not at every
// key (each key is asked about twice: as a shortcut override and as the key itself).
bool IsCommand(const QKeyEvent* event) {
    static const QKeySequence::StandardKey commands[] = {
        QKeySequence::SelectAll,
        QKeySequence::Copy,
        QKeySequence::Cut,
        QKeySequence::Paste,
        QKeySequence::Undo,
        QKeySequence::Redo,
        QKeySequence::Deselect,
        QKeySequence::MoveToNextChar,
        QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfBlock,
        QKeySequence::MoveToEndOfBlock,
        QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord,
        QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfBlock,
        QKeySequence::SelectEndOfBlock,
        QKeySequence::SelectStartOfDocument,
        QKeySequence::SelectEndOfDocument,
    };
    static const QList<QKeySequence> bindings = [] {
        QList<QKeySequence> all;
        for (const QKeySequence::StandardKey command : commands)
            all += QKeySequence::keyBindings(command);
        return all;
    }();
    // As QKeyEvent::matches: the keypad and the group switch make no difference.
    const unsigned searchKey = event->modifiers().toInt() | static_cast<unsigned>(event->key());
    const auto ignored = static_cast<unsigned>((Qt::KeypadModifier | Qt::GroupSwitchModifier).toInt());
    return bindings.contains(QKeySequence(static_cast<int>(searchKey & ~ignored)));
}

// The clipboard keys of the classic edit control, whatever the desktop's key bindings say.
enum class TClipboardKey { None, Paste, Copy, Cut };

TClipboardKey ClipboardKey(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Insert && modifiers == Qt::ShiftModifier)
        return TClipboardKey::Paste;
    if (event->key() == Qt::Key_Insert && modifiers == Qt::ControlModifier)
        return TClipboardKey::Copy;
    if (event->key() == Qt::Key_Delete && modifiers == Qt::ShiftModifier)
        return TClipboardKey::Cut;
    return TClipboardKey::None;
}

// The keys the field keeps from the window's shortcuts: its commands, and Delete.
bool KeepsFromShortcuts(const QKeyEvent* event) {
    return IsCommand(event) || ClipboardKey(event) != TClipboardKey::None ||
           (event->key() == Qt::Key_Delete && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier);
}

bool IsPrintable(char32_t c) {
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
}

std::u32string PrintableText(const QKeyEvent* event) {
    std::u32string typed;
    for (const char32_t c : event->text().toUcs4())
        if (IsPrintable(c))
            typed.push_back(c);
    return typed;
}

// The layout's AltGr produced the character: the toolkit reports AltGr as a group switch, or, where
// it arrives as Ctrl+Alt, the text is not the key's own character.
bool ByAltGr(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::GroupSwitchModifier)
        return !PrintableText(event).empty(); // Ctrl with a key of the switched group is still Ctrl
    if ((modifiers & (Qt::ControlModifier | Qt::AltModifier)) != (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const std::u32string text = PrintableText(event);
    return text.size() == 1 && QChar::toUpper(text.front()) != static_cast<char32_t>(event->key());
}

// The characters a key types, as the key filter sees them; empty for keys that type none. With Ctrl,
// a letter types its control character.
std::u32string TypedCharacters(const QKeyEvent* event, bool ctrl) {
    const int key = event->key();
    switch (key) {
    case Qt::Key_Backspace:
        return ctrl ? U"\x7f" : U"\b";
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return ctrl ? U"\n" : U"\r";
    case Qt::Key_Escape:
        return U"\x1b";
    default:
        break;
    }
    if (!ctrl)
        return PrintableText(event);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return std::u32string(1, static_cast<char32_t>(key - Qt::Key_A + 1));
    switch (key) {
    case Qt::Key_BracketLeft:
        return U"\x1b";
    case Qt::Key_Backslash:
        return U"\x1c";
    case Qt::Key_BracketRight:
        return U"\x1d";
    default:
        return U"";
    }
}

// Alt with `key` opens a menu of the window's menu bar.
bool IsMenuMnemonic(const QWidget* window, int key) {
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key)));
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>())
        for (const QAction* action : bar->actions())
            if (action->isVisible() && QKeySequence::mnemonic(action->text()) == wanted)
                return true;
    return false;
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

QRect TEditWidget::CharacterRect(int offset) const {
    const QString shown = displayText();
    offset = std::clamp(offset, 0, static_cast<int>(shown.size()));
    const QFontMetrics metrics(font());
    const QRect caret = cursorRect();
    // The caret stands at the cursor position; the text is drawn from its left by the same measures.
    const int origin = caret.center().x() - metrics.horizontalAdvance(shown.left(cursorPosition()));
    const int left = origin + metrics.horizontalAdvance(shown.left(offset));
    const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 0;
    return QRect(mapToGlobal(QPoint(left, caret.top())), QSize(width, caret.height()));
}

bool TEditWidget::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Shortcuts and menu mnemonics come before the key filter: the field keeps only its commands.
        auto* key = static_cast<QKeyEvent*>(event);
        key->setAccepted(KeepsFromShortcuts(key));
        return true;
    }
    return QLineEdit::event(event);
}

bool TEditWidget::Type(TEdit& edit, QKeyEvent& event) {
    switch (ClipboardKey(&event)) {
    case TClipboardKey::Paste:
        paste();
        return true;
    case TClipboardKey::Copy:
        copy();
        return true;
    case TClipboardKey::Cut:
        cut();
        return true;
    case TClipboardKey::None:
        break;
    }
    if (IsCommand(&event)) {
        QLineEdit::keyPressEvent(&event);
        return true;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool altGr = ByAltGr(&event);
    const bool ctrl = (modifiers & Qt::ControlModifier) && !altGr;
    const std::u32string typed = TypedCharacters(&event, ctrl);
    if ((modifiers & Qt::AltModifier) && !altGr) {
        if (typed.empty()) {
            event.ignore();
        } else {
            event.accept(); // types nothing; only a menu mnemonic is no mistake
            if (!IsMenuMnemonic(window(), event.key()))
                MessageBeep(0);
        }
        return true;
    }
    if ((modifiers & Qt::MetaModifier) && !altGr) {
        event.ignore(); // the desktop's keys
        return true;
    }
    if (typed.empty()) {
        if (ctrl)
            event.ignore(); // no command and no character: nothing for the field
        else
            QLineEdit::keyPressEvent(&event); // plain keys that type nothing: caret, Delete
        return true;
    }
    const bool plain = !ctrl && !altGr;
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
        if (key == original && typed.size() == 1 && plain) {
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
