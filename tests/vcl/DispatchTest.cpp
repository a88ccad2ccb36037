// Every handler runs through Dispatch: whatever it raises becomes one standard error box and the
// message loop goes on.

#include "vcl/Dispatch.h"
#include "tests/support/FakeServices.h"
#include "tests/support/Gui.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include <unistd.h>

namespace {

// One error and the box text expected for it. Dispatch itself calls raise, so the exception starts
// inside the code under test.
struct ThrowCase {
    const char* name;
    std::function<void()> raise;
    const char* text;
};

TEST(Dispatch, ReportsEveryErrorInOneStandardBox) {
    // The text gains a full stop only where it lacks one: "Broken" becomes "Broken.", a message
    // that ends in one stays as it is, and an empty message leaves just ".".
    const ThrowCase cases[] = {
        {"message without full stop", [] { throw Exception("Broken"); }, "Broken."},
        {"message with full stop", [] { throw Exception("Mass and Spring constant should be positive."); },
         "Mass and Spring constant should be positive."},
        {"fault", [] { throw EZeroDivide(); }, "Floating point division by zero."},
        {"conversion", [] { throw EConvertError("'-' is not a valid floating point value"); },
         "'-' is not a valid floating point value."},
        {"standard exception", [] { throw std::runtime_error("vector too long"); }, "vector too long."},
        {"empty message", [] { throw Exception(""); }, "."},
    };
    for (const ThrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake keeps adding to its list, so without this the count below would include the
        // boxes of earlier cases.
        Fake().Dialogs.clear();
        EXPECT_NO_THROW(Dispatch(c.raise));
        // Must stop the test on failure, as front() on an empty list is undefined.
        ASSERT_EQ(Fake().Dialogs.size(), 1u);
        const TDialog& box = Fake().Dialogs.front();
        EXPECT_EQ(box.Caption, Application->Title());
        EXPECT_EQ(box.Text, c.text);
        EXPECT_EQ(box.Icon, TDialogIcon::Error);
        EXPECT_EQ(box.Buttons, std::vector<std::string>{"OK"});
    }
}

TEST(Dispatch, TitleIsTheExecutableNameByTheTitleRule) {
    EXPECT_EQ(Application->Title(), "test_vcl"); // this executable
    struct Case {
        const char* file;
        const char* title;
    };
    // The name is cut at its first dot, its first character stays and the rest becomes lower case:
    // "WOBBLIX2.EXE" gives "Wobblix2", while "wobblix2" keeps its small w. A leading dot leaves
    // nothing.
    const Case cases[] = {
        {"Wobblix2", "Wobblix2"}, {"WOBBLIX2.EXE", "Wobblix2"},    {"wobblix2", "wobblix2"},
        {"Test_VCL", "Test_vcl"}, {"Wobblix2.v1.run", "Wobblix2"}, {"", ""},
        {".hidden", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplicationTitle(c.file), c.title) << c.file;
}

// Started through a link of another name, a program still takes its title from the real file.
TEST(Dispatch, TitleFollowsTheRealFileThroughALink) {
    const std::filesystem::path program = WOBBLIX_PRINT_TITLE;
    // The process id keeps test runs at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vcl-title-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // By the title rule this name would give "Other", so a title taken from the link would show.
    const std::filesystem::path link = dir / "Other.Name";
    std::filesystem::create_symlink(program, link);
    // Returns all the program prints, or an empty string if it can't be started, which fails the
    // comparisons below.
    const auto output = [](const std::filesystem::path& path) {
        std::string printed;
        if (FILE* pipe = popen(path.c_str(), "r")) {
            char buffer[256];
            while (fgets(buffer, sizeof buffer, pipe) != nullptr)
                printed += buffer;
            pclose(pipe);
        }
        return printed;
    };
    EXPECT_EQ(output(program), "title=[Printtitle]\n") << "started by its own name";
    EXPECT_EQ(output(link), "title=[Printtitle]\n") << "started through the link";
    // Removes the link but not the program it points to.
    std::filesystem::remove_all(dir);
}

TEST(Dispatch, ClickThatThrowsLeavesTheLoopRunning) {
    TForm form(Application);
    TButton button(&form);
    button.SetParent(&form);
    int clicks = 0;
    button.OnClick = [&](TObject*) {
        // Counts before it throws, so only the first click fails.
        if (++clicks == 1)
            throw EOverflow();
    };
    ShowAndActivate(form);
    PostClick(button);
    PostClick(button);
    Application->ProcessMessages();
    EXPECT_EQ(clicks, 2);
    // The second click raised nothing, so it adds no box.
    ASSERT_EQ(Fake().Dialogs.size(), 1u);
    EXPECT_EQ(Fake().Dialogs[0].Text, "Floating point overflow.");
}

} // namespace
