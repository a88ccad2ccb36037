#include "MemoScrollBar.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>

#include <optional>

namespace {

// The bar being painted and the region its paint event asks for, while it paints.
struct TBarPaint {
    const QWidget* Bar = nullptr;
    QRegion Region;
};
TBarPaint barPaint;

// Whether the painter puts a rectangle's pixels where its coordinates say, one to one.
bool PaintsPixelForPixel(const QPainter* painter) {
    return painter->deviceTransform().type() <= QTransform::TxTranslate &&
           !painter->testRenderHint(QPainter::Antialiasing) && painter->device() != nullptr &&
           painter->device()->devicePixelRatio() == 1.0;
}

// Whether the handle's bevel below draws what the classic look draws; its lines of a pixel or two,
// at the smallest sizes, follow rules of their own.
bool DrawsHandleBevel(const QRect& rect) {
    return rect.width() >= 3 && rect.height() >= 3;
}

// The handle's raised bevel as the classic look draws it, light and shadow outside, button colour
// and dark inside, filled with the button colour: the same pixels as its lines, laid as strips of
// one pixel, which the painter fills in a fraction of the time it takes to trace lines.
void DrawHandleBevel(QPainter* painter, const QRect& rect, const QPalette& palette) {
    const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const auto strip = [painter](int left, int top, int right, int bottom, const QColor& color) {
        painter->fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), color);
    };
    const QColor outerLight = palette.button().color();
    // Each corner once, as a line through it paints it once (it shows with translucent colours).
    strip(x, y, x, y + h - 2, outerLight);
    strip(x + 1, y, x + w - 2, y, outerLight);
    const QColor outerShadow = palette.shadow().color();
    strip(x, y + h - 1, x + w - 1, y + h - 1, outerShadow);
    strip(x + w - 1, y, x + w - 1, y + h - 2, outerShadow);
    if (w <= 4 || h <= 4)
        return;
    const QColor innerLight = palette.light().color();
    strip(x + 1, y + 1, x + 1, y + h - 3, innerLight);
    strip(x + 2, y + 1, x + w - 3, y + 1, innerLight);
    const QColor innerShadow = palette.dark().color();
    strip(x + 1, y + h - 2, x + w - 2, y + h - 2, innerShadow);
    strip(x + w - 2, y + 1, x + w - 2, y + h - 3, innerShadow);
    painter->fillRect(QRect(x + 2, y + 2, w - 4, h - 4), palette.brush(QPalette::Button));
}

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
        // The handle is repainted with nearly every row of a run.
        if (element == CE_ScrollBarSlider && (option->state & State_Enabled) &&
            DrawsHandleBevel(option->rect) && PaintsPixelForPixel(painter)) {
            DrawHandleBevel(painter, option->rect, option->palette);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // Draws only the parts the paint needs: each part draws inside its own rectangle, and a run's
    // row repaints no more than the handle's old and new place, where the arrows' bevels, drawn
    // and clipped away, would cost more than the handle itself.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || bar == nullptr || widget == nullptr || widget != barPaint.Bar) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionSlider needed = *bar;
        for (const SubControl part :
             {SC_ScrollBarAddLine, SC_ScrollBarSubLine, SC_ScrollBarAddPage, SC_ScrollBarSubPage,
              SC_ScrollBarFirst, SC_ScrollBarLast, SC_ScrollBarSlider}) {
            if (!barPaint.Region.intersects(subControlRect(control, bar, part, widget)))
                needed.subControls &= ~part;
        }
        QProxyStyle::drawComplexControl(control, &needed, painter, widget);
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
    // Everything of the bar's state its picture depends on, besides palette and the pointer, which
    // repaint it on their own. The trough's two parts lie between the arrows and the handle, so
    // the handle's place and the bar's own rectangle give them.
    struct TLook {
        QRect slider, bar;
        bool emptyRange; // the style then draws the bar disabled
        QStyle::State state;
        QStyle::SubControls active;
        bool operator==(const TLook&) const = default;
    };

    TLook Look() const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
                option.rect, option.minimum == option.maximum, option.state, option.activeSubControls};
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
        if (moved == *painted_) { // only the handle moved over the plain trough: where it was and is
            update(painted_->slider);
            update(look.slider);
        } else
            QScrollBar::sliderChange(change);
    }

    void paintEvent(QPaintEvent* event) override {
        painted_ = Look();
        barPaint = {this, event->region()};
        QScrollBar::paintEvent(event);
        barPaint = {};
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
