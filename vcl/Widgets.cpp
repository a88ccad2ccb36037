/*
 * Holds the toolkit side of forms, panels, images, static texts and radio groups. Forms, panels
 * and images look up their control through ControlOf and do without it when the cast fails; forms
 * pass closing and activation on to it, panels and images paint from its state. Static texts and
 * radio groups know no control and report through signals. Two lists collect work for later:
 * closes held back by a dialog, and images whose bitmap changed. Both hold QPointers, so a widget
 * destroyed meanwhile is skipped, and both are emptied before they are walked, so entries added
 * during the walk wait for the next round.
 */
#include "Widgets.h"

#include "Private.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cstring>
#include <utility>

// --- forms ---------------------------------------------------------------------------------------

namespace {

// Windows whose close request arrived while one of our dialogs was open; they close after it.
std::vector<QPointer<TFormWidget>> deferredCloses;

} // namespace

TFormWidget::TFormWidget() : client_(new QWidget(this)) {
    // The program ends through Application->Terminate() in CloseForm, not because the last window
    // was closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    client_->setObjectName(QStringLiteral("client"));
}

// Asks isHidden(), not isVisible(): in a window not yet shown no child is visible, and the bar's
// height would be missing from the layout.
int TFormWidget::MenuBarHeight() const {
    return menuBar_ != nullptr && !menuBar_->isHidden() ? menuBar_->sizeHint().height() : 0;
}

void TFormWidget::SetMenuBar(QMenuBar* bar) {
    // Taken before the bar changes, so that the client area, not the window, can be given its old
    // size again.
    const QSize client = client_->size();
    // Replacing the bar deletes the old one; passing the current bar again must not delete it.
    if (menuBar_ != nullptr && menuBar_ != bar)
        delete menuBar_.data();
    menuBar_ = bar;
    if (bar != nullptr) {
        bar->setNativeMenuBar(false); // always in the window, whatever the desktop's global menu
        bar->setParent(this);
    }
    ResizeClient(client.width(), client.height());
    if (bar != nullptr)
        bar->setVisible(true);
}

// The size is that of the client area: with a bar 20 high, 400 by 300 makes a window of 400 by
// 320. PlaceClient is called directly because an unchanged size sends no resize event and a hidden
// window gets its event only when shown.
void TFormWidget::ResizeClient(int width, int height) {
    resize(width, height + MenuBarHeight());
    PlaceClient();
}

void TFormWidget::PlaceClient() {
    const int bar = MenuBarHeight();
    if (menuBar_ != nullptr)
        menuBar_->setGeometry(0, 0, width(), bar);
    // A window lower than its bar gives a client height of 0: height 15 and bar 20 would otherwise
    // make -5.
    client_->setGeometry(0, bar, width(), std::max(height() - bar, 0));
}

void TFormWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceClient();
}

// QueryClose may veto, and then nothing changes. Closing only hides the form, so it can be shown
// again; closing the main form also ends the application.
bool TFormWidget::CloseForm(TForm& form) {
    if (!form.QueryClose())
        return false;
    form.SetVisible(false);
    if (Application->MainForm() == &form)
        Application->Terminate();
    return true;
}

// Repeated requests for one window while the dialog is open are kept as a single one, so
// QueryClose is not asked once for each.
void TFormWidget::DeferClose(TFormWidget* widget) {
    if (std::find(deferredCloses.begin(), deferredCloses.end(), widget) == deferredCloses.end())
        deferredCloses.emplace_back(widget);
}

void TFormWidget::RunDeferredCloses() {
    // Queued, so the close is handled by the message loop or the next ProcessMessages, as the
    // request itself would have been.
    for (const QPointer<TFormWidget>& widget : std::exchange(deferredCloses, {})) {
        if (widget == nullptr)
            continue;
        // The widget is also the call's context: if it is destroyed before the queue is handled,
        // the toolkit drops the call.
        QMetaObject::invokeMethod(
            widget.data(),
            [widget] {
                if (auto* form = dynamic_cast<TForm*>(ControlOf(widget.data())))
                    CloseForm(*form);
            },
            Qt::QueuedConnection);
    }
}

bool TFormWidget::event(QEvent* event) {
    // The toolkit handles the event first, so the window's activation is complete when the form's
    // Activate() runs.
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate) {
        if (auto* form = dynamic_cast<TForm*>(ControlOf(this)))
            form->Activate();
    }
    return result;
}

