// The runs kept side by side.

#include "lab/core/RunHistory.h"

#include <algorithm>

void TRunHistory::Begin(const TSpringParameters& parameters) {
    if (runs_.size() == MostRuns) { // at most MostKept are kept: one of them is not
        const auto oldest =
            std::find_if(runs_.begin(), runs_.end(), [](const auto& run) { return !run->Kept; });
        runs_.erase(oldest);
    }
    if (!runs_.empty()) {
        THistoryRun& newest = *runs_.back();
        newest.Record.End(); // a run not ended by its owner ends here
        newest.Record.ThinTo(OlderEntries);
        if (newest.Dash < 0) // it keeps its pattern once it has one
            newest.Dash = FreeDash();
    }
    auto run = std::make_unique<THistoryRun>();
    run->Number = ++lastNumber_;
    run->Record.Begin(parameters);
    runs_.push_back(std::move(run));
    ++revision_;
}

// The first pattern no other older run is drawn in.
int TRunHistory::FreeDash() const {
    for (int dash = 0; dash < Dashes; ++dash)
        if (std::none_of(runs_.begin(), runs_.end(), [dash](const auto& run) { return run->Dash == dash; }))
            return dash;
    return 0;
}

std::size_t TRunHistory::Find(int number) const {
    const auto run = std::find_if(runs_.begin(), runs_.end(),
                                  [number](const auto& each) { return each->Number == number; });
    return static_cast<std::size_t>(run - runs_.begin());
}

std::size_t TRunHistory::KeptCount() const {
    return static_cast<std::size_t>(
        std::count_if(runs_.begin(), runs_.end(), [](const auto& run) { return run->Kept; }));
}

bool TRunHistory::Keep(int number, bool kept) {
    const std::size_t i = Find(number);
    if (i == runs_.size())
        return false;
    if (kept && !runs_[i]->Kept && KeptCount() == MostKept)
        return false;
    runs_[i]->Kept = kept;
    ++revision_;
    return true;
}

bool TRunHistory::Remove(int number) {
    const std::size_t i = Find(number);
    if (i == runs_.size() || runs_[i]->Record.Running())
        return false;
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(i));
    ++revision_;
    return true;
}

void TRunHistory::Show(int number, bool shown) {
    const std::size_t i = Find(number);
    if (i == runs_.size() || runs_[i]->Shown == shown)
        return;
    runs_[i]->Shown = shown;
    ++revision_;
}
