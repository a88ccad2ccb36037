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
#include <string>
#include <utility>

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

// Shift+Insert, Ctrl+Insert and Shift+Delete paste, copy and cut, whatever the desktop's key
// bindings say.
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

// What a key press does in a field, decided before anything is delivered.
enum class TKeyAction {
    Paste,
    Copy,
    Cut,
    Edit,     // the line edit carries it out: an editing command, or a plain key that types nothing
    Ignore,   // not for the field: the desktop's keys, Ctrl with no command and no character
    AltChord, // Alt with a character key types nothing; only a menu mnemonic is no mistake
    Filter,   // the characters go through OnKeyPress one by one
};

struct TKeyClass {
    TKeyAction action;
    std::u32string typed; // for Filter: the characters the key types
    bool plain = false;   // for Filter: typed without Ctrl and AltGr, the event's own character
};

TKeyClass ClassifyKey(const QKeyEvent* event) {
    switch (ClipboardKey(event)) {
    case TClipboardKey::Paste:
        return {TKeyAction::Paste, {}};
    case TClipboardKey::Copy:
        return {TKeyAction::Copy, {}};
    case TClipboardKey::Cut:
        return {TKeyAction::Cut, {}};
    case TClipboardKey::None:
        break;
    }
    if (IsCommand(event))
        return {TKeyAction::Edit, {}};
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool altGr = ByAltGr(event);
    const bool ctrl = (modifiers & Qt::ControlModifier) && !altGr;
    std::u32string typed = TypedCharacters(event, ctrl);
    if ((modifiers & Qt::AltModifier) && !altGr)
        return {typed.empty() ? TKeyAction::Ignore : TKeyAction::AltChord, {}};
    if ((modifiers & Qt::MetaModifier) && !altGr)
        return {TKeyAction::Ignore, {}};
    if (typed.empty())
        return {ctrl ? TKeyAction::Ignore : TKeyAction::Edit, {}};
    return {TKeyAction::Filter, std::move(typed), !ctrl && !altGr};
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
QKeyEvent KeyEventFor(char32_t c, const QKeyEvent& pressed) {
    const Qt::KeyboardModifiers modifiers = pressed.modifiers() & Qt::ShiftModifier;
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
    return QKeyEvent(QEvent::KeyPress, key, modifiers, text, pressed.isAutoRepeat());
}

// The virtual-key codes OnKeyUp reports for the keys that are no digit or letter (those report
// their own code); every other key reports 0.
struct TVirtualKey {
    Qt::Key key;
    Word code;
};
constexpr TVirtualKey virtualKeys[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},      {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},    {Qt::Key_End, 35},     {Qt::Key_Home, 36},   {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},       {Qt::Key_Right, 39},   {Qt::Key_Down, 40},   {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},   {Qt::Key_Comma, 188},  {Qt::Key_Minus, 189}, {Qt::Key_Period, 190},
};

Word VirtualKey(int key) {
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<Word>(key);
    for (const TVirtualKey& entry : virtualKeys)
        if (entry.key == key)
            return entry.code;
    return 0;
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
    const TKeyClass key = ClassifyKey(&event);
    switch (key.action) {
    case TKeyAction::Paste:
        paste();
        return true;
    case TKeyAction::Copy:
        copy();
        return true;
    case TKeyAction::Cut:
        cut();
        return true;
    case TKeyAction::Edit:
        QLineEdit::keyPressEvent(&event);
        return true;
    case TKeyAction::Ignore:
        event.ignore();
        return true;
    case TKeyAction::AltChord:
        event.accept();
        if (!IsMenuMnemonic(window(), event.key()))
            MessageBeep(0);
        return true;
    case TKeyAction::Filter:
        event.accept();
        return TypeThroughFilter(edit, event, key.typed, key.plain);
    }
    return true;
}

bool TEditWidget::TypeThroughFilter(TEdit& edit, QKeyEvent& event, const std::u32string& typed, bool plain) {
    const QPointer<TEditWidget> self(this);
    for (const char32_t character : typed) {
        char32_t key = character;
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
        if (key == character && typed.size() == 1 && plain) {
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
    if (event->isAutoRepeat()) // a held key reports one release, when it is let go
        return;
    if (swallowRelease_ != 0 && event->key() == swallowRelease_) {
        swallowRelease_ = 0;
        return;
    }
    if (auto* edit = dynamic_cast<TEdit*>(ControlOf(this)))
        ReportKeyUp(*edit, *event);
}
