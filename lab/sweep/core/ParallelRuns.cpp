// Loads the sweep engine's module on first use and hands it the loop.

#include "lab/sweep/core/ParallelRuns.h"

#include <cstddef>
#include <vector>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace {

void CallBody(const void* context, std::size_t index) {
    (*static_cast<const std::function<void(std::size_t)>*>(context))(index);
}

TRunParallel Engine() {
    // A failed load leaves the static uninitialised, so the next sweep tries again.
    static const TRunParallel entry = LoadParallelEngine(ParallelEngineFile);
    return entry;
}

// The program's own library search list (its run path first, then LD_LIBRARY_PATH and the system's
// folders), asked of the dynamic linker. dlopen would search it by itself, but only for the object
// that calls it, and a sanitizer runtime in a shared library that wraps dlopen becomes that caller.
std::vector<std::string> ProgramSearchPath() {
    std::vector<std::string> folders;
    void* program = dlopen(nullptr, RTLD_LAZY);
    Dl_serinfo size{};
    if (program && dlinfo(program, RTLD_DI_SERINFOSIZE, &size) == 0 && size.dls_size > 0) {
        std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
        auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
        *info = size;
        if (dlinfo(program, RTLD_DI_SERINFO, info) == 0)
            for (unsigned i = 0; i < info->dls_cnt; ++i)
                folders.emplace_back(info->dls_serpath[i].dls_name);
    }
    if (program)
        dlclose(program);
    return folders;
}

void* OpenModule(const std::string& file) {
    for (const std::string& folder : ProgramSearchPath()) {
        const std::string path = folder + "/" + file;
        if (access(path.c_str(), F_OK) == 0)
            return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); // found: its own error if any
    }
    return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL); // the dynamic linker's own search and error
}

} // namespace

TRunParallel LoadParallelEngine(const std::string& file) {
    void* module = OpenModule(file);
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
