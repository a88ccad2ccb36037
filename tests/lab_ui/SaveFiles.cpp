/*
 * Reads and writes whole files as bytes and sums up a folder as a map from entry name to
 * description. FolderState has Describe look at each entry without following links, so two maps
 * are equal only if names, kinds, permission bits, file contents and link texts match.
 */
#include "SaveFiles.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

namespace {

std::string Describe(const std::string& path) {
    struct stat status {};
    // An entry can vanish between the listing and this look.
    if (::lstat(path.c_str(), &status) != 0)
        return "gone";
    char bits[8];
    std::snprintf(bits, sizeof bits, "%04o", static_cast<unsigned>(status.st_mode & 07777));
    // Only regular files are read; opening a pipe with no writer would block.
    if (S_ISREG(status.st_mode))
        return std::string("file ") + bits + " " + ReadFile(path);
    if (S_ISLNK(status.st_mode)) {
        std::vector<char> text(4096);
        const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
        return "link -> " + std::string(text.data(), length > 0 ? static_cast<std::size_t>(length) : 0);
    }
    if (S_ISDIR(status.st_mode))
        return std::string("folder ") + bits;
    if (S_ISFIFO(status.st_mode))
        return std::string("fifo ") + bits;
    return std::string("other ") + bits;
}

} // namespace

TFolderState FolderState(const std::string& folder) {
    TFolderState state;
    DIR* dir = ::opendir(folder.c_str());
    // A folder that can't be opened gives the same empty map as an empty one.
    if (dir == nullptr)
        return state;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            state[name] = Describe(folder + "/" + name);
    }
    ::closedir(dir);
    return state;
}

std::string EntryNames(const TFolderState& state) {
    std::string names;
    for (const auto& [name, what] : state)
        names += (names.empty() ? "" : " ") + name;
    return names;
}
