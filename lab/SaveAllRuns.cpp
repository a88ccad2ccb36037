/*
 * Passes the CSV writer to AtomicSave as a callback, so the rows go out through the writer
 * AtomicSave supplies; the asking variant runs the dialog first and then takes the same path.
 */
#include "lab/SaveAllRuns.h"

#include "lab/AtomicSave.h"
#include "lab/core/AllRunsCsv.h"
#include "vcl/Services.h"

bool SaveAllRuns(const TRunHistory& history, const std::string& path) {
    return AtomicSave(path, "The runs could not be saved to",
                      [&history](const TWriteBytes& write) { return WriteAllRunsCsv(history, write); });
}

bool SaveAllRunsAs(const TRunHistory& history) {
    const TCloseWait closeWaits; // until a failure's box has been answered
    const std::string path = ChooseSaveFile(
        TSaveRequest{"Save All Runs As", "wobblix-runs.csv", "CSV files (*.csv);;All files (*)"});
    if (path.empty())
        return false;
    return SaveAllRuns(history, path);
}
