#pragma once
// The system calls of a save, as the C library makes them (errno tells why one failed), behind
// one seam, so that tests can fill the disk or put a device at a name without touching a real one.

#include <cstddef>
#include <string>

struct stat;

class TFileCalls {
public:
    virtual ~TFileCalls() = default;
    // write(2): the bytes written, perhaps fewer than asked, or -1.
    virtual long long WriteFile(int descriptor, const void* data, std::size_t size);
    // fsync(2): 0, or -1 when what was written did not reach the disk.
    virtual int SyncFile(int descriptor);
    // lstat(2): 0, or -1.
    virtual int LinkStatus(const std::string& path, struct stat& status);
};

// The system's own calls.
TFileCalls& SystemFileCalls();
