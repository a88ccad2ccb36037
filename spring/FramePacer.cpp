#include "spring/FramePacer.h"

TFramePacer::TFramePacer(long long delayMicroseconds)
    : delay_(delayMicroseconds < 0 ? 0 : delayMicroseconds) {}

void TFramePacer::Restart() {
    restarted_ = true;
}

long long TFramePacer::SleepAfterFrame(long long now, unsigned interruptions) {
    if (interruptions != interruptions_) {
        interruptions_ = interruptions;
        restarted_ = true;
    }
    if (restarted_) {
        restarted_ = false;
        due_ = now + delay_;
        return delay_;
    }
    due_ += delay_;
    if (due_ < now) {
        // Late: shown at once, and the next frame is due a delay after this one.
        due_ = now;
        return 0;
    }
    return due_ - now;
}
