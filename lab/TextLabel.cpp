/*
 * Shows text in a QLabel and exposes it to assistive technology through an adapter that keeps no
 * copy of the text. Name, characters and length are worked out from the label at each query, so
 * the label must hold its new text before an event goes out. Both the spoken name and the text
 * interface build on PlainText, which keeps markup out of them.
 */
#include "lab/TextLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextDocument>

namespace {

// The label as the accessibility bus sees it: a static text with the spoken name and the shown
// text behind the text interface (read-only: no caret, no selection of its own).
class TTextLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TTextLabelAccessible(TTextLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // With two base classes the text interface lies at its own address inside the object, so
        // the cast must come before the conversion to void*; a bare `this` could point at the
        // wrong base.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return Label()->SpokenName();
        return QAccessibleWidget::text(t);
    }

    QString text(int startOffset, int endOffset) const override {
        return Shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

private:
    TTextLabel* Label() const { return static_cast<TTextLabel*>(widget()); }
    QString Shown() const { return Label()->PlainText(); }
};

// The widget check comes before the downcast, and null leaves the object to other factories.
QAccessibleInterface* TextLabelAccessible(const QString& key, QObject* object) {
    if (key == QLatin1String("TTextLabel") && object != nullptr && object->isWidgetType())
        return new TTextLabelAccessible(static_cast<TTextLabel*>(object));
    return nullptr;
}

} // namespace

TTextLabel::TTextLabel(const QString& caption, const QString& text) : caption_(caption) {
    // The static initialiser runs once, however many labels are built; the comma gives it a value
    // because installFactory returns none.
    static const bool installed = (QAccessible::installFactory(TextLabelAccessible), true);
    (void)installed;
    QLabel::setText(text);
}

void TTextLabel::setText(const QString& text) {
    if (text == QLabel::text())
        return;
    // Must be read before the text is stored, since PlainText looks at the current text.
    const QString before = PlainText();
    QLabel::setText(text);
    // Reported as a whole replacement at offset 0: "1.5" to "1.7" removes three characters and
    // inserts three.
    QAccessibleTextUpdateEvent changed(this, 0, before, PlainText());
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

void TTextLabel::SetCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

QString TTextLabel::PlainText() const {
    if (textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()))) {
        QTextDocument document;
        document.setHtml(text());
        return document.toPlainText();
    }
    return text();
}

QString TTextLabel::SpokenName() const {
    const QString shown = PlainText();
    if (caption_.isEmpty())
        return shown;
    // toPlainText separates paragraphs with '\n', so this catches markup as well; an empty text
    // would otherwise leave a dangling ": ".
    if (shown.isEmpty() || shown.contains(QChar::ParagraphSeparator) || shown.contains(QLatin1Char('\n')))
        return caption_;
    return caption_ + QStringLiteral(": ") + shown;
}
