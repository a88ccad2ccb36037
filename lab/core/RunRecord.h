#pragma once
// The record of a run: every calculation step from the first row to the end row, thinned by halves
// once it is full so that its memory stays bounded however long the run lasts. Plain C++, fed by a
// listener of the spring's run.

#include "spring/core/Parameters.h"
#include "spring/core/RunEnding.h"
#include "spring/core/RunStep.h"
#include "spring/core/StepTime.h"
#include "vcl/core/Numbers.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

// One kept step: the Singles the run stored, whether the step was a drawn frame, and the energy
// lost to damping from the start up to this step, summed over every step (so a thinned record
// still carries the exact loss at each entry it keeps).
struct TRunEntry {
    Single Time = 0;
    Single Pos = 0;
    Single Vel = 0;
    Single Accel = 0;
    bool Drawn = false;
    double Lost = 0;
};
static_assert(sizeof(TRunEntry) <= 32);

// The displacement from rest as the results rows print it: the two Singles subtracted unrounded.
inline Extended Displacement(const TRunEntry& entry, const TSpringParameters& parameters) {
    return static_cast<Extended>(entry.Pos) - parameters.RestOffset;
}

// A step remembered by its index and time.
struct TRunMark {
    long long Index = 0;
    Single Time = 0;
};

class TRunRecord {
public:
    static constexpr std::size_t Capacity = std::size_t{1} << 21;

    // Begin clears the record; Add takes every step in order from step 0 (the first row) on; End
    // marks the run as over, with how the run says it ended where it says so.
    void Begin(const TSpringParameters& parameters);
    void Add(const TRunStep& step);
    void End();
    void End(const TRunEnding& ending);
    // Halves the entries, as a full record does, until at most `most` remain (at least two), the
    // first step and the last one kept: for a finished run that is kept beside newer ones.
    void ThinTo(std::size_t most);

    const TSpringParameters& Parameters() const { return parameters_; }
    bool Running() const { return running_; }
    // How the run ended, once it has and where the run told.
    const std::optional<TRunEnding>& Ending() const { return ending_; }
    // Steps added so far (the last step's index plus one).
    long long Steps() const { return steps_; }
    // Kept entry i is step i × Stride(); the last step, when it is not on that grid, follows as one
    // more entry.
    long long Stride() const { return stride_; }
    std::size_t Count() const { return size_ + (hasTail_ ? 1 : 0); }
    // The entries on the stride's grid, which stay as they are until the next thinning; the tail
    // after them is replaced by the next step.
    std::size_t Kept() const { return size_; }
    bool HasTail() const { return hasTail_; }
    bool Empty() const { return Count() == 0; }
    const TRunEntry& operator[](std::size_t i) const { return i < size_ ? Slot(i) : tail_; }
    long long StepIndex(std::size_t i) const {
        return i < size_ ? static_cast<long long>(i) * stride_ : steps_ - 1;
    }
    Extended DisplacementAt(std::size_t i) const { return Displacement((*this)[i], parameters_); }
    // The model time of kept entry i, n × Δt: what the lab measures and plots on (the entry's
    // Time is the results list's Single sum).
    Extended StepTimeAt(std::size_t i) const { return StepTime(StepIndex(i), parameters_.Dt); }
    const TRunEntry& First() const { return (*this)[0]; }
    const TRunEntry& Last() const { return (*this)[Count() - 1]; }
    // Memory held by the kept entries, in bytes.
    std::size_t Bytes() const { return blocks_.size() * BlockSize * sizeof(TRunEntry); }
    // Changes at Begin and at every thinning: a viewer that caches entries starts over then.
    unsigned long long Generation() const { return generation_; }
    // The pull-only spring's first let-go: the first step after the start at which Pos <= RestOffset,
    // so the run drops the spring's force. Empty for push/pull or while it has not happened.
    const std::optional<TRunMark>& LetGo() const { return letGo_; }
    // The energy lost to damping from step 1 to the last step, summed over every step; each entry
    // keeps this sum as it stood at its step.
    Extended LostToDamping() const { return lost_; }

private:
    // Entries live in fixed blocks, so that growing never copies the record and thinning frees
    // the blocks it empties.
    static constexpr std::size_t BlockBits = 16;
    static constexpr std::size_t BlockSize = std::size_t{1} << BlockBits;
    TRunEntry& Slot(std::size_t i) const { return blocks_[i >> BlockBits][i & (BlockSize - 1)]; }
    void Push(const TRunEntry& entry);
    void Thin();

    TSpringParameters parameters_;
    std::vector<std::unique_ptr<TRunEntry[]>> blocks_;
    std::size_t size_ = 0;
    TRunEntry tail_;
    bool hasTail_ = false;
    long long stride_ = 1;
    long long steps_ = 0;
    bool running_ = false;
    std::optional<TRunEnding> ending_;
    unsigned long long generation_ = 0;
    std::optional<TRunMark> letGo_;
    Single c_ = 0; // the run's damping coefficient
    Single lastVel_ = 0;
    Extended lost_ = 0;
};
