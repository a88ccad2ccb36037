/*
 * Wraps the toolkit's text, label and button widgets as the program's standard controls. A
 * constructor hands its new widget to the base class, and small cast helpers fetch it back through
 * Widget(). The result is tested for null, so captions, for example, read as empty and ignore
 * writes once the widget is gone. Toolkit signals run the other way: text changes reach OnChange
 * through Dispatch, while buttons, check boxes and static texts call Click(). A memo also keeps
 * its own line count, which TStrings and the document's change signal maintain in turn, with a
 * flag deciding whose turn it is.
 */
#include "vcl/StdCtrls.h"

#include "AppendLayout.h"
#include "MemoScrollBar.h"
#include "Private.h"
#include "Widgets.h"
#include "vcl/Dispatch.h"
#include "vcl/Services.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

QString ToQString(const std::string& text) {
    return QString::fromStdString(text);
}

// The lambda holds a reference to the event, so the control that owns it must still exist when
// Dispatch runs the lambda. An empty event is skipped.
void RunNotify(const TNotifyEvent& event, TObject* sender) {
    Dispatch([&event, sender] {
        const TNotifyEvent handler = event; // the handler may replace the event while it runs
        if (handler)
            handler(sender);
    });
}

} // namespace

// --- memo ----------------------------------------------------------------------------------------

namespace {

// The unchecked cast holds because the TMemo constructor passes a QPlainTextEdit to the base
// class; a null pointer stays null.
QPlainTextEdit* TextOf(const TMemo& memo) {
    return static_cast<QPlainTextEdit*>(memo.Widget());
}

} // namespace

TMemo::TMemo(TComponent* owner) : TWinControl(owner, new QPlainTextEdit) {
    QPlainTextEdit* text = TextOf(*this);
    // The document must be replaced before the connection below is made: that connection belongs
    // to this document object, and edits in a later one would not be counted.
    text->setDocument(NewAppendingDocument(text));
    text->document()->setDefaultFont(text->font());
    text->setTabChangesFocus(true);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A word wider than the memo is broken inside, so wrapped text needs no horizontal scroll bar.
    text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setVerticalScrollBar(NewMemoScrollBar());
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    KeepTabStops(text);
    RefuseDrops(text);
    // A scroll area receives drags at its viewport, so refusing them on the outer widget alone
    // would not be enough.
    RefuseDrops(text->viewport());
    // The user may edit a memo that is not read-only: recount its lines then.
    QObject::connect(text->document(), &QTextDocument::contentsChanged, text, [this] {
        // Clear() and Add() keep the count themselves. After Add("") on an empty memo the document
        // is still empty, and a recount here would give 0 instead of 1.
        if (updating_)
            return;
        const QTextDocument* document = TextOf(*this)->document();
        // A document has at least one block, so emptiness is tested first. Typing "ab" and Enter
        // gives two blocks and a count of 2.
        count_ = document->isEmpty() ? 0 : document->blockCount();
    });
    SetColor(clWindow);
    SetBounds(0, 0, 185, 89);
    TControlAccess::SetFocusKind(*this, Qt::StrongFocus);
}

bool TMemo::ReadOnly() const {
    return TextOf(*this) != nullptr && TextOf(*this)->isReadOnly();
}

void TMemo::SetReadOnly(bool readOnly) {
    if (TextOf(*this) != nullptr)
        TextOf(*this)->setReadOnly(readOnly);
}

