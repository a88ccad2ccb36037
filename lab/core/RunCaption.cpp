/*
 * Puts a run's parameters into words, alone or against another run. Parts gives the same eight
 * places in the same order for every run, so two runs are compared place by place as text, and the
 * public functions differ only in which parts they join and in what order.
 */
#include "lab/core/RunCaption.h"

#include <charconv>
#include <vector>

namespace {

std::string Shortest(Single value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The caption's parts, each with the value that sets it apart.
std::vector<std::string> Parts(const TSpringParameters& p) {
    // The number and order of the parts must not depend on the run, because the callers compare by
    // index; "from rest" therefore holds the place of X0.
    return {"k " + Shortest(p.SpringK),
            "m " + Shortest(p.Mass),
            "damping " + Shortest(p.Damping),
            "g " + Shortest(p.Gravity),
            "V0 " + Shortest(p.V0),
            p.Constrained ? "X0 " + Shortest(p.X0) : std::string("from rest"),
            IsPullOnly(p.SpringType) ? "Pull only" : "Push/Pull",
            "Δt " + Shortest(p.Dt)};
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

} // namespace

std::string RunCaption(const TSpringParameters& run) {
    return Joined(Parts(run));
}

std::string RunDifference(const TSpringParameters& other, const TSpringParameters& run) {
    const std::vector<std::string> theirs = Parts(other);
    const std::vector<std::string> ours = Parts(run);
    std::vector<std::string> differing;
    for (std::size_t i = 0; i < theirs.size(); ++i)
        if (theirs[i] != ours[i])
            differing.push_back(theirs[i]);
    return differing.empty() ? "the same parameters" : Joined(differing);
}

std::string RunParametersAgainst(const TSpringParameters& run, const TSpringParameters& before) {
    const std::vector<std::string> ours = Parts(run);
    const std::vector<std::string> theirs = Parts(before);
    std::vector<std::string> differing, same;
    // Each part goes to one of the two lists, and both keep the caption's order.
    for (std::size_t i = 0; i < ours.size(); ++i)
        (ours[i] != theirs[i] ? differing : same).push_back(ours[i]);
    // With either list empty the semicolon would have nothing on one side, so the plain caption is
    // returned.
    if (differing.empty() || same.empty())
        return Joined(ours);
    return Joined(differing) + "; " + Joined(same);
}
