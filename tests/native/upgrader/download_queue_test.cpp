/*
 * Tests the upgrader's download planning and its start of the update helper, all against the
 * folder table of the sample platform. PlanDownload resolves a URL and a destination setting, with
 * its folder macros, into a final path, a temporary file name, and flags for queueing and folder
 * creation. ContinueAfterSizeTest decides whether a file is fetched, given local sizes read
 * through a callback. QueuedDestinations and QueueFileText turn the finished files into queue-file
 * lines, with hash and staged lines in the signed form. NeedsElevation and ElevatedStartOutcome
 * decide how the helper starts and what it reports.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "framework/stream.h"
#include "tests/native/base/sample_folders.h"
#include "upgrader/download_queue.h"
#include "upgrader/helper_protocol.h"
#include "upgrader/helper_start.h"

namespace qm {
namespace {

std::array<std::string, kFolderKindCount> SampleFolders() { return FolderTable(test::SamplePlatform()); }

TEST(DownloadQueue, PlanDownload) {
    const auto folders = SampleFolders();
    struct Row {
        const char* context;
        std::string url, destination;
        std::string expectedDestination, currentFile;
        bool queued, makeFolders;
    };
    // With an empty destination, the file stays in the temporary folder and is not queued. The
    // temporary name adds .ueTMP when the name ends in lower-case "exe" and .uTMP otherwise. A
    // relative path with a folder goes under the program folder, a bare two-character name goes to
    // the temporary folder without making folders, and a destination ending in a folder or drive
    // takes the URL's last path part as its name.
    const Row rows[] = {
        {"no destination goes to the temporary folder", "http://h/r/quill.exe", "", "C:\\Temp\\quill.exe",
         "C:\\Temp\\quill.exe.ueTMP", false, false},
        {"no destination, ordinary file", "http://h/r/readme.txt", "", "C:\\Temp\\readme.txt",
         "C:\\Temp\\readme.txt.uTMP", false, false},
        {"relative destination with a folder goes under the program folder", "http://h/a.dll", "lib\\a.dll",
         "C:\\Apps\\Quill\\lib\\a.dll", "C:\\Apps\\Quill\\lib\\a.dll.uTMP", true, true},
        {"program folder macro", "http://h/q.chm", "%current%help\\q.chm", "C:\\Apps\\Quill\\help\\q.chm",
         "C:\\Apps\\Quill\\help\\q.chm.uTMP", true, true},
        {"temp macro stays in the temporary folder", "http://h/setup.exe", "%TEMP%setup.exe", "C:\\Temp\\setup.exe",
         "C:\\Temp\\setup.exe.ueTMP", true, true},
        {"fonts macro", "http://h/q.ttf", "%fonts%q.ttf", "C:\\Temp\\Updater FONTS\\q.ttf",
         "C:\\Temp\\Updater FONTS\\q.ttf.uTMP", true, true},
        {"absolute destination is kept", "http://h/a.txt", "D:\\Data\\a.txt", "D:\\Data\\a.txt",
         "D:\\Data\\a.txt.uTMP", true, true},
        {"executable with a destination", "http://h/tool.exe", "%current%tool.exe", "C:\\Apps\\Quill\\tool.exe",
         "C:\\Apps\\Quill\\tool.exe.ueTMP", true, true},
        {"capital EXE is an ordinary file", "http://h/TOOL.EXE", "%current%TOOL.EXE", "C:\\Apps\\Quill\\TOOL.EXE",
         "C:\\Apps\\Quill\\TOOL.EXE.uTMP", true, true},
        {"destination of two characters has no folder part", "http://h/ab", "ab", "C:\\Temp\\ab",
         "C:\\Temp\\ab.uTMP", true, false},
        {"a folder destination takes the URL's file name", "http://h/r/a.txt", "%current%docs\\",
         "C:\\Apps\\Quill\\docs\\a.txt", "C:\\Apps\\Quill\\docs\\a.txt.uTMP", true, true},
        {"a lone folder macro takes the URL's file name", "http://h/r/a.txt", "%desktop%",
         "C:\\Users\\u\\Desktop\\a.txt", "C:\\Users\\u\\Desktop\\a.txt.uTMP", true, true},
        {"a drive takes the URL's file name", "http://h/r/a.txt", "D:", "D:\\a.txt", "D:\\a.txt.uTMP", true, true},
        {"a folder and a URL without a name queue nothing", "http://h/", "%current%", "C:\\Temp\\",
         "C:\\Temp\\.uTMP", false, false},
        {"backslashes of the URL", "http://h\\r\\b.txt", "", "C:\\Temp\\b.txt", "C:\\Temp\\b.txt.uTMP", false,
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        const DownloadTarget t = PlanDownload(r.url, r.destination, folders);
        EXPECT_EQ(t.url, r.url) << r.context;
        EXPECT_EQ(t.destination, r.expectedDestination) << r.context;
        EXPECT_EQ(t.currentFile, r.currentFile) << r.context;
        EXPECT_EQ(t.queued, r.queued) << r.context;
        EXPECT_EQ(t.makeFolders, r.makeFolders) << r.context;
    }
}

// Planned with a run folder, only the temporary name moves: it becomes the staged name inside the
// run folder, while the destination and the queued flag match the plan without one.
TEST(DownloadQueue, PlanDownloadInARunFolder) {
    const auto folders = SampleFolders();
    const std::string run = RunFolder(folders[fkTemp], "quill.exe", "1-2-3");
    struct Row {
        const char* context;
        std::string url, destination;
    };
    const Row rows[] = {
        {"no destination", "http://h/r/quill.exe", ""},
        {"relative destination", "http://h/a.dll", "lib\\a.dll"},
        {"temp macro", "http://h/setup.exe", "%TEMP%setup.exe"},
        {"fonts macro", "http://h/q.ttf", "%fonts%q.ttf"},
        {"absolute destination", "http://h/a.txt", "D:\\Data\\a.txt"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        const DownloadTarget beside = PlanDownload(r.url, r.destination, folders);
        const DownloadTarget staged = PlanDownload(r.url, r.destination, folders, run);
        EXPECT_EQ(staged.destination, beside.destination) << "the run folder changes where it waits, not where it goes";
        EXPECT_EQ(staged.queued, beside.queued);
        EXPECT_EQ(staged.currentFile, StagedFileName(run, folders[fkTemp], staged.destination));
        // The check rfind(run, 0) == 0 tests that the staged name starts with the run folder path.
        EXPECT_EQ(staged.currentFile.rfind(run, 0), 0u) << "written only inside the run folder";
    }
}

TEST(DownloadQueue, SizeTest) {
    // Fakes the local disk. The size callback returns -1 for a name it does not hold, which the
    // size test treats as a missing file and so fetches.
    const std::map<std::string, int64_t> disk = {
        {"C:\\Q\\a.dll", 100}, {"C:\\Q\\quill.exe", 100}, {"C:\\Q\\empty.txt", 0}};
    const auto size = [&](const std::string& name) -> int64_t {
        const auto it = disk.find(name);
        return it == disk.end() ? -1 : it->second;
    };
    struct Row {
        const char* context;
        bool arriving;
        TacMiscFilesUpgradeBehavior policy;
        int64_t contentLength;
        int entries;
        std::string currentFile;
        bool expected;
    };
    // A download proceeds unless the policy is size-only, the release has more than one entry, the
    // length is known, the local file exists, its size equals the length, and the file is not the
    // program itself. The program is matched ignoring case, after stripping the temporary
    // extension. When arriving is false, an earlier decline holds under either policy, except when
    // a known length differs from the local size.
    const Row rows[] = {
        {"same size is skipped", true, mfuOnlyIfSizeDifferent, 100, 3, "C:\\Q\\a.dll.uTMP", false},
        {"different size is fetched", true, mfuOnlyIfSizeDifferent, 101, 3, "C:\\Q\\a.dll.uTMP", true},
        {"always download ignores sizes", true, mfuAlwaysDownload, 100, 3, "C:\\Q\\a.dll.uTMP", true},
        {"single-file release is always fetched", true, mfuOnlyIfSizeDifferent, 100, 1, "C:\\Q\\a.dll.uTMP", true},
        {"unknown length", true, mfuOnlyIfSizeDifferent, 0, 3, "C:\\Q\\a.dll.uTMP", true},
        {"missing local file", true, mfuOnlyIfSizeDifferent, 100, 3, "C:\\Q\\b.dll.uTMP", true},
        {"the program itself is always fetched", true, mfuOnlyIfSizeDifferent, 100, 3,
         "C:\\Q\\quill.exe.ueTMP", true},
        {"the program's name ignoring case", true, mfuOnlyIfSizeDifferent, 100, 3, "C:\\Q\\QUILL.EXE.uTMP", true},
        {"empty local file against a length", true, mfuOnlyIfSizeDifferent, 5, 3, "C:\\Q\\empty.txt.uTMP", true},
        {"an earlier decline stands", false, mfuOnlyIfSizeDifferent, 0, 3, "C:\\Q\\a.dll.uTMP", false},
        {"a decline stands without the policy", false, mfuAlwaysDownload, 100, 3, "C:\\Q\\a.dll.uTMP", false},
        {"different size overrides a decline", false, mfuOnlyIfSizeDifferent, 101, 3, "C:\\Q\\a.dll.uTMP", true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ContinueAfterSizeTest(r.arriving, r.policy, r.contentLength, r.entries, r.currentFile, "quill.exe",
                                        size),
                  r.expected)
            << r.context;
}

TEST(DownloadQueue, TotalPercentsDone) {
    struct Row { const char* context; int index, count; uint8_t percents, expected; };
    // The finished files' share rounds to the nearest value with halves to even: 1 of 8 is 12.5,
    // which gives 12, and 3 of 8 is 37.5, which gives 38. The current file adds its percents
    // divided by the count, truncated. A count of 0 gives 0.
    const Row rows[] = {
        {"first of two, half done", 0, 2, 50, 25},
        {"second of two, done", 1, 2, 100, 100},
        {"halves go to even: 12.5", 1, 8, 0, 12},
        {"halves go to even: 37.5", 3, 8, 0, 38},
        {"one third", 1, 3, 0, 33},
        {"two thirds round up", 2, 3, 0, 67},
        {"share of the current file is truncated", 0, 3, 100, 33},
        {"empty list", 0, 0, 50, 0},
    };
    for (const Row& r : rows) EXPECT_EQ(TotalPercentsDone(r.index, r.count, r.percents), r.expected) << r.context;
}

TEST(DownloadQueue, OnlyCompleteFilesAreQueued) {
    // Each entry is a URL, then "=", then its destination. notes.txt has none, so in the unsigned
    // form it never yields a line.
    TauStringList list;
    list.Add("http://h/quill.exe=C:\\Q\\quill.exe");
    list.Add("http://h/a.dll=C:\\Q\\a.dll");
    list.Add("http://h/notes.txt");
    list.Add("http://h/b.dat=C:\\Q\\sub\\b.dat");
    struct Row {
        const char* context;
        std::vector<bool> complete;
        std::vector<std::string> lines;
    };
    // The flags are read by list position. A flag that is missing counts as not complete, so the
    // list can be read while a later file is still pending.
    const Row rows[] = {
        {"all complete: every destination in list order", {true, true, true, true},
         {"C:\\Q\\quill.exe", "C:\\Q\\a.dll", "C:\\Q\\sub\\b.dat"}},
        {"a skipped or lost file is left out", {true, false, true, true}, {"C:\\Q\\quill.exe", "C:\\Q\\sub\\b.dat"}},
        {"flags missing for the files not yet started", {true}, {"C:\\Q\\quill.exe"}},
        {"nothing complete: no lines", {false, false, false, false}, {}},
    };
    for (const Row& r : rows) EXPECT_EQ(QueuedDestinations(list, r.complete), r.lines) << r.context;
    // A signed release: a hash line after each queued file, and a file
    // without destination named by where it waits.
    Sha256Digest hash{};
    hash.fill(0x5a);
    // Entries line up with the list. a.dll has no hash, so no hash line follows it. notes.txt has
    // no destination, so it is written as "#staged=" plus the file name of its staged path.
    // quill.exe has a destination, so that is used even though it also has a staged path.
    const std::vector<std::optional<Sha256Digest>> hashes = {hash, std::nullopt, hash, hash};
    const std::vector<std::string> staged = {"R\\queued\\k\\quill.exe.ueTMP", "", "R\\notes.txt.uTMP", ""};
    EXPECT_EQ(
        QueuedDestinations(list, {true, true, true, true}, hashes, staged),
        (std::vector<std::string>{"C:\\Q\\quill.exe", QueueHashLine(hash), "C:\\Q\\a.dll", "#staged=notes.txt.uTMP",
                                  QueueHashLine(hash), "C:\\Q\\sub\\b.dat", QueueHashLine(hash)}));
    // Every line, including the last, ends in CR LF. An empty list gives an empty text.
    EXPECT_EQ(QueueFileText({"C:\\Q\\a.dll", "C:\\Q\\b.dat"}), "C:\\Q\\a.dll\r\nC:\\Q\\b.dat\r\n");
    EXPECT_EQ(QueueFileText({}), "");
}

TEST(HelperStart, NeedsElevation) {
    struct Row { const char* context; int major; bool admin; int type; bool expected; };
    // By these rows: a major version below 6 never needs elevation, and neither does an
    // administrator. Token types 1 and 2 need none, while types 3 and 0 (0 being the value for an
    // unreadable token) need it.
    const Row rows[] = {
        {"before user account control", 5, false, 0, false},
        {"administrator", 6, true, 3, false},
        {"default token", 6, false, 1, false},
        {"full token", 10, false, 2, false},
        {"limited token", 10, false, 3, true},
        {"unreadable token", 6, false, 0, true},
    };
    for (const Row& r : rows) EXPECT_EQ(NeedsElevation(r.major, r.admin, r.type), r.expected) << r.context;
}

TEST(HelperStart, ElevatedStartMessages) {
    using Messages = std::vector<HelperMessage>;
    const HelperMessage shell{"ShellExecuteEx", HelperMessageIcon::Error};
    const HelperMessage noProcess{"ShellExecuteEx returned hProcess=0", HelperMessageIcon::Information};
    const HelperMessage exitCode{"GetExitCodeProcess", HelperMessageIcon::Information};
    struct Row {
        const char* context;
        bool executed, cancelled, process, exitRead;
        bool started, abort;
        Messages messages;
    };
    // Every outcome is marked elevated. Started follows executed alone, even without a process
    // handle. Only a declined prompt aborts the upgrade. A failed execution reports the shell
    // error plus the two notes; a missing handle reports both notes; a failed exit-code read
    // reports only the last note.
    const Row rows[] = {
        {"started", true, false, true, true, true, false, Messages{}},
        {"user declined the prompt", false, true, false, false, false, true, Messages{shell, noProcess, exitCode}},
        {"other failure keeps the upgrade", false, false, false, false, false, false,
         Messages{shell, noProcess, exitCode}},
        {"no process handle: the shell ran it all the same", true, false, false, false, true, false,
         Messages{noProcess, exitCode}},
        {"exit code unreadable", true, false, true, false, true, false, Messages{exitCode}},
    };
    for (const Row& r : rows) {
        const HelperStartOutcome o = ElevatedStartOutcome(r.executed, r.cancelled, r.process, r.exitRead);
        EXPECT_TRUE(o.elevated) << r.context;
        EXPECT_EQ(o.started, r.started) << r.context;
        EXPECT_EQ(o.abortUpgrade, r.abort) << r.context;
        EXPECT_EQ(o.messages, r.messages) << r.context;
    }
}

} // namespace
} // namespace qm
