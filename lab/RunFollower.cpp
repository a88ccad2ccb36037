#include "lab/RunFollower.h"

#include "spring/Spring.h"
#include "vcl/Services.h"

#include <utility>

TRunFollower::TRunFollower(TSpring& spring, TRunHistory& history, TRunFollowers followers)
    : spring_(spring), history_(history), followers_(std::move(followers)),
      self_(std::make_shared<TRunFollower*>(this)) {
    std::shared_ptr<TRunFollower*> self = self_;
    spring_.RunListeners().Add(TRunListener{[self](const TSpring& s) {
                                                if (TRunFollower* follower = *self)
                                                    follower->OnStart(s);
                                            },
                                            [self](const TRunStep& step) {
                                                if (TRunFollower* follower = *self)
                                                    follower->OnStep(step);
                                            },
                                            [self](const TSpring&) {
                                                if (TRunFollower* follower = *self)
                                                    follower->OnEnd();
                                            }});
}

TRunFollower::~TRunFollower() {
    *self_ = nullptr;
}

void TRunFollower::OnStart(const TSpring& spring) {
    history_.Begin(spring.Parameters());
    lastFollow_ = Services().Milliseconds();
    undrawn_ = 0;
    if (followers_.Start)
        followers_.Start(spring);
}

void TRunFollower::OnEnd() {
    history_.End();
    if (followers_.End)
        followers_.End();
}

void TRunFollower::OnStep(const TRunStep& step) {
    history_.Add(step);
    if (!followers_.Watching || !followers_.Watching())
        return;
    if (step.Drawn || spring_.Paused()) { // a frame, or a single step
        FollowNow();
        return;
    }
    // Undrawn steps come fast and without a sleep: a look at the clock now and then is enough.
    if (++undrawn_ % FollowCheckEvery != 0)
        return;
    if (Services().Milliseconds() - lastFollow_ >= FollowQuietMs)
        FollowNow();
}

void TRunFollower::FollowNow() {
    lastFollow_ = Services().Milliseconds();
    undrawn_ = 0;
    if (followers_.Follow)
        followers_.Follow();
}
