#include "AppendLayout.h"

#include "BlockRectKeeper.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// The toolkit lays out again every line a change touches. A line appended at the end starts with
// the separator that ends the line before it, which counts as a change of that line, although its
// text stays as it was: a run would shape every row twice, once as the new row and once as the
// row before the next. Such an append is laid out as the new line alone; both are repainted.
// The lines' bounding rectangles are kept from one question to the next while nothing changes.
class TAppendLayout : public QPlainTextDocumentLayout {
public:
    explicit TAppendLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {
        // Sent when every line is laid out anew (a new width) or repainted whole.
        connect(this, &QAbstractTextDocumentLayout::update, this, [this] { rects_.Forget(); });
    }

    QRectF blockBoundingRect(const QTextBlock& block) const override {
        if (!keeping_)
            return QPlainTextDocumentLayout::blockBoundingRect(block);
        if (const QRectF* kept = rects_.Find(block))
            return *kept;
        const QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
        if (block.isValid())
            rects_.Keep(block, rect);
        return rect;
    }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override {
        if (IsNewLastLine(from, charsRemoved, charsAdded)) {
            // Only the new line and the one before it, which loses the document's bottom margin,
            // change their rectangles. The toolkit clears the new line's layout and, as the last
            // thing it does, asks for its repaint: the rectangles it asks for then hold.
            const QTextBlock before = document()->findBlock(from);
            rects_.Forget(before);
            rects_.Forget(before.next());
            QPlainTextDocumentLayout::documentChanged(from + 1, 0, charsAdded - 1);
            // Repainted still, as before: the text cursor may have stood at its end.
            emit updateBlock(before);
            return;
        }
        // The toolkit compares a line's rectangle before and after laying it out again.
        keeping_ = false;
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
        keeping_ = true;
        rects_.Forget();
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

    mutable TBlockRectKeeper rects_;
    bool keeping_ = true;
};

} // namespace

QTextDocument* NewAppendingDocument(QObject* parent) {
    auto* text = new QTextDocument(parent);
    text->setDocumentLayout(new TAppendLayout(text));
    return text;
}
