#pragma once
// Runs a loop in parallel on the sweep engine, loading the engine's module the first time.

#include "lab/sweep/core/ParallelEngine.h"
#include "vcl/core/Numbers.h"

#include <cstddef>
#include <functional>
#include <string>

// The engine's module could not be loaded or lacks its entry; the message names the cause.
class ESweepEngine : public Exception {
public:
    explicit ESweepEngine(std::string message) : Exception(std::move(message)) {}
};

// body(i) for every i below `count` on `threads` threads. Throws ESweepEngine when the module
// cannot be loaded (and tries again at the next call), or what the body throws.
void RunInParallel(int threads, std::size_t count, const std::function<void(std::size_t)>& body);

// Loads the module of that file name (searched as the dynamic linker searches, the program's run
// path first) and returns its entry; throws ESweepEngine naming the cause.
TRunParallel LoadParallelEngine(const std::string& file);
