// Every kind of place a save or an export can be pointed at, for the results' CSV, the graph's PNG,
// its SVG and its printed PDF, and a setup: a full disk with and without a file there, a flush that fails, a
// pipe, a device, a folder, links. A failure leaves the folder exactly as it was (old content byte for byte,
// no temporary file, also while the box is open) and shows exactly one error box naming the file and the
// cause; a link is followed and survives.

#include "LabFixture.h"
#include "SaveFiles.h"
#include "app/AttachLab.h"
#include "lab/AtomicSave.h"
#include "lab/ExportGraph.h"
#include "lab/PrintGraph.h"
#include "lab/SaveResults.h"
#include "lab/core/ResultsCsv.h"
#include "lab/setup/SetupCommands.h"
#include "tests/lab_ui/LabPlotParts.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <qcustomplot.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <memory>

namespace {

// Crosses tables of awkward targets with five formats and checks the folder, the error boxes and
// the bytes written. For each pair a target's prepare fills a fresh temporary folder and may set
// hooks on Fake(); Save then runs the lab's own function for the Kind, and FolderState and
// ReadFile show what came of it. Hooks stay on Fake() until they are cleared, so the failure test
// calls ResetHooks before each prepare and again after the checks. Content works out the bytes
// that a successful save should have written.
enum class Kind { Results, Picture, Page, Setup };

struct Format {
    const char* name;
    Kind kind;
    const char* file;    // the name saved to
    const char* failure; // how its error box begins
};

// PNG and SVG share a kind because the same calls make both, given nothing but the file name to
// tell them apart. The names also matter to the folder checks, which compare entries in sorted
// order.
const Format formats[] = {
    {"CSV", Kind::Results, "run.csv", "The results could not be saved to"},
    {"PNG", Kind::Picture, "graph.png", "The graph could not be exported to"},
    {"SVG", Kind::Picture, "graph.svg", "The graph could not be exported to"},
    {"PDF", Kind::Page, "graph.pdf", "The graph could not be printed to"},
    {"setup", Kind::Setup, "run.wobblix", "The setup could not be saved to"},
};

// Writes go through until `room` bytes are on the disk (less than the smallest file, a setup), the
// first of them short; then the disk
// is full.
void DiskFullAfter(std::size_t room) {
    // The count has to outlive this call and go down from one write to the next, so the hook
    // shares ownership of it.
    auto left = std::make_shared<std::size_t>(room);
    Fake().OnWriteFile = [left](int descriptor, const void* data, std::size_t size) -> long long {
        if (*left == 0) {
            errno = ENOSPC;
            return -1;
        }
        // With room for 100 bytes, a write of 4096 puts down 100 and returns 100, which is no
        // error; the save has to come back with the rest and then gets ENOSPC. The bytes really
        // are written, so there is a partial file to clean up.
        const std::size_t now = std::min(size, *left);
        *left -= now;
        return ::write(descriptor, data, now);
    };
}

// The name looks like a character device to the save, while the test only ever touches its own
// regular file.
void LooksLikeADevice(const std::string& path) {
    // The real status is read first and its type alone is replaced, so the permission bits stay
    // true. Other paths, such as the folder, get their real answer, and so does a failed lookup.
    Fake().OnLinkStatus = [path](const std::string& at, struct stat& status) {
        const int result = ::lstat(at.c_str(), &status);
        if (result == 0 && at == path)
            status.st_mode = (status.st_mode & ~S_IFMT) | S_IFCHR;
        return result;
    };
}

class SaveTargetsTest : public LabTest {
protected:
    void SetUp() override {
        LabTest::SetUp();
        ASSERT_TRUE(settings_.isValid());
        // The settings file lies in the test's own temporary folder, so a saved setup leaves
        // nothing in the user's settings.
        setups_ = std::make_unique<TSetupCommands>(
            lab->Menu(), *Form1, SetupControlsOf(*Form1),
            settings_.filePath(QStringLiteral("wobblix.conf")).toStdString());
        // The results and the graph need a recorded run; without one there is no current record to
        // save.
        Form1->StartBtnClick(Form1->StartBtn);
        lab->ShowGraph();
        Application->ProcessMessages();
        // Boxes from the set-up would spoil the count in ExpectOneBox.
        Fake().Dialogs.clear();
    }
    void TearDown() override {
        // The setup commands were made from the lab's menu and Form1, so they go before
        // LabTest::TearDown takes those down.
        setups_.reset();
        LabTest::TearDown();
    }

