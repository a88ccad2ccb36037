#pragma once
// Following the run: every step of the spring's runs goes into the record, and the lab's windows
// are told to follow it at every drawn frame and, while steps arrive undrawn, now and then.

#include "lab/core/RunRecord.h"

#include <functional>
#include <memory>

class TSpring;

// What the follower tells the rest of the lab; any may be empty.
struct TRunFollowers {
    std::function<bool()> Watching;            // a window that follows the run is open
    std::function<void(const TSpring&)> Start; // the record has begun a new run
    std::function<void()> Follow;              // show what the record holds now
    std::function<void()> End;                 // the record has ended its run
};

class TRunFollower {
public:
    // How often the windows follow a run: at every drawn frame, and at least every FollowQuietMs of
    // wall time while steps arrive undrawn; the clock is read only every FollowCheckEvery of them.
    static constexpr long long FollowCheckEvery = 64;
    static constexpr long long FollowQuietMs = 100;

    TRunFollower(TSpring& spring, TRunHistory& history, TRunFollowers followers);
    ~TRunFollower();
    TRunFollower(const TRunFollower&) = delete;
    TRunFollower& operator=(const TRunFollower&) = delete;

    void FollowNow(); // a single step, a pause

private:
    void OnStart(const TSpring& spring);
    void OnStep(const TRunStep& step);
    void OnEnd();

    TSpring& spring_;
    TRunHistory& history_;
    TRunFollowers followers_;
    // What the spring's listener reaches: empty once the follower is gone, since the spring keeps
    // its listeners for as long as it lives.
    std::shared_ptr<TRunFollower*> self_;
    long long lastFollow_ = 0; // wall time of the last follow, ms
    long long undrawn_ = 0;    // steps since then without a drawn frame
};
