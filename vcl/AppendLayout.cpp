#include "AppendLayout.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// The toolkit lays out again every line a change touches. A line appended at the end starts with
// the separator that ends the line before it, which counts as a change of that line, although its
// text stays as it was: a run would shape every row twice, once as the new row and once as the
// row before the next. Such an append is laid out as the new line alone; both are repainted.
class TAppendLayout : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override {
        if (IsNewLastLine(from, charsRemoved, charsAdded)) {
            QPlainTextDocumentLayout::documentChanged(from + 1, 0, charsAdded - 1);
            // Repainted still, as before: the text cursor may have stood at its end.
            emit updateBlock(document()->findBlock(from));
        } else
            QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    }

private:
    // Whether the change added a separator right after a line's unchanged text and, after it, the
    // whole of a new last line that is not empty.
    bool IsNewLastLine(int from, int charsRemoved, int charsAdded) const {
        const QTextDocument* text = document();
        if (charsRemoved != 0 || charsAdded < 2 || from < 1)
            return false;
        const QTextBlock last = text->lastBlock();
        return last.position() == from + 1 && last.length() == charsAdded &&
               text->characterAt(from) == QChar::ParagraphSeparator;
    }
};

} // namespace

QTextDocument* NewAppendingDocument(QObject* parent) {
    auto* text = new QTextDocument(parent);
    text->setDocumentLayout(new TAppendLayout(text));
    return text;
}