    QCustomPlot& Plot() const { return labparts::TimePlot(lab->Graph()); }

    // Returns whether the save succeeded. It adds no box or check of its own, so whatever the
    // tests find in Fake().Dialogs comes from the lab.
    bool Save(const Format& format, const std::string& path) {
        switch (format.kind) {
        case Kind::Results:
            return SaveResults(lab->History().Current(), path);
        case Kind::Picture:
            return ExportGraph(Plot(), path);
        case Kind::Page: {
            // The printed page goes through a printer that writes a PDF, so the path reaches the
            // save as the printer's output file name and not as an argument.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(path));
            return PrintGraph(Plot(), printer);
        }
        case Kind::Setup:
            return setups_->Save(path);
        }
        return false;
    }

    // What a save to `path` writes; of a PDF, which carries the time it was made, its first line.
    std::string Content(const Format& format, const std::string& path) {
        if (format.kind == Kind::Picture)
            return GraphFile(Plot(), path).toStdString();
        if (format.kind == Kind::Page || format.kind == Kind::Setup) {
            // These two kinds have no call here that returns their bytes, so the same save is made
            // once more into another folder and read back. No failing hook may be set at this
            // point, or this save would fail too.
            QTemporaryDir elsewhere;
            const std::string reference = elsewhere.filePath(QString::fromUtf8(format.file)).toStdString();
            // The second save must not disturb the boxes the test is looking at, so they are put
            // back as they were.
            const std::vector<TDialog> dialogs = Fake().Dialogs;
            EXPECT_TRUE(Save(format, reference));
            Fake().Dialogs = dialogs;
            const std::string made = ReadFile(reference);
            return format.kind == Kind::Page ? made.substr(0, made.find('\n')) : made;
        }
        std::string csv;
        WriteCsv(lab->History().Current(), [&csv](std::string_view piece) {
            csv += piece;
            return true;
        });
        return csv;
    }

    // For example: The results could not be saved to "/tmp/x/run.csv": File too large.
    static std::string Box(const Format& format, const std::string& path, const std::string& reason) {
        return std::string(format.failure) + " \"" + path + "\": " + reason + ".";
    }

    // The ASSERT leaves this function and not the test, but that is enough to keep Dialogs[0] from
    // being read when there is no box.
    static void ExpectOneBox(const std::string& text) {
        ASSERT_EQ(Fake().Dialogs.size(), 1u);
        EXPECT_EQ(Fake().Dialogs[0].Text, text);
        EXPECT_EQ(Fake().Dialogs[0].Icon, TDialogIcon::Error);
        EXPECT_EQ(Fake().Dialogs[0].Buttons, std::vector<std::string>{"OK"});
    }

    static void ResetHooks() {
        Fake().Dialogs.clear();
        Fake().OnWriteFile = nullptr;
        Fake().OnSyncFile = nullptr;
        Fake().OnLinkStatus = nullptr;
        Fake().OnDialog = nullptr;
    }

