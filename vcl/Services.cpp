/*
 * Carries the program's dialogs, sleeps, clock, beep and document opening to one service object,
 * either the installed one or the built-in Qt one. The free functions look that object up at each
 * call, so a replacement takes effect at once. Those that open something modal also hold a depth
 * count while they wait; when the outermost holder ends, the form closes put off meanwhile are
 * run. The counters are plain file-level variables without locking, so all of this belongs on the
 * GUI thread.
 */
#include "vcl/Services.h"

#include "BusDuringSleep.h"
#include "Private.h"
#include "Widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <climits>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QMessageBox::Icon ToQIcon(TDialogIcon icon) {
    switch (icon) {
    case TDialogIcon::Information:
        return QMessageBox::Information;
    case TDialogIcon::Warning:
        return QMessageBox::Warning;
    case TDialogIcon::Error:
        return QMessageBox::Critical;
    case TDialogIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// What a screen reader says for the box's icon.
QString IconName(TDialogIcon icon) {
    switch (icon) {
    case TDialogIcon::Information:
        return QStringLiteral("Information");
    case TDialogIcon::Warning:
        return QStringLiteral("Warning");
    case TDialogIcon::Error:
        return QStringLiteral("Error");
    case TDialogIcon::None:
        break;
    }
    return QString();
}

// The desktop's own: modal message boxes, the thread's sleep, the system beep and the desktop's
// default handler for addresses.
class TRealServices : public TServices {
public:
    int ShowDialog(const TDialog& dialog) override {
        QMessageBox box(ToQIcon(dialog.Icon), QString::fromStdString(dialog.Caption),
                        QString::fromStdString(dialog.Text), QMessageBox::NoButton,
                        QApplication::activeWindow());
        // Qt would otherwise guess the format, and a text that looks like markup would be shown as
        // rich text.
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::ApplicationModal);
        // A fixed-size dialog with a close button only, like every message box of the program.
        box.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        // The label is found by the name Qt gives it internally, so the box has to work without it
        // too.
        if (auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
            icon->setAccessibleName(IconName(dialog.Icon));
        std::vector<QAbstractButton*> buttons;
        for (const std::string& text : dialog.Buttons)
            buttons.push_back(box.addButton(QString::fromStdString(text), buttons.empty()
                                                                              ? QMessageBox::AcceptRole
                                                                              : QMessageBox::RejectRole));
        // With "Yes" and "No", Return gives 0, while Escape or the title bar's close button gives
        // 1: the last button stands for backing out. A single button serves as both.
        if (!buttons.empty()) {
            box.setDefaultButton(static_cast<QPushButton*>(buttons.front()));
            box.setEscapeButton(buttons.back());
        }
        box.exec();
        const auto clicked = std::find(buttons.begin(), buttons.end(), box.clickedButton());
        // The index follows the caller's order, whatever order the box lays its buttons out in. A
        // click on none of them counts as the last button; with an empty list, where Qt adds a
        // button of its own, the result is -1.
        return clicked == buttons.end() ? static_cast<int>(buttons.size()) - 1
                                        : static_cast<int>(clicked - buttons.begin());
    }

    // The window handles no messages meanwhile; only the accessibility bus is answered.
    void Sleep(unsigned milliseconds) override { SleepAnsweringBus(1000LL * milliseconds); }

    void SleepMicroseconds(long long microseconds) override { SleepAnsweringBus(microseconds); }

    // Milliseconds is inherited and reads the same steady clock, so the two agree: 1234 there is
    // 1234567 here, less the digits cut off.
    long long Microseconds() override {
        using namespace std::chrono;
        return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    }

    void Beep() override { QApplication::beep(); }

    bool OpenDocument(const std::string& verb, const std::string& document) override {
        if (verb != "open")
            return false;
        // Completes an address typed without a scheme; what cannot be made into a valid one never
        // reaches the desktop.
        const QUrl url = QUrl::fromUserInput(QString::fromStdString(document));
        return url.isValid() && QDesktopServices::openUrl(url);
    }
};

TRealServices realServices;
TServices* installed = nullptr;
unsigned dialogsShown = 0;
unsigned dialogsClosed = 0;
// How many dialogs and TCloseWait spans are open at the moment, nested ones included.
int dialogDepth = 0;

} // namespace