void TFormWidget::closeEvent(QCloseEvent* event) {
    auto* form = dynamic_cast<TForm*>(ControlOf(this));
    if (form == nullptr) {
        event->accept();
        return;
    }
    // Close events arrive accepted. Refusing first keeps the window open on both other ways out,
    // the deferred request and the veto.
    event->ignore();
    if (DialogOpen()) {
        DeferClose(this); // a close request waits for the open dialog
        return;
    }
    if (CloseForm(*form))
        event->accept();
}

// --- panels --------------------------------------------------------------------------------------

namespace {

const QColor Highlight(255, 255, 255);
const QColor Shadow(160, 160, 160);

// The 3-D frame, one pixel wide: light on the top and left edges, shadow on the right and
// bottom edges (the shadow owns the top-right and bottom-left corners).
void DrawBevel(QPainter& painter, const QRect& rect, TBevelCut cut) {
    // Bevels are nested by shrinking the rectangle, so a very small panel can leave nothing to
    // draw on.
    if (cut == bvNone || rect.width() <= 0 || rect.height() <= 0)
        return;
    const QColor& topLeft = cut == bvRaised ? Highlight : Shadow;
    const QColor& bottomRight = cut == bvRaised ? Shadow : Highlight;
    // right() and bottom() are the last pixels inside. For a 10 by 10 rectangle at 0, r and b are
    // 9: the light lines cover 0 to 8 and the dark ones 0 to 9, which gives the dark ones the two
    // shared corners.
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    painter.fillRect(QRect(l, t, r - l, 1), topLeft);
    painter.fillRect(QRect(l, t, 1, b - t), topLeft);
    painter.fillRect(QRect(r, t, 1, b - t + 1), bottomRight);
    painter.fillRect(QRect(l, b, r - l + 1, 1), bottomRight);
}

} // namespace

TPanelWidget::TPanelWidget() {
    // The toolkit fills the background before paintEvent, which therefore draws only the frame and
    // the caption.
    setAutoFillBackground(true);
}

void TPanelWidget::paintEvent(QPaintEvent*) {
    auto* panel = dynamic_cast<TPanel*>(ControlOf(this));
    if (panel == nullptr)
        return;
    QPainter painter(this);
    // What is still free inside the frames drawn so far. A 100 by 40 panel with a border and an
    // outer bevel draws the bevel in 98 by 38 at (1, 1) and the inner one in 96 by 36 at (2, 2).
    QRect rect = this->rect();
    if (panel->BorderStyle() == bsSingle) {
        painter.setPen(Qt::black);
        // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's size, so
        // the size is reduced to keep the right and bottom lines inside the widget.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        rect.adjust(1, 1, -1, -1);
    }
    DrawBevel(painter, rect, panel->BevelOuter());
    if (panel->BevelOuter() != bvNone)
        rect.adjust(1, 1, -1, -1);
    DrawBevel(painter, rect, panel->BevelInner());
    if (!panel->Caption().empty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect, Qt::AlignCenter, QString::fromStdString(panel->Caption()));
    }
}

void TPanelWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit Resized();
}

// --- images --------------------------------------------------------------------------------------

namespace {

// The images with changes not yet handed to the toolkit.
std::vector<QPointer<TImageWidget>> changedImages;

} // namespace

TImageWidget::TImageWidget() = default;

void TImageWidget::ChangesPending() {
    // Every message handling, a modal one's included, starts with one of these two signals.
    [[maybe_unused]] static const bool hooked = [] {
        // The first call must come when the application's event dispatcher exists, as the hooks
        // are set only once.
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, &SubmitChanges);
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &SubmitChanges);
        return true;
    }();
    changedImages.emplace_back(this);
}

void TImageWidget::SubmitChanges() {
    for (const QPointer<TImageWidget>& image : std::exchange(changedImages, {})) {
        if (image == nullptr)
            continue;
        auto* control = dynamic_cast<TImage*>(ControlOf(image));
        if (control == nullptr || !control->HasBitmap())
            continue;
        // Right and Bottom lie just past the changed area, so the differences are its size: Left
        // 10 and Right 30 mean 20 columns.
        const TRect changes = control->Bitmap().TakeChanges();
        // The bitmap may have a new size, so the opaque flag has to be right before the repaint is
        // requested.
        image->FollowBitmapCover();
        image->update(changes.Left, changes.Top, changes.Right - changes.Left, changes.Bottom - changes.Top);
    }
}

