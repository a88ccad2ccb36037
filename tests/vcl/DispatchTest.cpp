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

struct ThrowCase {
    const char* name;
    std::function<void()> raise;
    const char* text;
};

TEST(Dispatch, ReportsEveryErrorInOneStandardBox) {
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
        Fake().Dialogs.clear();
        EXPECT_NO_THROW(Dispatch(c.raise));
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
    const Case cases[] = {
        {"Wobblix2", "Wobblix2"}, {"WOBBLIX2.EXE", "Wobblix2"},    {"wobblix2", "wobblix2"},
        {"Test_VCL", "Test_vcl"}, {"Wobblix2.v1.run", "Wobblix2"}, {"", ""},
        {".hidden", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplicationTitle(c.file), c.title) << c.file;
}

// Started through a link of another name, the program still takes its title from the real file.
TEST(Dispatch, TitleFollowsTheRealFileThroughALink) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vcl-title-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path link = dir / "Other.Name";
    std::filesystem::create_symlink(self, link);
    const std::string command =
        link.string() + " --gtest_also_run_disabled_tests --gtest_filter=Dispatch.DISABLED_PrintTitle";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        pclose(pipe);
    }
    std::filesystem::remove_all(dir);
    EXPECT_NE(output.find("title=[test_vcl]"), std::string::npos) << output;
}

// Run only by the test above, in a process started through the link.
TEST(Dispatch, DISABLED_PrintTitle) {
    std::printf("title=[%s]\n", Application->Title().c_str());
}

TEST(Dispatch, ClickThatThrowsLeavesTheLoopRunning) {
    TForm form(Application);
    TButton button(&form);
    button.SetParent(&form);
    int clicks = 0;
    button.OnClick = [&](TObject*) {
        if (++clicks == 1)
            throw EOverflow();
    };
    ShowAndActivate(form);
    PostClick(button);
    PostClick(button);
    Application->ProcessMessages();
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(Fake().Dialogs.size(), 1u);
    EXPECT_EQ(Fake().Dialogs[0].Text, "Floating point overflow.");
}

} // namespace
