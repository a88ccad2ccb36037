#include "lab/LabWindow.h"

#include "lab/FocusMarks.h"
#include "lab/PausedState.h"
#include "lab/WindowPlacement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QMargins>
#include <QScreen>
#include <QShortcut>

namespace {

// A lab window is a frame of its own to assistive technology, as the main window is, not a
// filler inside some other window, and it is named by its title, paused mark included; what the
// window holds is its description.
class TLabFrame : public QAccessibleWidget {
public:
    explicit TLabFrame(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return widget()->windowTitle();
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* LabWindowAccessible(const QString&, QObject* object) {
    auto* window = qobject_cast<TLabWindow*>(object);
    return window != nullptr ? new TLabFrame(window) : nullptr;
}

} // namespace

TLabWindow::TLabWindow(const QString& title) : title_(title) {
    static const bool installed = (QAccessible::installFactory(LabWindowAccessible), true);
    (void)installed;
    setWindowTitle(title_);
    auto* close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void TLabWindow::Attach(const TPausedState& paused, const QList<QAction*>& commands) {
    paused_ = &paused;
    addActions(commands);
    connect(&paused, &TPausedState::Changed, this, [this](bool) {
        UpdateTitle();
        ShowPaused(Paused());
    });
    UpdateTitle();
    ShowPaused(Paused());
}

bool TLabWindow::Paused() const {
    return paused_ != nullptr && paused_->Paused();
}

void TLabWindow::ShowPaused(bool) {}

void TLabWindow::UpdateTitle() {
    setWindowTitle(Paused() ? title_ + QStringLiteral(" - Paused") : title_);
}

void TLabWindow::showEvent(QShowEvent* event) {
    ShowFocusClearly(*this);
    QWidget::showEvent(event);
    emit Shown(true);
}

void TLabWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit Shown(false);
}

void TLabWindow::OpenBeside(const QWidget& main) {
    main_ = &main;
}

void TLabWindow::setVisible(bool visible) {
    if (visible && !placed_ && main_ != nullptr)
        Place();
    QWidget::setVisible(visible);
}

void TLabWindow::Place() {
    placed_ = true;
    const QScreen* screen = main_->screen();
    if (screen == nullptr)
        return;
    // This window's frame is not known before it is shown: the window manager decorates it as it
    // decorates the main window.
    const QRect mainFrame = main_->frameGeometry();
    const QRect mainClient = main_->geometry();
    const QMargins frame(mainClient.left() - mainFrame.left(), mainClient.top() - mainFrame.top(),
                         mainFrame.right() - mainClient.right(), mainFrame.bottom() - mainClient.bottom());
    const QSize border(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize least = minimumSizeHint().expandedTo(minimumSize());
    const QRect placed = PlaceBeside(screen->availableGeometry(), mainFrame, size() + border, least + border);
    setGeometry(placed - frame);
}
