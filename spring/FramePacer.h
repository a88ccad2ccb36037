#pragma once
// The pace of a run's drawn frames on a clock: each frame is due one delay after the previous one
// was due, so the frame's own work comes out of the sleep that follows it instead of adding to it.
// A frame that comes late is shown at once and the count starts again from it, so the frames after
// it do not hurry to catch up; so does anything that held the run (a pause, a single step, a modal
// dialog). Plain C++ on plain numbers: the clock and the count of interruptions come from outside.

class TFramePacer {
public:
    explicit TFramePacer(long long delayMicroseconds);

    // Something held the run: the next frame waits its whole delay from when it is drawn.
    void Restart();

    // How long to sleep after a frame whose work ended at `now` (µs on a clock that never goes back),
    // never less than zero. `interruptions` is a count that grows whenever something outside the
    // run held it (a modal dialog shown); a change restarts the pace as Restart does.
    long long SleepAfterFrame(long long now, unsigned interruptions);

private:
    long long delay_;
    long long due_ = 0; // when the last frame's sleep was due to end
    bool restarted_ = true;
    unsigned interruptions_ = 0;
};
