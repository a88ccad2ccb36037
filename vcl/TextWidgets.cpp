// What edit fields and memos share beyond the toolkit's defaults: no drops, and the memo's tab stops.

#include "Widgets.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPlainTextEdit>

namespace {

class TDropRefusal : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            event->ignore();
            return true;
        default:
            return false;
        }
    }
};

// Follows the memo's font: the stops are measured in it.
class TTabStops : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FontChange)
            Apply(static_cast<QPlainTextEdit*>(watched));
        return false;
    }
    static void Apply(QPlainTextEdit* text) {
        text->setTabStopDistance(8 * QFontMetrics(text->font()).averageCharWidth());
    }
};

} // namespace

void RefuseDrops(QWidget* widget) {
    static auto* const refusal = new TDropRefusal; // one for all, as long as the process
    widget->setAcceptDrops(false);
    widget->installEventFilter(refusal);
}

void KeepTabStops(QPlainTextEdit* text) {
    text->installEventFilter(new TTabStops(text));
    TTabStops::Apply(text);
}
