// The program: the command line's grammar first; then one main window with the lab beside it, and
// the message loop that runs until the window is closed.

#include "app/AttachLab.h"
#include "cli/CommandLine.h"
#include "lab/setup/SetupCommands.h"
#include "vcl/Forms.h"
#include "vcl/Icon.h"
#include "window/U_Wobblix2.h"

#include <iostream>

int main(int argc, char** argv) {
    // Commands, --help and wrong arguments end here, before the toolkit starts: no display needed.
    const TCommandLine line = ParseCommandLine(argc, argv);
    if (line.Mode != TCommandLine::TMode::Window)
        return RunCommandLine(line, std::cout, std::cerr);

    Application->Initialize();
    SetApplicationIcon();
    Application->CreateForm(Form1);
    // The lab beside the main window: its menu bar stands for the window's own controls.
    const std::unique_ptr<TLab> lab = AttachLab(*Form1);
    TSetupCommands setups(lab->Menu(), *Form1, SetupControlsOf(*Form1), TRecentSetups::DefaultSettingsFile());
    if (!line.SetupFile.empty())
        setups.OpenWhenShown(line.SetupFile);
    Application->Run();
    return 0;
}
