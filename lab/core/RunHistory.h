#pragma once
// The runs kept side by side for comparison: the last eight, the newest with its whole record,
// each older one thinned so that eight long runs stay within a bounded memory. A run can be kept
// (never pushed out by a newer one) or removed. Plain C++; the graph window lists and draws it.

#include "lab/core/RunRecord.h"

#include <cstddef>
#include <memory>
#include <vector>

// One run of the history, with the number it is known by (1 for the session's first run).
struct THistoryRun {
    int Number = 0;
    TRunRecord Record;
    bool Kept = false; // never pushed out
    bool Shown = true; // drawn in the graph window
    int Dash = -1;     // which of the older runs' dash patterns it is drawn in; -1 while newest
};

class TRunHistory {
public:
    static constexpr std::size_t MostRuns = 8;
    static constexpr std::size_t MostKept = MostRuns - 1;
    // Entries an older run keeps at most.
    static constexpr std::size_t OlderEntries = std::size_t{1} << 18;
    static constexpr int Dashes = static_cast<int>(MostRuns) - 1;

    // A run begins: the newest one is thinned, and a ninth run pushes out the oldest one that is
    // not kept.
    void Begin(const TSpringParameters& parameters);
    void Add(const TRunStep& step) { runs_.back()->Record.Add(step); }
    void End() { runs_.back()->Record.End(); }
    void End(const TRunEnding& ending) { runs_.back()->Record.End(ending); }

    // The newest run's record (an empty one before the first run or once every run was removed).
    const TRunRecord& Current() const { return runs_.empty() ? none_ : runs_.back()->Record; }
    // The run before the newest one.
    const TRunRecord& Previous() const { return HasPrevious() ? runs_[runs_.size() - 2]->Record : none_; }
    bool HasPrevious() const { return runs_.size() > 1; }

    // The runs from the oldest to the newest.
    std::size_t Size() const { return runs_.size(); }
    const THistoryRun& Run(std::size_t i) const { return *runs_[i]; }
    // The place of the run numbered `number`, or Size() when it is gone.
    std::size_t Find(int number) const;

    // False (and nothing changes) when keeping it would keep more than MostKept runs.
    bool Keep(int number, bool kept);
    // False (and nothing changes) for the run that is being recorded, or a number that is gone.
    bool Remove(int number);
    void Show(int number, bool shown);
    std::size_t KeptCount() const;

    // Changes whenever a run comes, goes or changes its kept or shown state.
    unsigned long long Revision() const { return revision_; }

private:
    int FreeDash() const;

    std::vector<std::unique_ptr<THistoryRun>> runs_; // their records stay where they are
    TRunRecord none_;
    int lastNumber_ = 0;
    unsigned long long revision_ = 0;
};
