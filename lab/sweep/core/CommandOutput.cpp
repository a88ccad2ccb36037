#include "lab/sweep/core/CommandOutput.h"

#include <fstream>
#include <ostream>

bool WriteCommandCsv(const std::string& target, std::ostream& out, std::ostream& err,
                     const std::function<bool(const std::function<bool(std::string_view)>&)>& write) {
    if (target == "-")
        return write([&out](std::string_view piece) {
            out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            return static_cast<bool>(out);
        });
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    const bool written = file && write([&file](std::string_view piece) {
                             file.write(piece.data(), static_cast<std::streamsize>(piece.size()));
                             return static_cast<bool>(file);
                         });
    file.close();
    if (written && file)
        return true;
    err << "Cannot write " << target << '\n';
    return false;
}
