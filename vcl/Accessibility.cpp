// What assistive technology is told about the library's own widgets: the edit field's text with one
// attribute run over the whole of it (the toolkit's line edit reports runs of no length, from which
// a screen reader builds the value without its last character), the image as a named graphic, and
// a form as a frame.

#include "Private.h"
#include "Widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontInfo>

namespace {

class TAccessibleEdit : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TAccessibleEdit(QWidget* widget) : QAccessibleWidget(widget, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value)
            return Line()->text();
        return QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Line()->isReadOnly();
        state.readOnly = Line()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index != 0 || !Line()->hasSelectedText())
            return;
        *startOffset = Line()->selectionStart();
        *endOffset = *startOffset + Line()->selectionLength();
    }
    int selectionCount() const override { return Line()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int index) override {
        if (index == 0)
            Line()->deselect();
    }
    void setSelection(int index, int startOffset, int endOffset) override {
        if (index == 0)
            Line()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return Line()->cursorPosition(); }
    void setCursorPosition(int position) override { Line()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override {
        return Line()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Line()->text().size()); }

    QRect characterRect(int offset) const override { return Line()->CharacterRect(offset); }
    int offsetAtPoint(const QPoint& point) const override {
        return Line()->cursorPositionAt(Line()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int) override { Line()->setCursorPosition(startIndex); }

    // The whole text is one run: one font and one color.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        const int count = characterCount();
        if (offset < 0 || offset > count) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        *startOffset = 0;
        *endOffset = count;
        const QFontInfo font(Line()->font());
        return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;color:%4;")
            .arg(font.family())
            .arg(font.pointSize())
            .arg(font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"))
            .arg(Line()->palette().color(Line()->foregroundRole()).name());
    }

private:
    TEditWidget* Line() const { return static_cast<TEditWidget*>(widget()); }
};

// A graphic, named by its own name or else by the nearest named control that holds it (the image is
// replaced at every resize; its panel keeps the name).
class TAccessibleImage : public QAccessibleWidget {
public:
    explicit TAccessibleImage(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    QString text(QAccessible::Text type) const override {
        if (type != QAccessible::Name)
            return QAccessibleWidget::text(type);
        for (const QWidget* holder = widget(); holder != nullptr; holder = holder->parentWidget())
            if (!holder->accessibleName().isEmpty())
                return holder->accessibleName();
        return QString();
    }
};

QAccessibleInterface* Factory(const QString& key, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    if (key == QLatin1String("TEditWidget"))
        return new TAccessibleEdit(widget);
    if (key == QLatin1String("TImageWidget"))
        return new TAccessibleImage(widget);
    if (key == QLatin1String("TFormWidget"))
        return new QAccessibleWidget(widget, QAccessible::Window); // a frame
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        InstallMemoTextEvents();
        return true;
    }();
    (void)installed;
}
