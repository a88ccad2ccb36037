// The record of a run.

#include "lab/core/RunRecord.h"

#include "lab/core/Energy.h"

#include <algorithm>
#include <utility>

namespace {
unsigned long long LastGeneration = 0; // shared by all records, so a swap never repeats a value
}

void TRunRecord::Begin(const TSpringParameters& parameters) {
    parameters_ = parameters;
    blocks_.clear(); // a short run after a long one holds only what it needs
    size_ = 0;
    hasTail_ = false;
    stride_ = 1;
    steps_ = 0;
    running_ = true;
    ending_.reset();
    generation_ = ++LastGeneration;
    letGo_.reset();
    c_ = DampingCoefficient(parameters);
    lastVel_ = 0;
    lost_ = 0;
}

void TRunRecord::Add(const TRunStep& step) {
    const long long index = steps_++;
    if (!letGo_ && index > 0 && IsPullOnly(parameters_.SpringType) && step.Pos <= parameters_.RestOffset)
        letGo_ = TRunMark{index, step.Time};
    if (index > 1)
        lost_ += StepLoss(c_, parameters_.Dt, lastVel_, step.Vel);
    lastVel_ = step.Vel;
    const TRunEntry entry{step.Time, step.Pos, step.Vel, step.Accel, step.Drawn, static_cast<double>(lost_)};
    if (index % stride_ == 0 && size_ == Capacity)
        Thin();
    if (index % stride_ == 0) {
        Push(entry);
        hasTail_ = false;
    } else {
        tail_ = entry;
        hasTail_ = true;
    }
}

void TRunRecord::End() {
    running_ = false;
}

void TRunRecord::End(const TRunEnding& ending) {
    running_ = false;
    ending_ = ending;
}

void TRunRecord::Push(const TRunEntry& entry) {
    if ((size_ >> BlockBits) == blocks_.size())
        blocks_.push_back(std::make_unique<TRunEntry[]>(BlockSize));
    Slot(size_++) = entry;
}

// Keeps every second entry, the first one among them, and doubles the stride.
void TRunRecord::Thin() {
    const std::size_t kept = (size_ + 1) / 2;
    for (std::size_t i = 1; i < kept; ++i)
        Slot(i) = Slot(2 * i);
    size_ = kept;
    blocks_.resize((kept + BlockSize - 1) >> BlockBits);
    stride_ *= 2;
    generation_ = ++LastGeneration;
}

void TRunRecord::ThinTo(std::size_t most) {
    most = std::max<std::size_t>(most, 2);
    while (Count() > most && size_ > 1) {
        const TRunEntry last = Last();
        const bool lastOnGrid = !hasTail_;
        Thin();
        // An even count loses its last grid entry: the run's last step stays, as the tail.
        if (lastOnGrid && StepIndex(size_ - 1) != steps_ - 1) {
            tail_ = last;
            hasTail_ = true;
        }
    }
}
