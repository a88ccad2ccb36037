// Any bytes as the words after `run` or `sweep` (the first byte picks which; the words are split at
// newlines): the parsers and the sweep's plan never crash, hang or throw anything but their own
// refusal with a message, and a short run with its CSV on the standard output goes through the
// whole command, which exits with 0, 1 or 2.

#include "lab/sweep/core/CommandErrors.h"
#include "lab/sweep/core/RunCommand.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

std::vector<std::string> Words(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            words.emplace_back();
        else
            words.back() += static_cast<char>(data[i]);
    }
    if (words.back().empty())
        words.pop_back();
    return words;
}

// Short enough to run whole, and writing no file.
bool Harmless(const std::vector<std::string>& words, const TRunArguments& parsed) {
    if (parsed.Common.Csv && *parsed.Common.Csv != "-")
        return false;
    try {
        const TSpringParameters& p = parsed.Common.Setup.Parameters;
        if (!(p.SpringK > 0 && p.Mass > 0))
            return true; // refused at once
        return LimitSteps(parsed.Common.Limit, WithRestOffset(p)) <= 20000 && words.size() < 64;
    } catch (const Exception&) {
        return true; // faults before the first step
    }
}

void Command(const std::vector<std::string>& words, bool sweep) {
    try {
        if (sweep) {
            const TSweepArguments parsed = ParseSweepArguments(words, nullptr);
            if (!parsed.Common.Help && SweepValues(parsed.Plan).Values.empty())
                Fail("a sweep without values");
            return;
        }
        const TRunArguments parsed = ParseRunArguments(words, nullptr);
        if (!Harmless(words, parsed))
            return;
    } catch (const EBadInput& error) {
        if (error.Message().empty())
            Fail("a refusal without a message");
        return;
    }
    std::ostringstream out, err;
    const int status = RunCommand(words, out, err);
    if (status < 0 || status > 2)
        Fail("an exit status beyond 0, 1 and 2");
    if (status != 0 && err.str().empty())
        Fail("a failure without a message");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 1024)
        return 0;
    Command(Words(data + 1, size - 1), data[0] % 2 == 1);
    return 0;
}
