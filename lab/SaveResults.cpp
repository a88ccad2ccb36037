#include "lab/SaveResults.h"

#include "lab/AtomicSave.h"
#include "lab/core/ResultsCsv.h"
#include "vcl/Services.h"

#include <QIODevice>

bool SaveResults(const TRunRecord& record, const std::string& path) {
    return AtomicSave(path, "The results could not be saved to", [&record](QIODevice& file) {
        return WriteCsv(record, [&file](std::string_view piece) {
            return file.write(piece.data(), static_cast<qint64>(piece.size())) ==
                   static_cast<qint64>(piece.size());
        });
    });
}

bool SaveResultsAs(const TRunRecord& record) {
    const std::string path = ChooseSaveFile(TSaveRequest{
        "Save Results As", SuggestedCsvName(record.Parameters()), "CSV files (*.csv);;All files (*)"});
    if (path.empty())
        return false;
    return SaveResults(record, path);
}
