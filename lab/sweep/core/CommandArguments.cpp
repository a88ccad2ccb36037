// Reading the command line's words for a run and a sweep.

#include "lab/sweep/core/CommandArguments.h"

#include "lab/sweep/core/CommandErrors.h"
#include "vcl/core/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

// Constants at namespace scope are private to their file by default; the extern declarations in
// the included header give these three external linkage.
const char* const RunUsage =
    "usage: wobblix run [SETUP] [--set key=value ...] [--limit-periods N|--limit-time T] [--csv FILE|-]";
const char* const SweepUsage = "usage: wobblix sweep [SETUP] --vary key --from A --to B --runs N [--log] "
                               "[--set key=value ...] [--limit-periods N|--limit-time T] [--csv FILE|-]";
const char* const RunSweepHelp =
    "wobblix run: one run of the spring without a window, as Start makes it.\n"
    "  wobblix run [SETUP] [--set key=value ...] [--limit-periods N|--limit-time T] [--csv FILE|-]\n"
    "  Writes the results list (the window's lines, the end row included), or with --csv the CSV of\n"
    "  every step as File > Save Results As... writes it (- for the standard output).\n"
    "wobblix sweep: many runs, one value varied, in parallel on every CPU.\n"
    "  wobblix sweep [SETUP] --vary key --from A --to B --runs N [--log] [--set key=value ...]\n"
    "                [--limit-periods N|--limit-time T] [--csv FILE|-]\n"
    "  Writes the sweep's table (tab separated, or with --csv as CSV): the varied key, measured_period,\n"
    "  measured_damping_ratio, max_displacement, time_to_rest, end_reason, energy_drift,\n"
    "  undamped_period, damped_period, steps_period. --runs from 2 to 10000; --log spaces the values by\n"
    "  their logarithm; time increments are rounded to hundredths and repeats dropped.\n"
    "Keys: v0 damping k mass gravity dt x0 (numbers, in the locale's notation as the window's fields\n"
    "  take them; dt from 0.01 to 1.0), start rest|displaced, spring pull-only|push-pull,\n"
    "  scale 1|2|4|8, detail on|off. The other values are the window's start-up values.\n"
    "Limit: a run that does not come to rest stops after N undamped periods (default 100, at most\n"
    "  1000000) or T seconds of model time (at most 10000000), and at most 10^9 steps; a stopped run\n"
    "  ends with its end row, as Stop ends it, and says so on the standard error.\n"
    "Exit status: 0 done; 1 a run's fault (its message on the standard error) or a file not written;\n"
    "  2 a bad argument or value (the window's message for it, or the usage).\n";

namespace {

// Does not return, and callers rely on it: they go on to use the value or position whose absence
// led here.
[[noreturn]] void Usage(const char* usage) {
    throw EBadInput(usage);
}

// StrToFloat's message is kept and only the type changes, so a number that cannot be read reaches
// the caller as EBadInput, like the other refusals here.
Extended FieldNumber(const std::string& text) {
    try {
        return StrToFloat(text);
    } catch (const Exception& error) {
        throw EBadInput(error.Message());
    }
}

TRunLimit LimitOf(const std::string& option, const std::string& text) {
    // Anything but --limit-periods counts as seconds; ReadOption calls this for the two limit
    // options only.
    const TRunLimit limit{option == "--limit-periods" ? TRunLimit::TKind::Periods : TRunLimit::TKind::Seconds,
                          FieldNumber(text)};
    if (const char* refusal = LimitRefusal(limit))
        throw EBadInput(refusal);
    return limit;
}

void SetPair(TRunSetup& setup, const std::string& pair, const char* usage) {
    // Split at the first '=': `k=250` gives key k and text 250, `k=` an empty text, and `k=1=2`
    // the text 1=2, which is left to SetSetupValue to judge.
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos)
        Usage(usage);
    const std::optional<TSetupKey> key = SetupKeyNamed(pair.substr(0, equals));
    if (!key)
        throw EBadInput("Unknown key: " + pair.substr(0, equals));
    SetSetupValue(setup, *key, pair.substr(equals + 1));
}

// Reads the options both commands know; answers false for a word it leaves to the caller.
class TCommonReader {
public:
    TCommonReader(const std::vector<std::string>& args, const char* usage) : args_(args), usage_(usage) {}

    // Looks through all the words, a value's place included, so `--csv --help` asks for help too.
    bool Help() const { return std::find(args_.begin(), args_.end(), "--help") != args_.end(); }
    bool Done() const { return next_ >= args_.size(); }
    // Needs Done() to be false, since the index is not checked. The reference points into the
    // caller's vector and stays good while later words are taken.
    const std::string& Word() { return args_[next_++]; }
    // Takes the next word whatever it looks like, so `--from -5` and `--csv -` work; only running
    // out of words is a usage error.
    const std::string& Value() {
        if (Done())
            Usage(usage_);
        return Word();
    }

