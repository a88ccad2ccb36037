/*
 * Tests opening a setup from disk: which paths are refused and with what words, where the size
 * limit lies, and that a good file yields its values. Each test writes its files into a temporary
 * directory through Write and opens them with OpenSetupFile, mostly by way of FirstProblem. The
 * directory is made before each test and removed after it.
 */
#include "lab/setup/core/SetupFile.h"
#include "tests/setup/SetupTexts.h"
#include "vcl/core/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class SetupFileTest : public testing::Test {
protected:
    void SetUp() override {
        SetDecimalSeparatorOverride('.');
        // The process id keeps test processes that run at the same time out of each other's files.
        dir_ = fs::temp_directory_path() / ("wobblix-setup-file-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        SetDecimalSeparatorOverride('\0');
        // Removing entries needs the owner's rights on the directory, so they are added before
        // remove_all. The locked file needs none of its own to be deleted.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }

    // The stream is a temporary, closed at the end of its statement, so the file is complete
    // before its path is returned.
    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // An empty result means that the file opened without a problem.
    static std::string FirstProblem(const std::string& path) {
        const TCheckedSetup r = OpenSetupFile(path, 501);
        return r.Reading.Problems.empty() ? std::string() : Describe(r.Reading.Problems.front());
    }

    fs::path dir_;
};

TEST_F(SetupFileTest, AGoodFileOpens) {
    const TCheckedSetup r = OpenSetupFile(Write("good.wobblix", StartUpSetup()), 501);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Values.Mass, 15.0f);
}

// Opening a pipe for reading normally waits for a writer, and this one has none, so the kind of
// file has to be found out without such an open or the test would hang.
TEST_F(SetupFileTest, EveryFileThatIsNoSetupIsRefused) {
    ::mkfifo((dir_ / "pipe").c_str(), 0600);
    fs::create_directories(dir_ / "folder.wobblix");
    struct Case {
        const char* name;
        std::string path;
        const char* problem;
    };
    const Case cases[] = {
        {"missing", (dir_ / "missing.wobblix").string(), "the file does not exist"},
        {"below a file", Write("plain", "x") + "/below.wobblix", "the file does not exist"},
        {"a folder", (dir_ / "folder.wobblix").string(), "this is a folder, not a setup file"},
        {"a pipe", (dir_ / "pipe").string(), "this is not a regular file"},
        {"empty", Write("empty.wobblix", ""), "the file is empty"},
        {"not UTF-8", Write("latin1.wobblix", WithLine("x0", "# d\xE9plac\xE9\nx0 = 100")),
         "line 8: the file is not UTF-8 text"},
        {"over 1 MiB", Write("big.wobblix", StartUpSetup() + std::string(1024 * 1024, '#')),
         "the file is larger than 1 MiB (1048724 bytes) and was not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FirstProblem(c.path), c.problem);
    }
}

TEST_F(SetupFileTest, AFileOfExactly1MiBIsRead) {
    // The # turns the padding into a comment, so the text stays a valid setup while it is filled
    // up to exactly MaxSetupBytes. The limit itself is still allowed.
    std::string text = StartUpSetup() + "#";
    text += std::string(static_cast<std::size_t>(MaxSetupBytes) - text.size(), ' ');
    EXPECT_EQ(FirstProblem(Write("full.wobblix", text)), "");
}

TEST_F(SetupFileTest, AnUnreadableFileSaysWhy) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const std::string path = Write("locked.wobblix", StartUpSetup());
    fs::permissions(path, fs::perms::none);
    EXPECT_EQ(FirstProblem(path), "the file cannot be read: Permission denied");
}

} // namespace