// AlwaysOn shows the bar even when the text fits; a style other than ssVertical hides it.
void TMemo::SetScrollBars(TScrollStyle style) {
    if (TextOf(*this) != nullptr)
        TextOf(*this)->setVerticalScrollBarPolicy(style == ssVertical ? Qt::ScrollBarAlwaysOn
                                                                      : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetWordWrap(bool wrap) {
    if (TextOf(*this) != nullptr)
        TextOf(*this)->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// Returns the kept count, since blockCount() is 1 for an empty document even when the memo holds
// no line.
Integer TStrings::Count() const {
    return memo_.count_;
}

// Valid indexes run from 0 to Count() - 1. The check is needed because the document answers an
// unknown block number with an empty text, not an error. Without a widget, an index of any value
// throws.
std::string TStrings::Strings(Integer index) const {
    QPlainTextEdit* text = TextOf(memo_);
    if (index < 0 || index >= Count() || text == nullptr)
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    return text->document()->findBlockByNumber(index).text().toStdString();
}

void TStrings::Clear() {
    if (QPlainTextEdit* text = TextOf(memo_)) {
        memo_.updating_ = true;
        text->clear();
        memo_.updating_ = false;
    }
    // Set outside the widget test, so the count is 0 even when there is no document to clear.
    memo_.count_ = 0;
}

// One line more at the end. An empty document may hold no line or one empty line; the count tells.
void TStrings::Add(const std::string& line) {
    QPlainTextEdit* text = TextOf(memo_);
    if (text == nullptr)
        return;
    memo_.updating_ = true;
    // appendPlainText writes into the existing block when the document is empty, so a held empty
    // line would be lost. Add("") then Add("x"): the first leaves the document empty with a count
    // of 1, the second comes here, inserts a block and yields two lines.
    if (memo_.count_ > 0 && text->document()->isEmpty()) {
        QTextCursor cursor(text->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        cursor.insertText(ToQString(line));
    } else {
        text->appendPlainText(ToQString(line));
    }
    memo_.updating_ = false;
    ++memo_.count_;
}

// --- edit ----------------------------------------------------------------------------------------

namespace {

QLineEdit* LineOf(const TEdit& edit) {
    return static_cast<QLineEdit*>(edit.Widget());
}

} // namespace

// SetText relies on this connection: textChanged, unlike textEdited, also fires for setText.
TEdit::TEdit(TComponent* owner) : TWinControl(owner, new TEditWidget) {
    // Also while the window is not shown, and for the program's own changes.
    QObject::connect(LineOf(*this), &QLineEdit::textChanged, LineOf(*this),
                     [this] { RunNotify(OnChange, this); });
    SetColor(clWindow);
    SetBounds(0, 0, 121, 21);
    TControlAccess::SetFocusKind(*this, Qt::StrongFocus);
}

std::string TEdit::Text() const {
    return LineOf(*this) != nullptr ? LineOf(*this)->text().toStdString() : "";
}

// Every write is a change for the program: start-up writes texts that may equal the stored ones and
// still counts on the change handlers having run.
void TEdit::SetText(const std::string& text) {
    QLineEdit* line = LineOf(*this);
    if (line == nullptr)
        return;
    const QString value = ToQString(text);
    // Just one of the two paths runs OnChange. With "5" in the field, SetText("5") calls it
    // directly, while SetText("6") gets there through textChanged; calling it here in both cases
    // would run it twice.
    if (line->text() == value)
        RunNotify(OnChange, this); // the toolkit signals only real changes
    else
        line->setText(value);
}

// Positions count QString's UTF-16 units, not bytes of Text(): after a single "ä" the caret is at
// 1, though Text() holds two bytes. The toolkit reports -1 as the start without a selection, hence
// the caret.
Integer TEdit::SelStart() const {
    const QLineEdit* line = LineOf(*this);
    if (line == nullptr)
        return 0;
    return line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
}

Integer TEdit::SelLength() const {
    const QLineEdit* line = LineOf(*this);
    return line != nullptr && line->hasSelectedText() ? line->selectionLength() : 0;
}

void TEdit::SetSelStart(Integer start) {
    if (LineOf(*this) != nullptr)
        LineOf(*this)->setCursorPosition(start); // clears the selection
}

// Selects from the current SelStart(), so the start must be set first: on "abcdef", SetSelStart(2)
// and SetSelLength(3) select "cde". In the other order SetSelStart clears the selection again.
void TEdit::SetSelLength(Integer length) {
    if (LineOf(*this) != nullptr)
        LineOf(*this)->setSelection(SelStart(), length);
}

void TEdit::SelectAll() {
    if (LineOf(*this) != nullptr)
        LineOf(*this)->selectAll();
}

// --- label ---------------------------------------------------------------------------------------

namespace {

QLabel* LabelOf(const TControl& control) {
    return static_cast<QLabel*>(control.Widget());
}

} // namespace

TLabel::TLabel(TComponent* owner) : TControl(owner, new QLabel) {
    QLabel* label = LabelOf(*this);
    // Without this the label would guess the format and could render a caption containing tags as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setContentsMargins(0, 0, 0, 0);
    SetBounds(0, 0, 65, 13);
}

std::string TLabel::Caption() const {
    return LabelOf(*this) != nullptr ? LabelOf(*this)->text().toStdString() : "";
}

void TLabel::SetCaption(const std::string& caption) {
    if (LabelOf(*this) != nullptr)
        LabelOf(*this)->setText(ToQString(caption));
}

void TLabel::SetWordWrap(bool wrap) {
    if (LabelOf(*this) != nullptr)
        LabelOf(*this)->setWordWrap(wrap);
}

void TLabel::SetFocusControl(TWinControl* control) {
    QLabel* label = LabelOf(*this);
    if (label == nullptr || control == nullptr || control->Widget() == nullptr)
        return;
    label->setBuddy(control->Widget());
    // The caption is copied once, so it has to be set before this call. simplified() turns line
    // breaks and runs of spaces into single spaces.
    control->Widget()->setAccessibleName(label->text().simplified());
}

// --- button --------------------------------------------------------------------------------------

namespace {

// Serves push buttons and check boxes alike, as both widgets derive from QAbstractButton.
QAbstractButton* ButtonOf(const TControl& control) {
    return static_cast<QAbstractButton*>(control.Widget());
}

} // namespace

TButton::TButton(TComponent* owner) : TWinControl(owner, new TButtonWidget) {
    QObject::connect(ButtonOf(*this), &QAbstractButton::clicked, Widget(), [this] { Click(); });
    SetBounds(0, 0, 75, 25);
    TControlAccess::SetFocusKind(*this, Qt::StrongFocus);
}

std::string TButton::Caption() const {
    return ButtonOf(*this) != nullptr ? ButtonOf(*this)->text().toStdString() : "";
}

void TButton::SetCaption(const std::string& caption) {
    if (ButtonOf(*this) != nullptr)
        ButtonOf(*this)->setText(ToQString(caption));
}

bool TButton::Press() {
    QAbstractButton* button = ButtonOf(*this);
    if (button == nullptr || !Usable())
        return false;
    // Remembered before the focus moves; a different number afterwards means that the exit rule
    // showed a message.
    const unsigned dialogs = DialogsShown();
    // Activating the window gives its focused field the focus back first; only then does the
    // focus move on to the button, and the field's exit rule run.
    if (QWidget* window = button->window(); !window->isActiveWindow())
        QApplication::setActiveWindow(window);
    SetFocus();
    // The exit rule may also have put the button itself out of reach, so Usable() is asked a
    // second time.
    if (DialogsShown() != dialogs || !Usable())
        return false;
    // Emits clicked, so the constructor's connection runs Click() before this returns.
    button->click();
    return true;
}

// --- check box -----------------------------------------------------------------------------------

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner, new QCheckBox) {
    // Uses toggled, not clicked, so SetChecked runs Click() too, but only on a real change: on an
    // unchecked box SetChecked(true) runs it once, and a repeat does nothing.
    QObject::connect(ButtonOf(*this), &QAbstractButton::toggled, Widget(), [this] { Click(); });
    SetBounds(0, 0, 97, 17);
    TControlAccess::SetFocusKind(*this, Qt::StrongFocus);
}

std::string TCheckBox::Caption() const {
    return ButtonOf(*this) != nullptr ? ButtonOf(*this)->text().toStdString() : "";
}

void TCheckBox::SetCaption(const std::string& caption) {
    if (ButtonOf(*this) != nullptr)
        ButtonOf(*this)->setText(ToQString(caption));
}

bool TCheckBox::Checked() const {
    return ButtonOf(*this) != nullptr && ButtonOf(*this)->isChecked();
}

void TCheckBox::SetChecked(bool checked) {
    if (ButtonOf(*this) != nullptr)
        ButtonOf(*this)->setChecked(checked);
}

// --- static text ---------------------------------------------------------------------------------

namespace {

TStaticTextWidget* StaticOf(const TControl& control) {
    return static_cast<TStaticTextWidget*>(control.Widget());
}

} // namespace

TStaticText::TStaticText(TComponent* owner) : TWinControl(owner, new TStaticTextWidget) {
    QObject::connect(StaticOf(*this), &TStaticTextWidget::Clicked, Widget(), [this] { Click(); });
    SetBounds(0, 0, 65, 17);
    SetTabStop(false);
    // TabFocus leaves out focus by mouse click, which the StrongFocus of the other controls
    // includes.
    TControlAccess::SetFocusKind(*this, Qt::TabFocus);
}

std::string TStaticText::Caption() const {
    return StaticOf(*this) != nullptr ? StaticOf(*this)->text().toStdString() : "";
}

void TStaticText::SetCaption(const std::string& caption) {
    if (StaticOf(*this) != nullptr)
        StaticOf(*this)->setText(ToQString(caption));
}

// The toolkit's call replaces both directions at once, so AlignTop is given again each time.
void TStaticText::SetAlignment(TAlignment alignment) {
    if (StaticOf(*this) != nullptr)
        StaticOf(*this)->setAlignment((alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft) |
                                      Qt::AlignTop);
}

// A value other than alBottom ends the following of the parent; the text then stays where it is.
void TStaticText::SetAlign(TAlign align) {
    if (StaticOf(*this) != nullptr)
        StaticOf(*this)->SetAlignBottom(align == alBottom);
}
