/*
 * Listens to a spring's runs, writes their start, steps and end into the history, and tells the
 * windows when to catch up. The history is written before the callbacks run, so they find the
 * record up to date. A step asks for a follow only when the interval set by the last follow's cost
 * has passed; a paused spring's step skips that wait.
 */
#include "lab/RunFollower.h"

#include "spring/Spring.h"
#include "vcl/Services.h"

#include <algorithm>
#include <cmath>
#include <utility>

long long FollowInterval(long long costMicroseconds, double refreshRate) {
    // A rate that is not finite or lies below 1 counts as 60, which also keeps the division sound.
    const double rate = std::isfinite(refreshRate) && refreshRate >= 1 ? refreshRate : 60;
    const long long frame = std::llround(1e6 / rate);
    const long long slowest = TRunFollower::SlowestFollowMicroseconds;
    const long long share = std::max<long long>(costMicroseconds, 0) * TRunFollower::FollowCostShare;
    // The cap comes last and wins over the cost share. At 60 Hz a frame is 16667 µs: a cost of 100
    // µs gives 16667, 1000 µs gives 50000, and 3000 µs would give 150000 but is held at 100000.
    return std::min(std::max(std::min(frame, slowest), share), slowest);
}

TRunFollower::TRunFollower(TSpring& spring, TRunHistory& history, TRunFollowers followers)
    : spring_(spring), history_(history), followers_(std::move(followers)),
      self_(std::make_shared<TRunFollower*>(this)) {
    // The listeners capture this shared cell, not the follower. The destructor empties the cell,
    // and their copies keep it alive, so a late call finds null and returns.
    std::shared_ptr<TRunFollower*> self = self_;
    spring_.RunListeners().Add(TRunListener{[self](const TSpring& s) {
                                                if (TRunFollower* follower = *self)
                                                    follower->OnStart(s);
                                            },
                                            [self](const TRunStep& step) {
                                                if (TRunFollower* follower = *self)
                                                    follower->OnStep(step);
                                            },
                                            [self](const TSpring& s) {
                                                if (TRunFollower* follower = *self)
                                                    follower->OnEnd(s);
                                            }});
}

TRunFollower::~TRunFollower() {
    *self_ = nullptr;
}

void TRunFollower::OnStart(const TSpring& spring) {
    history_.Begin(spring.Parameters());
    // The wait starts afresh with the run, but interval_ keeps its value from the last follow.
    lastFollow_ = ClockMicroseconds();
    undrawn_ = 0;
    if (followers_.Start)
        followers_.Start(spring);
}

void TRunFollower::OnEnd(const TSpring& spring) {
    history_.End(spring.LastRunEnding()); // how the run ended, as it tells
    if (followers_.End)
        followers_.End();
}

void TRunFollower::OnStep(const TRunStep& step) {
    // Recorded even when no window is watching, so one opened later finds the whole run so far.
    history_.Add(step);
    if (!followers_.Watching || !followers_.Watching())
        return;
    if (spring_.Paused()) { // a single step
        FollowNow();
        return;
    }
    // Undrawn steps come fast and without a sleep: a look at the clock now and then is enough.
    if (!step.Drawn && ++undrawn_ % FollowCheckEvery != 0)
        return;
    // Reached by drawn steps, and by undrawn ones only when their count is a multiple of 64.
    if (FollowDue())
        FollowNow();
}

bool TRunFollower::FollowDue() const {
    return ClockMicroseconds() - lastFollow_ >= interval_;
}

void TRunFollower::FollowNow() {
    // The last follow's drawing is done by now: it counts with this follow's own work.
    const long long drawing = followers_.DrawingMicroseconds ? followers_.DrawingMicroseconds() : 0;
    const long long start = ClockMicroseconds();
    if (followers_.Follow)
        followers_.Follow();
    lastFollow_ = start; // from start to start, so that ten a second hold whatever a follow costs
    undrawn_ = 0;
    // A follow of 400 µs after 600 µs of drawing costs 1000 µs, which makes the next one wait
    // 50000 µs.
    interval_ = FollowInterval(ClockMicroseconds() - start + drawing,
                               followers_.RefreshRate ? followers_.RefreshRate() : 60);
}
