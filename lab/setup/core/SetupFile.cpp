#include "lab/setup/core/SetupFile.h"

#include "lab/setup/core/SetupParse.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TSetupBytes Refused(const std::string& text) {
    TSetupBytes out;
    out.Problems.push_back({"", 0, text});
    return out;
}

std::string Reason(int error) {
    return std::strerror(error);
}

// Closes the descriptor on every way out.
struct Descriptor {
    int Fd;
    ~Descriptor() {
        if (Fd >= 0)
            ::close(Fd);
    }
};

} // namespace

TSetupBytes ReadSetupBytes(const std::string& path) {
    struct stat info {};
    // The kind and size are looked at before opening, so a folder, a pipe or an oversized file is
    // refused without being opened.
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Refused("the file does not exist");
        return Refused("the file cannot be read: " + Reason(errno));
    }
    if (S_ISDIR(info.st_mode))
        return Refused("this is a folder, not a setup file");
    if (!S_ISREG(info.st_mode))
        return Refused("this is not a regular file");
    if (info.st_size > MaxSetupBytes)
        return Refused("the file is larger than 1 MiB (" + std::to_string(info.st_size) +
                       " bytes) and was not read");

    // Not blocking: the file may have been replaced by a pipe since the look above.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (file.Fd < 0)
        return Refused("the file cannot be read: " + Reason(errno));
    // Asked again of the open descriptor, because the path may name something else by now; this
    // answer is about the very file that is read.
    if (::fstat(file.Fd, &info) != 0 || !S_ISREG(info.st_mode))
        return Refused("this is not a regular file");

    TSetupBytes out;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(file.Fd, buffer, sizeof buffer);
        if (got < 0) {
            // A signal interrupted the call before any byte arrived, so it is tried again.
            if (errno == EINTR)
                continue;
            return Refused("the file cannot be read: " + Reason(errno));
        }
        if (got == 0)
            break;
        out.Bytes.append(buffer, static_cast<std::size_t>(got));
        if (static_cast<long long>(out.Bytes.size()) > MaxSetupBytes) // it grew meanwhile
            return Refused("the file is larger than 1 MiB and was not read");
    }
    if (out.Bytes.empty())
        return Refused("the file is empty");
    return out;
}

// Decodes one code point per turn. The lead byte gives the number of continuation bytes, the
// smallest code that length may carry and the first bits of the code. `line` goes up with each
// newline passed, so on success it ends as the number of the last line.
bool IsUtf8(std::string_view text, int& line) {
    line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n')
            ++line;
        int more = 0;
        unsigned min = 0;
        unsigned code = c;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, min = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(more) >= text.size())
            return false; // cut short at the end
        for (int k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC, the
            // euro sign.
            code = (code << 6) | (next & 0x3F);
        }
        // No overlong forms, no surrogates, nothing beyond U+10FFFF.
        if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

TCheckedSetup CheckSetupText(std::string_view text, Integer panelHeight) {
    TCheckedSetup out;
    int line = 0;
    if (!IsUtf8(text, line)) {
        out.Reading.Problems.push_back({"", line, "the file is not UTF-8 text"});
        return out;
    }
    out.Reading = ParseSetup(text);
    // Values are worked out only from a reading without problems; otherwise they stay as
    // constructed and must not be used.
    if (out.Reading.Ok())
        out.Values = CheckSetup(out.Reading.Setup, panelHeight, out.Reading.Problems);
    return out;
}

TCheckedSetup OpenSetupFile(const std::string& path, Integer panelHeight) {
    TSetupBytes bytes = ReadSetupBytes(path);
    if (!bytes.Problems.empty()) {
        TCheckedSetup out;
        out.Reading.Problems = std::move(bytes.Problems);
        return out;
    }
    return CheckSetupText(bytes.Bytes, panelHeight);
}
