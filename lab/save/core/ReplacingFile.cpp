#include "lab/save/core/ReplacingFile.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As the kernel's own limit on a path's links: beyond it the chain is taken for a loop.
constexpr int MaxLinks = 40;
// The temporary name adds a dot and a suffix to the file's name; this keeps it within NAME_MAX.
constexpr std::size_t MaxNameInTemporary = 200;

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The text of the symbolic link at `path`; false with errno set when it cannot be read.
bool ReadLink(const std::string& path, std::string& text) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            return false;
        if (static_cast<std::size_t>(length) < buffer.size()) {
            text.assign(buffer.data(), static_cast<std::size_t>(length));
            return true;
        }
        buffer.resize(buffer.size() * 2); // it may have been cut off
    }
}

// What a name that is not a regular file turned out to be.
std::string KindOf(unsigned mode) {
    const char* kind = S_ISDIR(mode)    ? "a directory"
                       : S_ISFIFO(mode) ? "a named pipe"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : nullptr;
    return kind != nullptr ? std::string("it is ") + kind + ", not a regular file"
                           : "it is not a regular file";
}

std::string RandomSuffix() {
    static std::mt19937 generator{std::random_device{}()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string suffix(6, ' ');
    for (char& letter : suffix)
        letter = letters[pick(generator)];
    return suffix;
}

// The rename itself reaches the disk with its folder; a failure here leaves the new file in place,
// so it is not reported.
void SyncDirectory(TFileCalls& calls, const std::string& directory) {
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    calls.SyncFile(descriptor);
    ::close(descriptor);
}

} // namespace

TReplacingFile::TReplacingFile(const std::string& path, TFileCalls& calls) : calls_(calls) {
    if (FindTarget(path))
        Create();
}

TReplacingFile::~TReplacingFile() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    if (!committed_ && !temporary_.empty())
        ::unlink(temporary_.c_str());
}

bool TReplacingFile::Fail(int error) {
    if (reason_.empty())
        reason_ = std::strerror(error); // in the language of the user's locale
    return false;
}

bool TReplacingFile::Refuse(std::string reason) {
    if (reason_.empty())
        reason_ = std::move(reason);
    return false;
}

bool TReplacingFile::FindTarget(const std::string& path) {
    if (path.empty())
        return Fail(ENOENT);
    std::string at = path;
    for (int links = 0;; ++links) {
        struct stat status {};
        if (calls_.LinkStatus(at, status) != 0) {
            if (errno != ENOENT)
                return Fail(errno);
            target_ = at; // nothing there yet: a new file (its folder may be missing, which Create says)
            return true;
        }
        if (S_ISLNK(status.st_mode)) {
            // Followed, so that the link stays a link and its target is what is replaced.
            std::string text;
            if (links == MaxLinks)
                return Fail(ELOOP);
            if (!ReadLink(at, text))
                return Fail(errno);
            at = !text.empty() && text.front() == '/' ? text : DirectoryOf(at) + "/" + text;
            continue;
        }
        if (!S_ISREG(status.st_mode))
            return Refuse(KindOf(status.st_mode)); // a pipe, a device: writing there is no save
        target_ = at;
        existed_ = true;
        permissions_ = status.st_mode & 0777; // not set-id bits: the new file's owner is the saver
        return true;
    }
}

bool TReplacingFile::Create() {
    const std::string directory = DirectoryOf(target_);
    const std::string prefix =
        (directory == "/" ? "/." : directory + "/.") + NameOf(target_).substr(0, MaxNameInTemporary) + ".";
    // A new file over an old one starts private and takes the old one's bits before any byte is
    // written; a new file takes what the user's umask gives, as any new file does.
    const mode_t mode = existed_ ? 0600 : 0666;
    for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
        const std::string name = prefix + RandomSuffix();
        descriptor_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor_ >= 0)
            temporary_ = name;
        else if (errno != EEXIST)
            return Fail(errno);
    }
    if (descriptor_ < 0)
        return Fail(EEXIST);
    if (existed_ && ::fchmod(descriptor_, permissions_) != 0)
        return Fail(errno);
    return true;
}

bool TReplacingFile::Write(std::string_view bytes) {
    if (Failed())
        return false;
    while (!bytes.empty()) {
        const long long written = calls_.WriteFile(descriptor_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return Fail(errno);
        }
        // A short write is followed by the rest, whose failure says why; none at all, or more
        // than asked, is a device that does not behave.
        if (written == 0 || static_cast<unsigned long long>(written) > bytes.size())
            return Fail(EIO);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool TReplacingFile::Commit() {
    if (Failed())
        return false;
    // A disk that fills only when the data is laid out (delayed allocation, network file systems)
    // says so here, or at the close.
    if (calls_.SyncFile(descriptor_) != 0)
        return Fail(errno);
    const int descriptor = std::exchange(descriptor_, -1);
    if (::close(descriptor) != 0 && errno != EINTR)
        return Fail(errno);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        return Fail(errno);
    committed_ = true;
    SyncDirectory(calls_, DirectoryOf(target_));
    return true;
}
