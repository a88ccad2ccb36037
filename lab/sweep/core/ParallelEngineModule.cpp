// The module itself: the loop on a oneTBB task arena of the asked size.

#include "lab/sweep/core/ParallelEngine.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>

#include <type_traits>

extern "C" __attribute__((visibility("default"))) void
WobblixRunParallel(int threads, std::size_t count, TParallelBody body, const void* context) {
    tbb::task_arena arena(threads);
    arena.execute([&] {
        tbb::parallel_for(tbb::blocked_range<std::size_t>(0, count, 1),
                          [&](const tbb::blocked_range<std::size_t>& range) {
                              for (std::size_t i = range.begin(); i != range.end(); ++i)
                                  body(context, i);
                          });
    });
}

// The entry has the interface's type.
static_assert(std::is_same_v<decltype(&WobblixRunParallel), TRunParallel>);
