// The measured period and damping ratio of a record.

#include "lab/core/Measurements.h"

void TRunMeasures::Update(const TRunRecord& record) {
    if (record.Generation() != generation_) {
        generation_ = record.Generation();
        kept_ = 0;
        stable_ = TMotionScan{};
    }
    for (; kept_ < record.Kept(); ++kept_)
        stable_.Feed(record.StepTimeAt(kept_), record.DisplacementAt(kept_));
    // The tail goes into a copy only, because the record's next step may replace it; fed to
    // stable_, it could never be taken out again.
    now_ = stable_;
    if (record.HasTail())
        now_.Feed(record.StepTimeAt(record.Count() - 1), record.DisplacementAt(record.Count() - 1));
}
