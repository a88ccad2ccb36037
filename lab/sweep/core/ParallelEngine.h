#pragma once
// The sweeps' parallel engine lives in a module of its own, on oneTBB, which the program loads the
// first time a sweep starts: a start-up that runs no sweep then never maps oneTBB nor binds its
// symbols. This is the one entry point the module exports, by a C name.

#include <cstddef>

// Called once for each index of a parallel loop, with the caller's context.
using TParallelBody = void (*)(const void* context, std::size_t index);

// Runs body(context, i) for every i below `count` on `threads` threads; an exception thrown by the
// body ends the loop and comes out of the call.
using TRunParallel = void (*)(int threads, std::size_t count, TParallelBody body, const void* context);

inline constexpr const char* ParallelEngineEntry = "WobblixRunParallel";
inline constexpr const char* ParallelEngineFile = "libwobblix_sweep_engine.so";
