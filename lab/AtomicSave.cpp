#include "lab/AtomicSave.h"

#include "vcl/Dialogs.h"

#include <QSaveFile>
#include <QString>

namespace {

void ReportFailure(const std::string& path, const std::string& failure, const QString& reason) {
    std::string why = reason.toStdString();
    if (why.empty())
        why = "unknown error";
    MessageDlg(failure + " \"" + path + "\": " + why + ".", mtError, {mbOK}, 0);
}

} // namespace

bool AtomicSave(const std::string& path, const std::string& failure,
                const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        ReportFailure(path, failure, file.errorString());
        return false;
    }
    // The last buffered piece is flushed here: a commit that has to flush it itself and fails
    // (a full disk) still replaces the old file with the part it wrote.
    if (!write(file) || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        ReportFailure(path, failure, reason);
        return false;
    }
    if (!file.commit()) {
        ReportFailure(path, failure, file.errorString());
        return false;
    }
    return true;
}
