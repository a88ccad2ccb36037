// The sweep engine's module: loaded on first use, every index run once whatever the threads, the
// body's exception brought out, and a module that cannot be loaded named in one message.

#include "lab/sweep/core/ParallelRuns.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

TEST(ParallelRuns, EveryIndexRunsOnceOnAnyNumberOfThreads) {
    for (const int threads : {1, 2, 7}) {
        SCOPED_TRACE(threads);
        std::vector<std::atomic<int>> runs(1000);
        RunInParallel(threads, runs.size(), [&](std::size_t i) { runs[i].fetch_add(1); });
        for (std::size_t i = 0; i < runs.size(); ++i)
            ASSERT_EQ(runs[i].load(), 1) << i;
    }
}

TEST(ParallelRuns, NoIndexRunsNothing) {
    bool ran = false;
    RunInParallel(3, 0, [&](std::size_t) { ran = true; });
    EXPECT_FALSE(ran);
}

TEST(ParallelRuns, TheBodysExceptionComesOut) {
    EXPECT_THROW(RunInParallel(4, 100,
                               [](std::size_t i) {
                                   if (i == 37)
                                       throw std::runtime_error("run 37");
                               }),
                 std::runtime_error);
}

TEST(ParallelRuns, AModuleThatCannotBeLoadedIsNamedInTheMessage) {
    const std::string prefix = "The sweep engine could not be loaded: ";
    try {
        LoadParallelEngine("libwobblix_no_such_engine.so");
        FAIL() << "loaded a module that does not exist";
    } catch (const ESweepEngine& error) {
        EXPECT_EQ(error.Message().rfind(prefix, 0), 0u) << error.Message();
        EXPECT_NE(error.Message().find("libwobblix_no_such_engine.so"), std::string::npos) << error.Message();
    }
}

TEST(ParallelRuns, AModuleWithoutTheEntryIsNamedInTheMessage) {
    // The C library is loaded already and has no such entry.
    try {
        LoadParallelEngine("libc.so.6");
        FAIL() << "found the entry in the C library";
    } catch (const ESweepEngine& error) {
        EXPECT_NE(error.Message().find(ParallelEngineEntry), std::string::npos) << error.Message();
    }
}

} // namespace
