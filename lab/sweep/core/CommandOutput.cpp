#include "lab/sweep/core/CommandOutput.h"

#include "lab/save/core/ReplacingFile.h"

#include <ostream>

bool WriteCommandCsv(const std::string& target, std::ostream& out, std::ostream& err,
                     const std::function<bool(const std::function<bool(std::string_view)>&)>& write,
                     TFileCalls& calls) {
    if (target == "-")
        return write([&out](std::string_view piece) {
            out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            return static_cast<bool>(out);
        });
    // As the window's saves: a new file beside the old one, which it replaces only once every
    // byte is written and on the disk.
    std::string reason;
    {
        TReplacingFile file(target, calls);
        const bool written =
            !file.Failed() && write([&file](std::string_view piece) { return file.Write(piece); });
        if (written && file.Commit())
            return true;
        reason = file.Failed() ? file.Reason() : "the content could not be made";
    }
    err << "Cannot write " << target << ": " << reason << '\n';
    return false;
}