// The opaque flag promises that paintEvent fills the whole widget, and the toolkit then skips the
// background. That holds only if the bitmap covers both directions: for a widget of 200 by 100, a
// bitmap of 200 by 99 would leave one row unpainted.
void TImageWidget::FollowBitmapCover() {
    auto* image = dynamic_cast<TImage*>(ControlOf(this));
    const bool covers = image != nullptr && image->HasBitmap() && image->Bitmap().Width() >= width() &&
                        image->Bitmap().Height() >= height();
    if (testAttribute(Qt::WA_OpaquePaintEvent) != covers)
        setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

void TImageWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A larger widget may no longer be covered by the same bitmap.
    FollowBitmapCover();
}

void TImageWidget::paintEvent(QPaintEvent* event) {
    auto* image = dynamic_cast<TImage*>(ControlOf(this));
    if (image == nullptr || !image->HasBitmap())
        return;
    const TBitmap& bitmap = image->Bitmap();
    // The bitmap's own rows, shown without a copy.
    const QImage pixels(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                        bitmap.Width() * 4, QImage::Format_RGB32);
    const QRect area = event->rect() & pixels.rect();
    // The bitmap is shown unscaled from the top left corner, so parts of the widget beyond it are
    // left alone. The direct copy is tried first; the painter does the work when the copy
    // declines.
    if (area.isEmpty() || CopyIntoBackingStore(pixels, event->region()))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(area.topLeft(), pixels, area);
}

// Writes the pixels straight into the image the window is painted on. False means that nothing was
// written and the caller has to paint.
bool TImageWidget::CopyIntoBackingStore(const QImage& pixels, const QRegion& region) {
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    // The type test is what permits the cast below. A shared painter may carry settings of its own
    // that a plain memory copy would ignore.
    if (device == nullptr || device->devType() != QInternal::Image || sharedPainter() != nullptr)
        return false;
    auto& target = *static_cast<QImage*>(device);
    const QImage::Format format = target.format();
    // These formats keep a pixel in one 32-bit word with the colours in the same places, so rows
    // can be copied as bytes. Other formats and scaled displays need the painter's conversion.
    const bool sameWords = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                           format == QImage::Format_ARGB32_Premultiplied;
    if (!sameWords || target.devicePixelRatio() != 1.0)
        return false;
    // The painter's system clip would be this region too; a widget point p lies at p - offset.
    uchar* const to = target.bits();
    const qsizetype toStride = target.bytesPerLine();
    const uchar* const from = pixels.constBits();
    const qsizetype fromStride = pixels.bytesPerLine();
    for (const QRect& rect : region) {
        // Clipped in widget coordinates to the bitmap and to the target, so neither the reads nor
        // the writes leave their image. With an offset of (50, 20), widget point (60, 25) is
        // target pixel (10, 5).
        const QRect source = rect & pixels.rect() & target.rect().translated(offset);
        if (source.isEmpty())
            continue;
        const auto rowBytes = static_cast<std::size_t>(source.width()) * 4;
        // For a bitmap 100 wide the stride is 400 bytes, so point (10, 2) starts at 2 * 400 + 10 *
        // 4 = 840.
        const uchar* row = from + source.y() * fromStride + source.x() * 4;
        uchar* into = to + (source.y() - offset.y()) * toStride + (source.x() - offset.x()) * 4;
        // Copied row by row, because the two images may have different strides and the rectangle
        // may be narrower than both.
        for (int rows = source.height(); rows > 0; --rows, row += fromStride, into += toStride)
            std::memcpy(into, row, rowBytes);
    }
    return true;
}

// --- static texts --------------------------------------------------------------------------------