void TServices::WaitForMessage() {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

namespace {

// The ending a name typed without one gets from the chosen filter: its first pattern's ("csv" for
// "CSV files (*.csv)"), none for "All files (*)".
QString SuffixOf(const QString& filter) {
    // "Pictures (*.png *.jpg)" gives "png". "*.*" gives nothing, as the character after the dot
    // may not be a star.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;()*]+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

std::string TServices::ChooseSaveFile(const TSaveRequest& request) {
    // The suggested name is where the dialog starts, folder and file, as in the toolkit's own.
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.Caption),
                       QString::fromStdString(request.SuggestedName), QString::fromStdString(request.Filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the ending before it asks whether to replace a file, so the question is
    // about the file that is written.
    dialog.setDefaultSuffix(SuffixOf(dialog.selectedNameFilter()));
    // The ending has to follow the filter while the dialog is open; choosing "All files (*)"
    // clears it again.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(SuffixOf(filter)); });
    if (dialog.exec() != QDialog::Accepted)
        return std::string();
    return dialog.selectedFiles().value(0).toStdString();
}

std::string TServices::ChooseOpenFile(const TOpenRequest& request) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString::fromStdString(request.Caption),
                                        QString(), QString::fromStdString(request.Filter))
        .toStdString();
}

long long TServices::WriteFile(int descriptor, const void* data, std::size_t size) {
    // A short count is passed on as it is, so the caller has to write the remainder itself.
    return ::write(descriptor, data, size);
}

int TServices::SyncFile(int descriptor) {
    return ::fsync(descriptor);
}

int TServices::LinkStatus(const std::string& path, struct stat& status) {
    // Unlike stat, lstat describes a symbolic link itself and not the file it leads to.
    return ::lstat(path.c_str(), &status);
}

bool TServices::AskText(const TTextRequest& request, std::string& answer) {
    bool accepted = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), QString::fromStdString(request.Caption),
                              QString::fromStdString(request.Label), QLineEdit::Normal,
                              QString::fromStdString(request.Text), &accepted);
    // On Cancel the caller's string keeps its old content. An empty text that was accepted still
    // returns true, so only the result tells the two apart.
    if (accepted)
        answer = text.toStdString();
    return accepted;
}

long long TServices::Milliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

long long TServices::Microseconds() {
    return Milliseconds() * 1000;
}

// Rounds up so that the wait is never cut short: 1 becomes 1 ms and 1500 becomes 2 ms. The limit
// is applied before the cast, where a larger value would wrap to a short sleep. Zero and negative
// values still reach Sleep, as 0.
void TServices::SleepMicroseconds(long long microseconds) {
    if (microseconds > 0)
        Sleep(static_cast<unsigned>(std::min<long long>((microseconds + 999) / 1000, UINT_MAX)));
    else
        Sleep(0);
}

TServices& Services() {
    return installed != nullptr ? *installed : realServices;
}

void SetServices(TServices* services) {
    // The object must outlive its installation, since only the pointer is kept.
    installed = services;
}

unsigned DialogsShown() {
    return dialogsShown;
}

unsigned ModalDialogsClosed() {
    return dialogsClosed;
}

bool DialogOpen() {
    return dialogDepth > 0;
}

namespace {

// While a modal dialog is open, a close request waits for it to end.
struct DialogDepth {
    DialogDepth() { ++dialogDepth; }
    ~DialogDepth() {
        // Counted before the deferred closes run, so code they reach already sees this dialog as
        // closed.
        ++dialogsClosed;
        if (--dialogDepth == 0)
            TFormWidget::RunDeferredCloses();
    }
    DialogDepth(const DialogDepth&) = delete;
    DialogDepth& operator=(const DialogDepth&) = delete;
};

} // namespace

// A span that holds several dialogs (and what happens between them) counts as one open dialog.
TCloseWait::TCloseWait() {
    ++dialogDepth;
}

TCloseWait::~TCloseWait() {
    // Unlike DialogDepth this leaves dialogsClosed alone. With a span open the depth is 1; a
    // dialog inside it goes to 2 and back to 1, which runs no closes; they run when the span ends
    // at 0.
    if (--dialogDepth == 0)
        TFormWidget::RunDeferredCloses();
}

int ShowCountedDialog(const TDialog& dialog) {
    // Counted before the box opens, so code running during its event loop already sees the change.
    // The file and text dialogs below raise only the closed count.
    ++dialogsShown;
    // Destroyed after the result has been worked out, and also when an exception leaves the call,
    // so the depth stays balanced.
    const DialogDepth depth;
    return Services().ShowDialog(dialog);
}

std::string ChooseSaveFile(const TSaveRequest& request) {
    const DialogDepth depth;
    return Services().ChooseSaveFile(request);
}

std::string ChooseOpenFile(const TOpenRequest& request) {
    const DialogDepth depth;
    return Services().ChooseOpenFile(request);
}

bool AskText(const TTextRequest& request, std::string& answer) {
    const DialogDepth depth;
    return Services().AskText(request, answer);
}

void RunModal(const std::function<void()>& wait) {
    const DialogDepth depth;
    wait();
}

void Sleep(unsigned milliseconds) {
    Services().Sleep(milliseconds);
}

void SleepMicroseconds(long long microseconds) {
    Services().SleepMicroseconds(microseconds);
}

long long ClockMicroseconds() {
    return Services().Microseconds();
}

// The type is ignored: every kind gives the same beep, and the result is always true.
bool MessageBeep(unsigned) {
    Services().Beep();
    return true;
}

// With the built-in service a verb other than "open" gives false and starts nothing.
bool ShellExecute(const std::string& verb, const std::string& file) {
    return Services().OpenDocument(verb, file);
}
