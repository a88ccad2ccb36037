#pragma once
// The file-system half of a save: a new file beside the chosen one that takes its place only once
// everything is written and on the disk. Every system call's result is checked; the first failure
// is kept, with its reason in the user's language, and the new file is removed unless committed.

#include "lab/save/core/FileCalls.h"

#include <string>
#include <string_view>

class TReplacingFile {
public:
    // Finds the file to write (the end of a chain of symbolic links, also of one that points at
    // nothing yet), refuses anything there that is not a regular file, and creates the new file.
    // The writes, flushes and looks at names go through `calls`.
    explicit TReplacingFile(const std::string& path, TFileCalls& calls = SystemFileCalls());
    ~TReplacingFile(); // removes the new file unless it replaced the old one
    TReplacingFile(const TReplacingFile&) = delete;
    TReplacingFile& operator=(const TReplacingFile&) = delete;

    // Writes every byte, or fails; false once anything failed.
    bool Write(std::string_view bytes);
    // Puts what was written on the disk, gives the new file the old one's permission bits and
    // puts it in the old one's place; false when any of that failed (the old file stays).
    bool Commit();

    bool Failed() const { return !reason_.empty(); }
    // Why it failed: the C library's message for the system's error ("No space left on device"),
    // or what the name turned out to be ("it is a named pipe, not a regular file").
    const std::string& Reason() const { return reason_; }

private:
    bool Fail(int error);
    bool Refuse(std::string reason);
    bool FindTarget(const std::string& path);
    bool Create();

    TFileCalls& calls_;
    std::string target_;    // the file replaced or created
    std::string temporary_; // the new file, beside it
    int descriptor_ = -1;
    bool existed_ = false;
    unsigned permissions_ = 0; // the old file's rwx bits
    bool committed_ = false;
    std::string reason_;
};
