// Loads the sweep engine's module on first use and hands it the loop.

#include "lab/sweep/core/ParallelRuns.h"

#include <dlfcn.h>

namespace {

void CallBody(const void* context, std::size_t index) {
    (*static_cast<const std::function<void(std::size_t)>*>(context))(index);
}

TRunParallel Engine() {
    // A failed load leaves the static uninitialised, so the next sweep tries again.
    static const TRunParallel entry = LoadParallelEngine(ParallelEngineFile);
    return entry;
}

} // namespace

TRunParallel LoadParallelEngine(const std::string& file) {
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* cause = dlerror();
        throw ESweepEngine("The sweep engine could not be loaded: " + std::string(cause ? cause : file));
    }
    void* entry = dlsym(module, ParallelEngineEntry);
    if (!entry) {
        // dlerror's text lives in the module's bookkeeping: copied before the module goes.
        const char* cause = dlerror();
        const std::string message =
            "The sweep engine could not be loaded: " + std::string(cause ? cause : ParallelEngineEntry);
        dlclose(module);
        throw ESweepEngine(message);
    }
    return reinterpret_cast<TRunParallel>(entry); // the module stays loaded for good
}

void RunInParallel(int threads, std::size_t count, const std::function<void(std::size_t)>& body) {
    Engine()(threads, count, &CallBody, &body);
}
