// Random setup files through the reader and the checks. The first byte picks what the path is (a
// file holding the rest, that file padded beyond 1 MiB, a folder, nothing) and the decimal
// separator; the rest is the file's text. A setup either opens with every value within the
// window's rules, and then writes and reads back to the same values, or is refused with at least
// one problem that says something.

#include "lab/setup/core/SetupFile.h"
#include "lab/setup/core/SetupWrite.h"
#include "spring/core/Parameters.h"
#include "spring/core/TimeIncrement.h"
#include "vcl/core/Text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto path =
            std::filesystem::temp_directory_path() / ("wobblix-fuzz-setup-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

bool Same(Single a, Single b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void CheckAccepted(const TSetupValues& v) {
    for (Single value : {v.V0, v.Damping, v.SpringK, v.Mass, v.Gravity, v.Dt, v.X0, v.TimeInc})
        if (!std::isfinite(value))
            Fail("an accepted value that is not finite");
    if (!(v.Mass > 0) || !(v.SpringK > 0) || !(v.Damping >= 0 && v.Damping <= 1) || !(v.Gravity >= 0))
        Fail("an accepted set that the spring refuses");
    if (!TimeIncrementInRange(v.Dt) || v.TimeInc != RoundedTimeIncrement(v.Dt) || v.TimeInc < 0.0095f ||
        v.TimeInc > 1.0f)
        Fail("an accepted time increment outside its rule");
    if (v.SpringType < 0 || v.SpringType > 1 || v.ScaleItem < 0 || v.ScaleItem > 3)
        Fail("an accepted choice that is no item");
    (void)RestOffsetOf(v.Gravity, v.Mass, v.SpringK); // raises if it would fault

    const TCheckedSetup again = CheckSetupText(SetupText(v), 501);
    if (!again.Ok())
        Fail("a written setup that does not open");
    const TSetupValues& b = again.Values;
    if (!Same(b.V0, v.V0) || !Same(b.Damping, v.Damping) || !Same(b.SpringK, v.SpringK) ||
        !Same(b.Mass, v.Mass) || !Same(b.Gravity, v.Gravity) || !Same(b.Dt, v.Dt) || !Same(b.X0, v.X0) ||
        b.Displaced != v.Displaced || b.SpringType != v.SpringType || b.ScaleItem != v.ScaleItem ||
        b.Detail != v.Detail)
        Fail("a written setup that reads back to other values");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const unsigned mode = data[0] & 3u;
    SetDecimalSeparatorOverride((data[0] & 4u) != 0 ? ',' : '.');
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::filesystem::path path = Folder() / "case.wobblix";
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    if (mode == 0 || mode == 1) {
        std::ofstream(path, std::ios::binary) << text;
        if (mode == 1) // beyond the limit, as a sparse file: nothing to write
            std::filesystem::resize_file(path, static_cast<std::uintmax_t>(MaxSetupBytes) + 1 + text.size());
    } else if (mode == 2) {
        std::filesystem::create_directories(path);
    } // mode 3: no file at all

    try {
        const TCheckedSetup checked = OpenSetupFile(path.string(), 501);
        if (checked.Ok()) {
            if (mode != 0)
                Fail("a folder, a missing or an oversized file opened");
            CheckAccepted(checked.Values);
        } else {
            for (const TSetupProblem& problem : checked.Reading.Problems)
                if (problem.Text.empty())
                    Fail("a problem that says nothing");
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "escaped: %s\n", error.what());
        std::abort();
    }
    SetDecimalSeparatorOverride('\0');
    return 0;
}
