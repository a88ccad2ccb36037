/*
 * Pairs the record's CSV writer with AtomicSave's callback; the asking variant builds its
 * suggested name from the record's parameters and returns false on an empty path before AtomicSave
 * is reached.
 */
#include "lab/SaveResults.h"

#include "lab/AtomicSave.h"
#include "lab/core/ResultsCsv.h"
#include "vcl/Services.h"

bool SaveResults(const TRunRecord& record, const std::string& path) {
    return AtomicSave(path, "The results could not be saved to",
                      [&record](const TWriteBytes& write) { return WriteCsv(record, write); });
}

bool SaveResultsAs(const TRunRecord& record) {
    const TCloseWait closeWaits; // until a failure's box has been answered
    const std::string path = ChooseSaveFile(TSaveRequest{
        "Save Results As", SuggestedCsvName(record.Parameters()), "CSV files (*.csv);;All files (*)"});
    if (path.empty())
        return false;
    return SaveResults(record, path);
}
