#pragma once
// Following the run: every step of the spring's runs goes into the record, and the lab's windows
// are told to follow it as often as the screen can show and the follows' cost allows: never more
// often than the screen refreshes, never less than ten times a second, and seldom enough that the
// follows take a small share of the run's wall time.

#include "lab/core/RunHistory.h"

#include <functional>
#include <memory>

class TSpring;

// What the follower tells the rest of the lab; any may be empty.
struct TRunFollowers {
    std::function<bool()> Watching;            // a window that follows the run is open
    std::function<void(const TSpring&)> Start; // the record has begun a new run
    std::function<void()> Follow;              // show what the record holds now
    std::function<void()> End;                 // the record has ended its run
    std::function<double()> RefreshRate;       // the screen's frames a second; empty: 60
    // The wall time in µs the windows spent since the last call drawing what they were asked to
    // show (they draw after the follow); empty: none.
    std::function<long long()> DrawingMicroseconds;
};

// The wall time from the start of one follow to the next, in microseconds, for a follow that took
// `costMicroseconds` on a screen refreshing `refreshRate` times a second.
long long FollowInterval(long long costMicroseconds, double refreshRate);

class TRunFollower {
public:
    // While steps arrive undrawn the clock is read only every FollowCheckEvery of them.
    static constexpr long long FollowCheckEvery = 64;
    // The longest wait between follows, and the share of wall time the follows may take: one in
    // FollowCostShare.
    static constexpr long long SlowestFollowMicroseconds = 100'000;
    static constexpr long long FollowCostShare = 50;

    TRunFollower(TSpring& spring, TRunHistory& history, TRunFollowers followers);
    ~TRunFollower();
    TRunFollower(const TRunFollower&) = delete;
    TRunFollower& operator=(const TRunFollower&) = delete;

    void FollowNow(); // a single step, a pause

private:
    void OnStart(const TSpring& spring);
    void OnStep(const TRunStep& step);
    void OnEnd(const TSpring& spring);
    bool FollowDue() const;

    TSpring& spring_;
    TRunHistory& history_;
    TRunFollowers followers_;
    // What the spring's listener reaches: empty once the follower is gone, since the spring keeps
    // its listeners for as long as it lives.
    std::shared_ptr<TRunFollower*> self_;
    long long lastFollow_ = 0; // wall time at the start of the last follow, µs
    long long interval_ = 0;   // from then to the start of the next, µs
    long long undrawn_ = 0;    // steps since then without a drawn frame
};
