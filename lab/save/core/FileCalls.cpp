/*
 * Passes each call straight to the system, leaving errno as the call set it, and hands out one
 * shared instance built on first use.
 */
#include "lab/save/core/FileCalls.h"

#include <sys/stat.h>
#include <unistd.h>

long long TFileCalls::WriteFile(int descriptor, const void* data, std::size_t size) {
    return ::write(descriptor, data, size);
}

int TFileCalls::SyncFile(int descriptor) {
    return ::fsync(descriptor);
}

int TFileCalls::LinkStatus(const std::string& path, struct stat& status) {
    return ::lstat(path.c_str(), &status);
}

TFileCalls& SystemFileCalls() {
    static TFileCalls calls;
    return calls;
}