    // Declared before setups_, so that it is destroyed after it and the settings file's folder
    // outlasts the commands that use it.
    QTemporaryDir settings_;
    std::unique_ptr<TSetupCommands> setups_;
};

TEST_F(SaveTargetsTest, AFailureLeavesTheFolderAsItWasWithOneBoxNamingTheCause) {
    // The prepare functions hold this by reference, so it has to live as long as the table.
    const std::string old = "the file that was here\n";
    struct Target {
        const char* name;
        std::function<void(const std::string& path)> prepare; // what is there, and the hooks
        const char* reason;
    };
    const Target targets[] = {
        {"a full disk over a file",
         [&](const std::string& path) {
             WriteFile(path, old);
             DiskFullAfter(100);
         },
         "No space left on device"},
        {"a full disk, no file there", [](const std::string&) { DiskFullAfter(100); },
         "No space left on device"},
        {"a file-size limit",
         [&](const std::string& path) {
             WriteFile(path, old);
             // Unlike the full disk, this fails at the first write, before a single byte is down.
             Fake().OnWriteFile = [](int, const void*, std::size_t) -> long long {
                 errno = EFBIG;
                 return -1;
             };
         },
         "File too large"},
        {"a flush that fails",
         [&](const std::string& path) {
             WriteFile(path, old);
             // Every byte has been written by now and the flush alone fails, so the old file must
             // not have been replaced before the flush succeeded.
             Fake().OnSyncFile = [](int) {
                 errno = EIO;
                 return -1;
             };
         },
         "Input/output error"},
        {"a named pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "it is a named pipe, not a regular file"},
        {"a character device",
         [&](const std::string& path) {
             WriteFile(path, old);
             // What lies there is still a regular file with the old content, so the folder check
             // can compare its bytes.
             LooksLikeADevice(path);
         },
         "it is a character device, not a regular file"},
        {"a folder", [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); },
         "it is a directory, not a regular file"},
        {"a link to a folder",
         [](const std::string& path) {
             ASSERT_EQ(::mkdir((path + ".d").c_str(), 0755), 0);
             ASSERT_EQ(::symlink((path + ".d").c_str(), path.c_str()), 0);
         },
         "it is a directory, not a regular file"},
        {"a link to a named pipe",
         [](const std::string& path) {
             ASSERT_EQ(::mkfifo((path + ".pipe").c_str(), 0600), 0);
             const std::string name = path.substr(path.rfind('/') + 1);
             // The text of a relative link counts from the folder the link is in, not from the
             // working directory.
             ASSERT_EQ(::symlink((name + ".pipe").c_str(), path.c_str()), 0); // relative, beside it
         },
         "it is a named pipe, not a regular file"},
        {"links in a loop",
         [](const std::string& path) {
             // Each of the two links names the other, so following them never reaches a file and
             // the system gives up with ELOOP.
             ASSERT_EQ(::symlink((path + ".b").c_str(), path.c_str()), 0);
             ASSERT_EQ(::symlink(path.c_str(), (path + ".b").c_str()), 0);
         },
         "Too many levels of symbolic links"},
    };
    for (const Format& format : formats) {
        for (const Target& target : targets) {
            SCOPED_TRACE(std::string(format.name) + ", " + target.name);
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const std::string folder = dir.path().toStdString();
            const std::string path = folder + "/" + format.file;
            // This comes before prepare, which sets the hooks for this target; the other way round
            // they would be lost and the save would succeed.
            ResetHooks();
            target.prepare(path);
            // Taken after prepare, so the old file, pipe or links count as part of the folder that
            // must not change.
            const TFolderState before = FolderState(folder);
            TFolderState inBox;
            // Looks at the folder while the error box is up, to catch a temporary file that is
            // removed only after the user closes the box. The hook refers to locals of this pass,
            // so ResetHooks has to drop it before they go.
            Fake().OnDialog = [&](const TDialog&) { inBox = FolderState(folder); };

            EXPECT_FALSE(Save(format, path));
            ExpectOneBox(Box(format, path, target.reason));
            const TFolderState after = FolderState(folder);
            EXPECT_TRUE(after == before)
                << "before: " << EntryNames(before) << "\nafter:  " << EntryNames(after);
            EXPECT_TRUE(inBox == before) << "while the box is open: " << EntryNames(inBox);
            ResetHooks();
        }
    }
}

TEST_F(SaveTargetsTest, AMissingFolderIsNamedAndNothingIsMade) {
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/missing/" + format.file;
        Fake().Dialogs.clear();
        EXPECT_FALSE(Save(format, path));
        ExpectOneBox(Box(format, path, "No such file or directory"));
        // The missing folder must not have been made on the way to the failure.
        EXPECT_EQ(EntryNames(FolderState(dir.path().toStdString())), "");
    }
}

