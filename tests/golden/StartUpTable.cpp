// The start-up values' whole run on the model alone, without a panel or a window: prints the
// results table that the window's run writes into its list, line by line, for a panel of the
// window's height. Links nothing but the model and the number formats.

#include "spring/core/DrawingScale.h"
#include "spring/core/ResultsTable.h"
#include "spring/core/RunWithoutPanel.h"
#include "spring/core/WindowPanel.h"
#include "tests/support/StartUpParameters.h"

#include <cstdio>
#include <string>
#include <vector>

int main() {
    constexpr Integer panelHeight = SpringPanelHeight;
    const TSpringParameters p = StartUpParameters();
    const TPanelEdge panel{DrawingScale(p, panelHeight), panelHeight};
    auto row = [&](const TRunStep& step) {
        return ResultRow(step.Time, step.Accel, step.Vel, static_cast<Extended>(step.Pos) - p.RestOffset);
    };

    std::vector<std::string> table{ResultHeader()};
    const TRunResult result = RunWithoutPanel(p, panel, [&](const TRunStep& step) {
        // The first row always; a detail row for each drawn frame while the table has room.
        if (step.Index == 0 || (step.Drawn && table.size() < static_cast<std::size_t>(MaxResultLines)))
            table.push_back(row(step));
        return true;
    });
    const TRunStep& last = result.Last;
    table.push_back(EndRow(last.Time, last.Accel, last.Vel, static_cast<Extended>(last.Pos) - p.RestOffset));

    for (const std::string& line : table)
        std::printf("%s\n", line.c_str());
    return 0;
}
