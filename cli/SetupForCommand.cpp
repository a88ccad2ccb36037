/*
 * Opens a setup file through the checks of OpenSetupFile and copies its values into the TRunSetup
 * that a command runs with. A setup with problems gives no partial result but an exception.
 */
#include "cli/SetupForCommand.h"

#include "lab/setup/core/SetupFile.h"
#include "lab/sweep/core/CommandErrors.h"
#include "spring/core/WindowPanel.h"

TRunSetup ReadSetupForCommand(const std::string& path) {
    const TCheckedSetup opened = OpenSetupFile(path, SpringPanelHeight);
    if (!opened.Ok()) {
        // Gathers every problem on a line of its own below the path, so one attempt shows them
        // all.
        std::string text = "the setup could not be opened from " + path + ":";
        for (const TSetupProblem& problem : opened.Reading.Problems) {
            text += '\n';
            text += Describe(problem);
        }
        // Leaves before Values is read, so the copying below works on a setup that passed.
        throw EBadInput(text);
    }
    const TSetupValues& v = opened.Values;
    TRunSetup setup;
    setup.Parameters.Constrained = v.Displaced;
    setup.Parameters.V0 = v.V0;
    setup.Parameters.X0 = v.X0;
    setup.Parameters.Damping = v.Damping;
    setup.Parameters.SpringK = v.SpringK;
    setup.Parameters.Mass = v.Mass;
    setup.Parameters.Gravity = v.Gravity;
    setup.Parameters.Dt = v.TimeInc; // the field's text after its exit rule
    setup.Parameters.SpringType = v.SpringType;
    setup.TimeScaleIndex = v.ScaleItem;
    setup.DetailRows = v.Detail;
    return setup;
}
