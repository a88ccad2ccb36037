#include "lab/AtomicSave.h"

#include "lab/ServicesFileCalls.h"
#include "lab/save/core/ReplacingFile.h"
#include "vcl/Dialogs.h"

#include <QIODevice>

namespace {

// A device that writes straight through to the save, unbuffered, so every write's count is the
// one the disk gave.
class TPassOnDevice : public QIODevice {
public:
    explicit TPassOnDevice(const TWriteBytes& write) : write_(write) { open(WriteOnly | Unbuffered); }
    bool Failed() const { return failed_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (failed_ || !write_(std::string_view(data, static_cast<std::size_t>(size)))) {
            failed_ = true;
            return -1;
        }
        return size;
    }

private:
    const TWriteBytes& write_;
    bool failed_ = false;
};

} // namespace

void ReportSaveFailure(const std::string& path, const std::string& failure, const std::string& reason) {
    MessageDlg(failure + " \"" + path + "\": " + reason + ".", mtError, {mbOK}, 0);
}

bool AtomicSave(const std::string& path, const std::string& failure,
                const std::function<bool(const TWriteBytes&)>& write) {
    std::string reason;
    {
        TServicesFileCalls calls;
        TReplacingFile file(path, calls);
        const bool written =
            !file.Failed() && write([&file](std::string_view piece) { return file.Write(piece); });
        if (written && file.Commit())
            return true;
        // A writer that gave up without a failed write: the content itself could not be made.
        reason = file.Failed() ? file.Reason() : "the content could not be made";
    } // the new file is gone before the box shows, whatever happens while it is open
    ReportSaveFailure(path, failure, reason);
    return false;
}

bool AtomicSave(const std::string& path, const std::string& failure, std::string_view content) {
    return AtomicSave(path, failure, [content](const TWriteBytes& write) { return write(content); });
}

bool AtomicSave(const std::string& path, const std::string& failure,
                const std::function<bool(QIODevice&)>& write) {
    return AtomicSave(path, failure, [&write](const TWriteBytes& bytes) {
        TPassOnDevice device(bytes);
        const bool written = write(device);
        return written && !device.Failed();
    });
}
