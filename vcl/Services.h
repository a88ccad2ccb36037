#pragma once
// Everything that touches the world outside the window goes through one replaceable service:
// modal dialogs, sleeping, the system beep and opening documents. The real service uses the
// toolkit and the thread's sleep; tests install a double that answers at once on a virtual clock.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct stat;

enum class TDialogIcon { None, Information, Warning, Error };

struct TDialog {
    std::string Caption;
    std::string Text;
    TDialogIcon Icon = TDialogIcon::None;
    std::vector<std::string> Buttons; // "OK", ...
};

// What a dialog asking for a file to write shows.
struct TSaveRequest {
    std::string Caption;
    std::string SuggestedName; // the file name offered, in the dialog's first folder
    std::string Filter;        // "CSV files (*.csv)"; several separated by ";;"
};

// What a dialog asking for a file to read shows.
struct TOpenRequest {
    std::string Caption;
    std::string Filter; // "Wobblix setups (*.wobblix)"; several separated by ";;"
};

// What a dialog asking for one line of text shows: its caption, the label above the field and the
// text the field starts with.
struct TTextRequest {
    std::string Caption;
    std::string Label;
    std::string Text;
};

class TServices {
public:
    virtual ~TServices() = default;
    // Shows a modal dialog and returns the index of the button that closed it.
    virtual int ShowDialog(const TDialog& dialog) = 0;
    // Blocks the thread; no window messages are handled meanwhile.
    virtual void Sleep(unsigned milliseconds) = 0;
    virtual void Beep() = 0;
    // Asks the desktop to carry out `verb` on `document` (an address); false when it cannot.
    virtual bool OpenDocument(const std::string& verb, const std::string& document) = 0;
    // Milliseconds of wall time from an arbitrary start, never going back.
    virtual long long Milliseconds();
    // The same clock in microseconds; by default the milliseconds' clock, for doubles that keep one.
    virtual long long Microseconds();
    // Blocks the thread as Sleep does, to the microsecond; by default Sleep of the whole
    // milliseconds it spans.
    virtual void SleepMicroseconds(long long microseconds);
    // Blocks in the event loop until a message arrives, then handles what is pending. The default
    // is the toolkit's own wait, which costs nothing while nothing happens.
    virtual void WaitForMessage();
    // The desktop's own file dialog: the file the user chose to write, empty when cancelled.
    virtual std::string ChooseSaveFile(const TSaveRequest& request);
    // The desktop's own file dialog: the file the user chose to read, empty when cancelled.
    virtual std::string ChooseOpenFile(const TOpenRequest& request);
    // The system calls of a save, as the C library makes them (errno tells why one failed), so
    // that tests can fill the disk or put a device at a name without touching a real one.
    // write(2): the bytes written, perhaps fewer than asked, or -1.
    virtual long long WriteFile(int descriptor, const void* data, std::size_t size);
    // fsync(2): 0, or -1 when what was written did not reach the disk.
    virtual int SyncFile(int descriptor);
    // lstat(2): 0, or -1.
    virtual int LinkStatus(const std::string& path, struct stat& status);
    // A modal box with one line of text: false for Cancel, otherwise the text in `answer`.
    virtual bool AskText(const TTextRequest& request, std::string& answer);
};

TServices& Services();
// Installs `services` (not owned); nullptr brings back the real ones.
void SetServices(TServices* services);

// Number of dialogs shown so far: the event layer uses it to notice a dialog opened inside a
// focus change.
unsigned DialogsShown();

// Number of modal dialogs (message boxes and file dialogs) closed so far: a run that notices a change
// knows it was held up by one.
unsigned ModalDialogsClosed();

// Asks for a file to write through the services, as a modal dialog (a close request waits for it).
std::string ChooseSaveFile(const TSaveRequest& request);
// Asks for a file to read, in the same way.
std::string ChooseOpenFile(const TOpenRequest& request);
// Asks for one line of text through the services, as a modal dialog.
bool AskText(const TTextRequest& request, std::string& answer);
// Runs `wait` (a nested event loop of a modal box of the program's own) as a modal dialog runs: a
// close request waits for it to end.
void RunModal(const std::function<void()>& wait);

// For its lifetime a close request waits, as it does for an open dialog, and is carried out when
// the last of them ends. A save holds one from the file dialog until its error box is answered,
// so that a close asked for on the way cannot end the program before the user has read it.
class TCloseWait {
public:
    TCloseWait();
    ~TCloseWait();
    TCloseWait(const TCloseWait&) = delete;
    TCloseWait& operator=(const TCloseWait&) = delete;
};

// The operating-system calls the program makes, on top of the services.
void Sleep(unsigned milliseconds);
void SleepMicroseconds(long long microseconds);
// The services' clock in microseconds, never going back.
long long ClockMicroseconds();
bool MessageBeep(unsigned type);
// Opens `file` with `verb` ("open") in its default handler; the result is not a fault.
bool ShellExecute(const std::string& verb, const std::string& file);
