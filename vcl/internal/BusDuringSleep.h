#pragma once
// A run's sleep between frames still answers the accessibility bus: a screen reader's query is
// many calls in a row, and one answer per frame would leave it waiting for seconds. Only the bus's
// own objects are served there; every other event (input, timers, events posted to the windows)
// stays queued for the run's next message handling, and an event handler that something on the
// bus would start (an action pressed over the bus) is deferred to it as well.

#include <functional>

// Blocks the thread for `microseconds`, meanwhile answering the accessibility bus at once.
void SleepAnsweringBus(long long microseconds);

// True while such a sleep is going on: event handlers must not run now.
bool HandlersDeferred();
// Keeps `handler` for the next message handling, in the order of arrival.
void DeferHandler(const std::function<void()>& handler);
// Runs the handlers deferred so far, each through the dispatch point.
void RunDeferredHandlers();