TStaticTextWidget::TStaticTextWidget() {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TStaticTextWidget::SetAlignBottom(bool on) {
    alignBottom_ = on;
    FollowParent();
}

void TStaticTextWidget::FollowParent() {
    // The event filter moves along with the parent: left on the old one, it would miss the new
    // parent's resizes.
    if (watched_ != parentWidget()) {
        if (watched_ != nullptr)
            watched_->removeEventFilter(this);
        watched_ = parentWidget();
        if (watched_ != nullptr)
            watched_->installEventFilter(this);
    }
    // Keeps its own height and takes the parent's width: in a parent of 300 by 200, a text 17 high
    // goes to y = 183.
    if (alignBottom_ && watched_ != nullptr)
        setGeometry(0, watched_->height() - height(), watched_->width(), height());
}

bool TStaticTextWidget::event(QEvent* event) {
    const bool result = QLabel::event(event);
    // Makes the alignment work when it was set before the widget got its parent.
    if (event->type() == QEvent::ParentChange)
        FollowParent();
    return result;
}

bool TStaticTextWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watched_ && event->type() == QEvent::Resize)
        FollowParent();
    // The parent still has to handle its own events, so nothing is held back.
    return false;
}

void TStaticTextWidget::mousePressEvent(QMouseEvent* event) {
    // A press of another button clears the flag, so a left release after it is not a click.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void TStaticTextWidget::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press and a left release inside the widget; dragging out before the
    // release cancels it.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos());
    pressed_ = false;
    event->accept();
    if (click)
        emit Clicked();
}

// --- radio groups --------------------------------------------------------------------------------

TRadioGroupWidget::TRadioGroupWidget() {
    group_.setExclusive(true);
    connect(&group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Moving the choice from item 0 to item 2 toggles both buttons. Only the one now checked
        // is reported, so Selected(2) is emitted once.
        if (!checked)
            return;
        ApplyItemFocusPolicy();
        emit Selected(id);
    });
}

void TRadioGroupWidget::SetItems(const std::vector<QString>& items) {
    // A deleted button leaves its group by itself, so only the list needs clearing.
    for (QRadioButton* button : buttons_)
        delete button;
    buttons_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* button = new TRadioItemWidget(items[i], this);
        // The id is the position in buttons_, which makes it the index that Selected reports and
        // Check() accepts.
        group_.addButton(button, static_cast<int>(i));
        buttons_.push_back(button);
    }
    Arrange();
    // Children added to a window already on screen stay hidden until shown.
    for (QRadioButton* button : buttons_)
        button->show();
}

void TRadioGroupWidget::Check(int index) {
    if (index >= 0 && index < static_cast<int>(buttons_.size())) {
        buttons_[static_cast<std::size_t>(index)]->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // an index out of range, such as -1, clears the choice.
    group_.setExclusive(false);
    for (QRadioButton* button : buttons_)
        button->setChecked(false);
    group_.setExclusive(true);
    // The toggle handler ignores unchecking, so the focus policy is updated here; Selected is not
    // emitted.
    ApplyItemFocusPolicy();
}

// The radio group's layout: one column, the buttons share the height below the caption's line.
void TRadioGroupWidget::Arrange() {
    const int count = static_cast<int>(buttons_.size());
    // Also keeps the division below from dividing by zero.
    if (count == 0)
        return;
    const int textHeight = QFontMetrics(font()).height();
    const int buttonWidth = width() - 10;
    const int room = height() - textHeight - 5;
    const int buttonHeight = room / count;
    // Half of the rows left over go above the first button. With height 107, text height 13 and
    // three items, room is 89, a button is 29 high, 2 rows remain and the margin is 13 + 1 + 1 =
    // 15, so the buttons start at 15, 44 and 73.
    const int topMargin = textHeight + 1 + (room % count) / 2;
    for (int i = 0; i < count; ++i)
        buttons_[static_cast<std::size_t>(i)]->setGeometry(8, i * buttonHeight + topMargin, buttonWidth,
                                                           buttonHeight);
}

// The group box: an etched frame whose top edge runs through the middle of the caption.
void TRadioGroupWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // One column and one row are kept free at the right and bottom for the light outline, which is
    // drawn one pixel further right and down than the dark one; together they look etched.
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
    painter.setPen(Shadow);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(Highlight);
    painter.drawRect(frame.adjusted(1, 1, 0, 0));
    if (title().isEmpty())
        return;
    const QRect caption(8, 0, metrics.horizontalAdvance(title()) + 2, metrics.height());
    // Covers the piece of the frame behind the caption, so it must follow the frame and precede
    // the text.
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter, title());
}

void TRadioGroupWidget::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    Arrange();
}

void TRadioGroupWidget::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    // The caption's line height comes from the font, so the buttons have to move with it.
    if (event->type() == QEvent::FontChange)
        Arrange();
}
