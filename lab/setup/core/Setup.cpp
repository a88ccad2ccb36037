#include "lab/setup/core/Setup.h"

std::string Describe(const TSetupProblem& problem) {
    std::string where = problem.Key;
    if (problem.Line > 0)
        where +=
            (where.empty() ? "line " : " (line ") + std::to_string(problem.Line) + (where.empty() ? "" : ")");
    return where.empty() ? problem.Text : where + ": " + problem.Text;
}
