/*
 * Reads a file whole into a string, turning failures into EMeasuredData. The size is checked
 * twice: from the file's status before reading, and again after each block.
 */
#include "lab/measured/core/MeasuredFile.h"

#include "lab/measured/core/MeasuredErrors.h"
#include "lab/measured/core/MeasuredLimits.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// `error` is a copy of errno taken at the call, so building the message cannot change it.
[[noreturn]] void Refuse(const std::string& path, int error) {
    throw EMeasuredData("Cannot read \"" + path + "\": " + std::strerror(error) + ".");
}

[[noreturn]] void RefuseSize() {
    throw EMeasuredData(
        "The file is larger than 64 MiB: measured data is read from files of at most 64 MiB.");
}

} // namespace

std::string ReadMeasuredFile(const std::string& path) {
    std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        Refuse(path, errno);
    struct stat status {};
    if (fstat(fileno(file.get()), &status) != 0)
        Refuse(path, errno);
    // On POSIX systems a directory can be opened for reading, so it is refused here by name.
    if (S_ISDIR(status.st_mode))
        Refuse(path, EISDIR);
    if (S_ISREG(status.st_mode) && static_cast<unsigned long long>(status.st_size) > MaxMeasuredBytes)
        RefuseSize();
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        text.append(buffer, got);
        if (text.size() > MaxMeasuredBytes)
            RefuseSize(); // the file grew, or is no regular file
        // A short block means the end or an error, and only ferror tells them apart.
        if (got < sizeof buffer) {
            if (std::ferror(file.get()))
                Refuse(path, errno);
            return text;
        }
    }
}
