// The measured period and damping ratio of a record.

#include "lab/core/Measurements.h"

void TRunMeasures::Update(const TRunRecord& record) {
    if (record.Generation() != generation_) {
        generation_ = record.Generation();
        kept_ = 0;
        stable_ = TMotionScan{};
    }
    for (; kept_ < record.Kept(); ++kept_)
        stable_.Feed(record[kept_].Time, record.DisplacementAt(kept_));
    now_ = stable_;
    if (record.HasTail())
        now_.Feed(record.Last().Time, record.DisplacementAt(record.Count() - 1));
}
