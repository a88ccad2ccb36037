#include "vcl/Forms.h"

#include "BusDuringSleep.h"
#include "CloseRequests.h"
#include "EventRules.h"
#include "Private.h"
#include "Widgets.h"
#include "X11Close.h"
#include "vcl/Dispatch.h"
#include "vcl/Services.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

// Lives as long as the process: the toolkit is never torn down under running code.
TApplication* Application = new TApplication;

namespace {

void CentreOnScreen(QWidget& window) {
    QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window.frameGeometry().size();
    // A window taller than the screen keeps its title bar on it, so it can still be moved.
    const int top = std::max(area.y(), area.y() + (area.height() - size.height()) / 2);
    window.move(area.x() + (area.width() - size.width()) / 2, top);
}

} // namespace

// --- form ----------------------------------------------------------------------------------------

TForm::TForm(TComponent* owner) : TWinControl(owner, new TFormWidget) {
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
}

TForm::~TForm() {
    if (Application->mainForm_ == this)
        Application->mainForm_ = nullptr;
}

std::string TForm::Caption() const {
    return Widget() != nullptr ? Widget()->windowTitle().toStdString() : "";
}

void TForm::SetCaption(const std::string& caption) {
    if (Widget() != nullptr)
        Widget()->setWindowTitle(QString::fromStdString(caption));
}

namespace {

TFormWidget* FormWidget(const TForm& form) {
    return qobject_cast<TFormWidget*>(form.Widget());
}

} // namespace

Integer TForm::ClientWidth() const {
    TFormWidget* widget = FormWidget(*this);
    return widget != nullptr ? widget->Client()->width() : 0;
}
Integer TForm::ClientHeight() const {
    TFormWidget* widget = FormWidget(*this);
    return widget != nullptr ? widget->Client()->height() : 0;
}

void TForm::SetClientWidth(Integer width) {
    if (TFormWidget* widget = FormWidget(*this))
        widget->ResizeClient(width, widget->Client()->height());
}

void TForm::SetClientHeight(Integer height) {
    if (TFormWidget* widget = FormWidget(*this))
        widget->ResizeClient(widget->Client()->width(), height);
}

void TForm::SetMenuBar(QMenuBar* bar) {
    if (TFormWidget* widget = FormWidget(*this))
        widget->SetMenuBar(bar);
}

QMenuBar* TForm::MenuBar() const {
    TFormWidget* widget = FormWidget(*this);
    return widget != nullptr ? widget->MenuBar() : nullptr;
}

QWidget* TForm::ClientWidget() const {
    TFormWidget* widget = FormWidget(*this);
    return widget != nullptr ? widget->Client() : nullptr;
}

void TForm::Show() {
    QWidget* widget = Widget();
    if (widget == nullptr)
        return;
    const bool wasVisible = widget->isVisible();
    const bool centre = position_ == poScreenCenter && !wasVisible;
    if (centre)
        CentreOnScreen(*widget);
    widget->show();
    if (centre && widget->frameGeometry().size() != widget->size())
        CentreOnScreen(*widget); // now with the frame that the window system added
    if (wasVisible && QGuiApplication::platformName() != QLatin1String("offscreen"))
        widget->raise(); // a new window comes up on top anyway; offscreen windows have no order
    // Without a window manager (a bare X server) a new window is activated only when it asks.
    widget->activateWindow();
}

void TForm::Close() {
    TFormWidget::CloseForm(*this);
}

void TForm::DoCreate() {
    Dispatch([this] {
        const TNotifyEvent handler = OnCreate;
        if (handler)
            handler(this);
    });
}

void TForm::Activate() {
    if (activated_)
        return; // once: the program's own message boxes and other programs do not raise it again
    activated_ = true;
    Dispatch([this] {
        const TNotifyEvent handler = OnActivate;
        if (handler)
            handler(this);
    });
}

bool TForm::QueryClose() {
    bool canClose = true;
    bool completed = false;
    Dispatch([this, &canClose, &completed] {
        const TCloseQueryEvent handler = OnCloseQuery;
        if (handler)
            handler(this, canClose);
        completed = true;
    });
    return completed && canClose;
}

// --- application ---------------------------------------------------------------------------------

namespace {

// The executable's own file name: /proc/self/exe names the real file, not a link to it.
std::string ExecutableName() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.filename().string();
}

std::string ExecutablePath() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("Wobblix2") : path.string();
}

} // namespace

std::string ApplicationTitle(const std::string& fileName) {
    std::string title = fileName.substr(0, fileName.find('.'));
    for (std::size_t i = 1; i < title.size(); ++i)
        title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
    return title;
}

TApplication::TApplication() : TComponent(nullptr), title_(ApplicationTitle(ExecutableName())) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
    if (QCoreApplication::instance() != nullptr)
        return;
    // Only the program's name: no option of the user's command line reaches the toolkit.
    static std::string program = ExecutablePath();
    static char* argv[] = {program.data(), nullptr};
    static int argc = 1;
    auto* application = new TVclApplication(argc, argv);
    application->setQuitOnLastWindowClosed(false); // the main form's close ends the loop
    QApplication::setFont(ToQFont(TFont{}));
    InstallAccessibility();
    InstallCloseRequestHandler();
#ifdef WOBBLIX_X11_CLOSE
    InstallX11CloseFilter();
#endif
}

void TApplication::AddForm(TForm* form) {
    if (mainForm_ == nullptr)
        mainForm_ = form;
}

void TApplication::Run() {
    if (mainForm_ == nullptr || terminated_)
        return;
    mainForm_->Show();
    if (!terminated_)
        QApplication::exec();
}

void TApplication::ProcessMessages() {
    RunDeferredHandlers(); // what arrived over the accessibility bus during a sleep comes first
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::WaitForMessage() {
    RunDeferredHandlers();
    if (!terminated_)
        Services().WaitForMessage();
}

void TApplication::HandleException(const std::exception& error) {
    auto* exception = dynamic_cast<const Exception*>(&error);
    std::string message = exception != nullptr ? exception->Message() : std::string(error.what());
    if (message.empty() || message.back() != '.')
        message += '.';
    try {
        ShowCountedDialog(TDialog{title_, message, TDialogIcon::Error, {"OK"}});
    } catch (...) {
        // The error report itself failed; nothing may reach the toolkit.
    }
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::exit(0); // the loop ends once control returns to it
    // Wakes an event loop that would otherwise sleep until some other event arrives.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
}

void TApplication::Reset() {
    if (terminated_ && QCoreApplication::instance() != nullptr) {
        // A quit asked for outside the message loop stays with the toolkit, and every modal loop
        // after it would return at once; only the application's loop clears it, on its way out.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        QApplication::exec();
    }
    while (ComponentCount() > 0)
        delete Components(ComponentCount() - 1);
    mainForm_ = nullptr;
    terminated_ = false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (auto* application = qobject_cast<TVclApplication*>(QCoreApplication::instance()))
        application->ResetRules();
}