    // The setup file comes first and its values first: the options then change them.
    void ReadSetupFile(TCommandCommon& common, const TSetupFileReader& readSetup) {
        // Only the first word can name a file. It has to be read before the options because it
        // replaces the whole Setup, and a --set applied earlier would be lost.
        if (Done() || args_[next_].starts_with("-"))
            return;
        const std::string& path = Word();
        if (!readSetup)
            throw EBadInput("Setup files cannot be read yet: " + path);
        common.Setup = readSetup(path);
    }

    bool ReadOption(const std::string& word, TCommandCommon& common) {
        if (word == "--set") {
            // --set may be repeated; the pairs are applied in the order of the words.
            SetPair(common.Setup, Value(), usage_);
        } else if (word == "--limit-periods" || word == "--limit-time") {
            // A default limit is already in place, so its value cannot tell whether one was given;
            // the flag can. Both options share it, so `--limit-periods 5 --limit-time 3` is
            // refused. For the CSV the optional itself tells.
            if (limitGiven_)
                Usage(usage_);
            limitGiven_ = true;
            common.Limit = LimitOf(word, Value());
        } else if (word == "--csv") {
            if (common.Csv)
                Usage(usage_);
            common.Csv = Value();
        } else {
            return false;
        }
        return true;
    }

private:
    const std::vector<std::string>& args_;
    const char* usage_;
    std::size_t next_ = 0;
    bool limitGiven_ = false;
};

int RunsOf(const std::string& text) {
    int runs = 0;
    // from_chars stops at the first character that does not fit: for `12x` it yields 12 with `end`
    // on the x, so `end` is checked as well. An overflow comes back as an error code, not an
    // exception.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), runs);
    // The limits in the message are written out and must follow MinSweepRuns and MaxSweepRuns.
    if (error != std::errc() || end != text.data() + text.size() || runs < MinSweepRuns ||
        runs > MaxSweepRuns)
        throw EBadInput("The number of runs must be from 2 to 10000");
    return runs;
}

Single SweepEnd(const std::string& text) {
    // Two steps can fail: a text that is no number, and a number that ToSingle refuses. Both come
    // out as EBadInput.
    const Extended value = FieldNumber(text);
    try {
        return ToSingle(value);
    } catch (const Exception& error) {
        throw EBadInput(error.Message());
    }
}

} // namespace

TRunArguments ParseRunArguments(const std::vector<std::string>& args, const TSetupFileReader& readSetup) {
    TRunArguments parsed;
    TCommonReader reader(args, RunUsage);
    if ((parsed.Common.Help = reader.Help()))
        return parsed;
    reader.ReadSetupFile(parsed.Common, readSetup);
    // A word ReadOption does not know, a second file name included, ends in the usage.
    while (!reader.Done())
        if (!reader.ReadOption(reader.Word(), parsed.Common))
            Usage(RunUsage);
    return parsed;
}

TSweepArguments ParseSweepArguments(const std::vector<std::string>& args, const TSetupFileReader& readSetup) {
    TSweepArguments parsed;
    TCommonReader reader(args, SweepUsage);
    if ((parsed.Common.Help = reader.Help()))
        return parsed;
    reader.ReadSetupFile(parsed.Common, readSetup);
    // Optionals, so that a missing option differs from a given 0, and a repeated one fails its `!`
    // test and falls through to the usage. --log has no such test and may be repeated.
    std::optional<TSetupKey> key;
    std::optional<Single> from, to;
    std::optional<int> runs;
    while (!reader.Done()) {
        const std::string& word = reader.Word();
        if (reader.ReadOption(word, parsed.Common))
            continue;
        if (word == "--vary" && !key) {
            const std::string& name = reader.Value();
            key = SetupKeyNamed(name);
            if (!key)
                throw EBadInput("Unknown key: " + name);
        } else if (word == "--from" && !from) {
            from = SweepEnd(reader.Value());
        } else if (word == "--to" && !to) {
            to = SweepEnd(reader.Value());
        } else if (word == "--runs" && !runs) {
            runs = RunsOf(reader.Value());
        } else if (word == "--log") {
            parsed.Plan.Logarithmic = true;
        } else {
            Usage(SweepUsage);
        }
    }
    if (!key || !from || !to || !runs)
        Usage(SweepUsage);
    // Copied only after the last word, because --set and the limit options may follow --vary.
    // CheckSweepPlan then sees the plan complete.
    parsed.Plan.Base = parsed.Common.Setup;
    parsed.Plan.Key = *key;
    parsed.Plan.From = *from;
    parsed.Plan.To = *to;
    parsed.Plan.Runs = *runs;
    parsed.Plan.Limit = parsed.Common.Limit;
    CheckSweepPlan(parsed.Plan);
    return parsed;
}
