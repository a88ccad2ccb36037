#include "MemoScrollBar.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>

#include <optional>

namespace {

// A memo's scroll bar drawn flat: bevelled arrows and handle over a plain trough. The
// default look fills trough and handle with gradients, which the toolkit paints in slices on its
// thread pool; a run repaints the bar with every row, and each row then waits for those threads
// (milliseconds on a busy machine).
class TFlatTroughScrollBarStyle : public QProxyStyle {
public:
    TFlatTroughScrollBarStyle() : QProxyStyle(QStyleFactory::create("Windows")) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_ScrollBarAddPage || element == CE_ScrollBarSubPage) {
            painter->fillRect(option->rect, option->palette.color(QPalette::Midlight));
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// A memo's vertical scroll bar, repainted only where its look changes. Every row a run appends
// changes the bar's range or page step, yet mostly moves its handle by less than a pixel (and not
// at all while the lines fit), and never changes its arrows; each repaint also repaints what lies
// beneath the bar.
class TMemoScrollBar : public QScrollBar {
public:
    TMemoScrollBar() : QScrollBar(Qt::Vertical) {}

protected:
    // Everything of the bar's state its picture depends on, besides size, palette and the pointer,
    // which repaint it on their own.
    struct TLook {
        QRect slider, subPage, addPage;
        bool emptyRange; // the style then draws the bar disabled
        QStyle::State state;
        QStyle::SubControls active;
        bool operator==(const TLook&) const = default;
    };

    TLook Look() const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const auto rect = [&](QStyle::SubControl part) {
            return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
        };
        return {rect(QStyle::SC_ScrollBarSlider),
                rect(QStyle::SC_ScrollBarSubPage),
                rect(QStyle::SC_ScrollBarAddPage),
                option.minimum == option.maximum,
                option.state,
                option.activeSubControls};
    }

    void sliderChange(SliderChange change) override {
        const TLook look = Look();
        if (!painted_) {
            QScrollBar::sliderChange(change);
            return;
        }
        if (look == *painted_)
            return;
        TLook moved = look;
        moved.slider = painted_->slider;
        moved.subPage = painted_->subPage;
        moved.addPage = painted_->addPage;
        if (moved == *painted_) // only the handle moved over the plain trough: where it was and is
            update(QRegion(painted_->slider) + look.slider);
        else
            QScrollBar::sliderChange(change);
    }

    void paintEvent(QPaintEvent* event) override {
        painted_ = Look();
        QScrollBar::paintEvent(event);
    }

private:
    std::optional<TLook> painted_; // as last painted
};

// One for all memos, living as long as the toolkit.
QStyle* FlatTroughScrollBarStyle() {
    static QPointer<QStyle> style;
    if (style == nullptr) {
        style = new TFlatTroughScrollBarStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

} // namespace

QScrollBar* NewMemoScrollBar() {
    auto* bar = new TMemoScrollBar;
    bar->setStyle(FlatTroughScrollBarStyle());
    return bar;
}
