#include "lab/SaveResults.h"

#include "lab/core/ResultsCsv.h"
#include "vcl/Dialogs.h"
#include "vcl/Services.h"

#include <QSaveFile>
#include <QString>

namespace {

void ReportFailure(const std::string& path, const QString& reason) {
    std::string why = reason.toStdString();
    if (why.empty())
        why = "unknown error";
    MessageDlg("The results could not be saved to \"" + path + "\": " + why + ".", mtError, {mbOK}, 0);
}

} // namespace

bool SaveResults(const TRunRecord& record, const std::string& path) {
    // The text goes to a new file beside the old one, which replaces it only once all is written.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        ReportFailure(path, file.errorString());
        return false;
    }
    // The last buffered piece is flushed here: a commit that has to flush it itself and fails
    // (a full disk) still replaces the old file with the part it wrote.
    const bool written = WriteCsv(record,
                                  [&file](std::string_view piece) {
                                      return file.write(piece.data(), static_cast<qint64>(piece.size())) ==
                                             static_cast<qint64>(piece.size());
                                  }) &&
                         file.flush();
    if (!written) {
        const QString reason = file.errorString();
        file.cancelWriting();
        ReportFailure(path, reason);
        return false;
    }
    if (!file.commit()) {
        ReportFailure(path, file.errorString());
        return false;
    }
    return true;
}

bool SaveResultsAs(const TRunRecord& record) {
    const std::string path = ChooseSaveFile(TSaveRequest{
        "Save Results As", SuggestedCsvName(record.Parameters()), "CSV files (*.csv);;All files (*)"});
    if (path.empty())
        return false;
    return SaveResults(record, path);
}