// A link stays a link and the file at its end is written, also when there is none yet; the
// replaced file keeps its permission bits, a new one gets what the umask gives; a hard link to the
// old file keeps the old content.
TEST_F(SaveTargetsTest, LinksAreFollowedAndPermissionBitsKept) {
    // A new file asks for 0666, and 0666 without 022 is the 0644 expected below, whatever umask
    // the tests were started with. It is set back at the end, since it holds for the whole
    // process.
    const mode_t umask = ::umask(022);
    struct Target {
        const char* name;
        std::function<void(const std::string& path)> prepare;
        // It is added to the path: "" means the path itself, and ".real" means run.csv.real for
        // the CSV.
        const char* written;            // the name of the file written, beside the path
        unsigned permissions;           // its bits afterwards
        // Each @ stands for the format's file name, so "@ @.hard" becomes "run.csv run.csv.hard".
        // The names are in the sorted order EntryNames gives.
        const char* left;               // the folder's names afterwards
        const char* keepsOld = nullptr; // a name beside the path that still holds "old"
    };
    const Target targets[] = {
        {"a new file", [](const std::string&) {}, "", 0644, "@"},
        {"over a read-only file of 0444",
         [](const std::string& path) {
             WriteFile(path, "old");
             // Nobody may write to this file, yet the save succeeds, because a new file takes its
             // place and that needs write permission on the folder alone. The old bits are carried
             // over to it.
             ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
         },
         "", 0444, "@"},
        {"over a read-only file of another user",
         [](const std::string& path) {
             WriteFile(path, "old");
             ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
             // For other users this case is the same as the one before.
             if (::geteuid() == 0) { // only root can give a file away
                 ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
             }
         },
         "", 0444, "@"},
        {"over a private file of 0600",
         [](const std::string& path) {
             WriteFile(path, "old");
             ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
         },
         "", 0600, "@"},
        {"set-id bits are not kept",
         [](const std::string& path) {
             WriteFile(path, "old");
             // 06755 is 0755 with the set-user-ID and set-group-ID bits; those two are dropped and
             // the rest is kept.
             ASSERT_EQ(::chmod(path.c_str(), 06755), 0);
         },
         "", 0755, "@"},
        {"a hard link keeps the old content",
         [](const std::string& path) {
             WriteFile(path, "old");
             // Both names lead to one file. Writing into it would change what .hard shows, while a
             // new file under the path leaves "old" there.
             ASSERT_EQ(::link(path.c_str(), (path + ".hard").c_str()), 0);
         },
         "", 0644, "@ @.hard", ".hard"},
        {"a link to a file",
         [](const std::string& path) {
             WriteFile(path + ".real", "old");
             // The bits that count are those of the file at the link's end, so 0640 has to be
             // found on .real afterwards.
             ASSERT_EQ(::chmod((path + ".real").c_str(), 0640), 0);
             ASSERT_EQ(::symlink((path + ".real").c_str(), path.c_str()), 0);
         },
         ".real", 0640, "@ @.real"},
        {"a dangling link",
         [](const std::string& path) { ASSERT_EQ(::symlink((path + ".later").c_str(), path.c_str()), 0); },
         ".later", 0644, "@ @.later"},
        {"a relative link to a relative link that ends nowhere",
         [](const std::string& path) {
             const std::string folder = path.substr(0, path.rfind('/'));
             ASSERT_EQ(::mkdir((folder + "/sub").c_str(), 0755), 0);
             // The chain for the CSV is run.csv to sub/hop to ../run.csv.end. The second step
             // counts from sub, where hop lies, so the file belongs beside run.csv; counted from
             // the first link's folder it would end up outside the temporary folder.
             ASSERT_EQ(::symlink("sub/hop", path.c_str()), 0);
             ASSERT_EQ(::symlink(("../" + path.substr(path.rfind('/') + 1) + ".end").c_str(),
                                 (folder + "/sub/hop").c_str()),
                       0);
         },
         ".end", 0644, "@ @.end sub"},
    };
    for (const Format& format : formats) {
        for (const Target& target : targets) {
            SCOPED_TRACE(std::string(format.name) + ", " + target.name);
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const std::string folder = dir.path().toStdString();
            const std::string path = folder + "/" + format.file;
            Fake().Dialogs.clear();
            target.prepare(path);
            const TFolderState before = FolderState(folder);

            EXPECT_TRUE(Save(format, path));
            EXPECT_TRUE(Fake().Dialogs.empty());
            const std::string written = path + target.written;
            const std::string expected = Content(format, path);
            const std::string content = ReadFile(written);
            // A PDF is cut to its first line, just as Content does, since its creation time
            // differs between two saves.
            EXPECT_EQ(format.kind == Kind::Page ? content.substr(0, content.find('\n')) : content, expected);
            struct stat status {};
            ASSERT_EQ(::stat(written.c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, target.permissions);
            EXPECT_EQ(status.st_uid, ::geteuid()) << "a new file, the saver's";
            // Not const, because the lookup below uses []. A link that is gone gives an empty
            // description there, which fails the comparison.
            TFolderState after = FolderState(folder);
            for (const auto& [name, what] : before)
                if (what.rfind("link", 0) == 0) {
                    EXPECT_EQ(after[name], what) << "the link survives";
                }
            std::string left = target.left;
            // The loop ends because no format's file name contains an @.
            for (std::size_t at; (at = left.find('@')) != std::string::npos;)
                left.replace(at, 1, format.file);
            EXPECT_EQ(EntryNames(after), left) << "no temporary file left";
            if (target.keepsOld != nullptr) {
                EXPECT_EQ(ReadFile(path + target.keepsOld), "old");
            }
        }
    }
    ::umask(umask);
}

} // namespace
