// The saves against real file systems, each in a child process so that nothing else meets them:
// a file-size limit, and where the machine allows a private mount namespace, a full tmpfs and a
// read-only one. For the CSV, the PNG and the SVG, with and without a file there: the folder stays
// as it was and exactly one error box names the cause.

#include "LabFixture.h"
#include "SaveFiles.h"
#include "lab/ExportGraph.h"
#include "lab/SaveResults.h"
#include "tests/lab_ui/LabPlotParts.h"

#include <QTemporaryDir>

#include <qcustomplot.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace {

// Runs `body` in a forked child and returns its answer, or how the child ended.
std::string InChild(const std::function<std::string()>& body) {
    int ends[2];
    if (::pipe(ends) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child < 0)
        return "no child";
    if (child == 0) {
        ::close(ends[0]);
        const std::string answer = body();
        for (std::size_t at = 0; at < answer.size();) {
            const ssize_t written = ::write(ends[1], answer.data() + at, answer.size() - at);
            if (written <= 0)
                break;
            at += static_cast<std::size_t>(written);
        }
        ::_exit(0); // no exit handlers of the parent's test run
    }
    ::close(ends[1]);
    std::string answer;
    char buffer[4096];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child ended with status " + std::to_string(status);
    return answer;
}

// In the child: mounts of its own that nobody else sees. As root a mount namespace; otherwise a
// user namespace too, in which the user is root.
bool PrivateMounts() {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        WriteFile("/proc/self/setgroups", "deny");
        WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
        WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool MountTmpfs(const std::string& folder) {
    return ::mount("wobblix-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") == 0;
}

// Writes a file that takes every block left.
void FillUp(const std::string& folder) {
    const int descriptor = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const std::string block(4096, 'x');
    while (::write(descriptor, block.data(), block.size()) > 0) {
    }
    ::close(descriptor);
}

class SaveRealDisksTest : public LabTest {
protected:
    struct Format {
        const char* name;
        const char* file;
        const char* failure;
    };
    static constexpr Format formats[] = {
        {"CSV", "run.csv", "The results could not be saved to"},
        {"PNG", "graph.png", "The graph could not be exported to"},
        {"SVG", "graph.svg", "The graph could not be exported to"},
    };

    void SetUp() override {
        LabTest::SetUp();
        Form1->StartBtnClick(Form1->StartBtn);
        lab->ShowGraph();
        Application->ProcessMessages();
    }

    // The save as the command makes it; the picture is encoded here, before the child is made,
    // since the child has none of the toolkit's threads.
    std::function<bool(const std::string&)> Saver(const Format& format) {
        if (format.file[0] == 'r')
            return [this](const std::string& path) { return SaveResults(lab->History().Current(), path); };
        const QByteArray picture = GraphFile(labparts::TimePlot(lab->Graph()), format.file);
        return [picture](const std::string& path) { return WriteGraphFile(path, picture); };
    }

    // In the child: `prepare` makes the place, then the save; what it showed and left.
    static std::string Outcome(const std::string& folder, const std::string& path,
                               const std::function<bool(const std::string&)>& save) {
        Fake().Dialogs.clear();
        const TFolderState before = FolderState(folder);
        std::string outcome = save(path) ? "saved" : "not saved";
        for (const TDialog& box : Fake().Dialogs)
            outcome += "\n" + box.Text;
        const TFolderState after = FolderState(folder);
        return outcome +
               (after == before ? "\nthe folder as it was" : "\nthe folder holds " + EntryNames(after));
    }

    static std::string Expected(const Format& format, const std::string& path, const char* reason) {
        return "not saved\n" + std::string(format.failure) + " \"" + path + "\": " + reason +
               ".\nthe folder as it was";
    }
};

TEST_F(SaveRealDisksTest, AFileSizeLimit) {
    for (const Format& format : formats) {
        for (const bool existing : {true, false}) {
            SCOPED_TRACE(std::string(format.name) + (existing ? ", over a file" : ", a new file"));
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const std::string folder = dir.path().toStdString();
            const std::string path = folder + "/" + format.file;
            if (existing)
                WriteFile(path, "the file that was here\n");
            const std::function<bool(const std::string&)> save = Saver(format);
            EXPECT_EQ(InChild([&] {
                          std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead
                          const rlimit limit{1024, 1024};
                          ::setrlimit(RLIMIT_FSIZE, &limit);
                          return Outcome(folder, path, save);
                      }),
                      Expected(format, path, "File too large"));
            EXPECT_EQ(EntryNames(FolderState(folder)), existing ? format.file : "");
        }
    }
}

TEST_F(SaveRealDisksTest, AFullAndAReadOnlyFileSystem) {
    if (InChild([] { return PrivateMounts() ? "yes" : "no"; }) != "yes")
        GTEST_SKIP() << "no private mount namespace on this machine";
    struct Place {
        const char* name;
        std::function<void(const std::string& folder)> finish; // after the old file is written
        const char* reason;
    };
    const Place places[] = {
        {"a full tmpfs", FillUp, "No space left on device"},
        {"a read-only tmpfs",
         [](const std::string& folder) {
             ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                     nullptr);
         },
         "Read-only file system"},
    };
    for (const Format& format : formats) {
        for (const Place& place : places) {
            for (const bool existing : {true, false}) {
                SCOPED_TRACE(std::string(format.name) + ", " + place.name +
                             (existing ? ", over a file" : ""));
                QTemporaryDir dir;
                ASSERT_TRUE(dir.isValid());
                const std::string folder = dir.path().toStdString();
                const std::string path = folder + "/" + format.file;
                const std::function<bool(const std::string&)> save = Saver(format);
                EXPECT_EQ(InChild([&]() -> std::string {
                              if (!PrivateMounts() || !MountTmpfs(folder))
                                  return "no tmpfs";
                              if (existing)
                                  WriteFile(path, "the file that was here\n");
                              place.finish(folder);
                              return Outcome(folder, path, save);
                          }),
                          Expected(format, path, place.reason));
                EXPECT_EQ(EntryNames(FolderState(folder)), "") << "the mount was the child's alone";
            }
        }
    }
}

} // namespace
