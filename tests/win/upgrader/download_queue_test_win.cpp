// The program's side of a release download on a real disk: folders and
// destinations, the size test, the queue file and the clean-up after an abort.
#include <gtest/gtest.h>

#include <thread>

#include "base/folders.h"
#include "base/handles_win.h"
#include "base/strings.h"
#include "base/text_win.h"
#include "tests/win/upgrader/helper_test_support_win.h"
#include "upgrader/download_queue.h"
#include "upgrader/helper_protocol.h"
#include "upgrader/helper_start.h"
#include "upgrader/http/file_stream_win.h"
#include "upgrader/upgrade_lock_win.h"

namespace qm::helper_test {
namespace {

// Appends the process id, so copies of these tests running at the same time use separate paths in
// the shared temporary folder.
std::string Unique(const std::string& stem) { return stem + "-" + std::to_string(GetCurrentProcessId()); }

TEST(DownloadQueueOnDisk, PrepareDownloadCreatesFoldersAndWritesTheDestinationBack) {
    const std::string temp = GetTempDir();
    const std::string folder = temp + Unique("qm-dq") + "\\";
    const std::string run = MakeRunFolder();
    ASSERT_FALSE(run.empty());
    TauStringList list;
    // Each entry is "url=destination", where %temp% expands to the temporary folder, as the
    // expected destination at 265 shows; the next entry has no destination, the one after names
    // %current% with no file, and the last names a file directly in the temporary folder.
    list.Add("http://h/r/a.txt=%temp%" + Unique("qm-dq") + "\\sub\\deeper\\a.txt");
    list.Add("http://h/r/b.exe");
    list.Add("http://h/=%current%");
    list.Add("http://h/r/c.txt=%temp%c.txt");

    const DownloadTarget a = PrepareDownload(list, 0, run);
    EXPECT_EQ(a.destination, folder + "sub\\deeper\\a.txt");
    // The staged name is derived from the run folder, the temporary folder and the destination,
    // and it must fall under the run's QueuedFolder instead of beside the destination.
    EXPECT_EQ(a.currentFile, StagedFileName(run, temp, a.destination));
    EXPECT_EQ(a.currentFile.rfind(QueuedFolder(run), 0), 0u) << "staged in the run's own folder";
    EXPECT_TRUE(DirectoryExists(ExtractFilePath(a.currentFile))) << "with the folder it waits in";
    EXPECT_TRUE(DirectoryExists(folder + "sub\\deeper\\")) << "every missing level is created";
    EXPECT_EQ(list.ValueOf(0), a.destination) << "the queue file lists the expanded path";

    const DownloadTarget b = PrepareDownload(list, 1, run);
    // An entry with no destination is staged in the run folder under its URL's file name with
    // ".ueTMP", is not queued, and its list line is left as written.
    EXPECT_EQ(b.currentFile, run + "b.exe.ueTMP") << "a file for the temporary folder waits in the run folder";
    EXPECT_FALSE(b.queued);
    EXPECT_EQ(list.Strings(1), "http://h/r/b.exe");

    // "%current%" names a folder and no file, so the entry is neither queued nor given a value in
    // the list.
    const DownloadTarget c = PrepareDownload(list, 2, run);
    EXPECT_FALSE(c.queued) << "a destination that names no file";
    EXPECT_EQ(list.ValueOf(2), "") << "and so it is not listed";

    const DownloadTarget d = PrepareDownload(list, 3, run);
    EXPECT_TRUE(d.queued);
    // A file bound for the temporary folder is still queued, and it takes the ".uTMP" suffix, not
    // the ".ueTMP" of the entry without a destination.
    EXPECT_EQ(d.currentFile, run + "c.txt.uTMP");

    // With an empty run folder, the staged name is simply the destination plus ".uTMP".
    EXPECT_EQ(PrepareDownload(list, 0, "").currentFile, a.destination + ".uTMP")
        << "without a run folder, beside the destination";
    // Index 4 is one past the four entries; it and -1 both give an empty currentFile.
    EXPECT_TRUE(PrepareDownload(list, 4, run).currentFile.empty()) << "past the end";
    EXPECT_TRUE(PrepareDownload(list, -1, run).currentFile.empty());

    const std::string queue = folder + "queue.txt";
    // Of the three entries flagged true, only entry 0 lists a destination (b has no value and c an
    // empty one), and d is flagged false, so the file holds a's single line.
    ASSERT_TRUE(WriteQueueFile(QueuedDestinations(list, {true, true, true, false}), queue));
    EXPECT_EQ(ReadBytes(queue), a.destination + "\r\n");
    DeleteTree(folder);
    DeleteTree(run);
}

TEST(DownloadQueueOnDisk, ADestinationIsTriedBeforeItsFileIsFetched) {
    const std::string folder = GetTempDir() + Unique("qm-writable") + "\\";
    CreateDirectoryW(Widen(folder).c_str(), nullptr);
    const std::string destination = folder + "a.dll";
    // The check creates the ".uTMP" file beside the destination and removes it again, so success
    // leaves nothing behind.
    EXPECT_TRUE(DestinationWritable(destination));
    EXPECT_FALSE(Exists(destination + ".uTMP")) << "nothing is left there";
    ASSERT_TRUE(WriteBytes(destination + ".uTMP", "left by an older run"));
    // A hidden, read-only left-over must not block the check, and the check must also remove it,
    // as 306 asserts.
    SetFileAttributesW(Widen(destination + ".uTMP").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(DestinationWritable(destination)) << "an older run's left-over is no obstacle";
    EXPECT_FALSE(Exists(destination + ".uTMP")) << "and it goes";
    {
        // Share mode 0 denies every other open while held is in scope; the scope closes it before
        // the checks on bad names.
        FileHandle held(CreateFileW(Widen(destination + ".uTMP").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        EXPECT_FALSE(DestinationWritable(destination)) << "held by another program";
    }
    // A 300-character path segment is longer than the usual name limit, and '|' is not allowed in
    // Windows file names.
    EXPECT_FALSE(DestinationWritable(folder + "missing\\" + std::string(300, 'n') + "\\a.dll")) << "a name too long";
    EXPECT_FALSE(DestinationWritable(folder + "bad|name.dll")) << "a bad name";
    DeleteTree(folder);
}

TEST(DownloadQueueOnDisk, EachRunHasAFreshFolderAndMakesItsFilesNew) {
    const std::string first = MakeRunFolder();
    const std::string second = MakeRunFolder();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    // Run folders sit under one folder keyed by the temporary folder and the executable's file
    // name; removing the trailing backslash makes ExtractFilePath give that parent.
    const std::string runs = RunsFolder(GetTempDir(), ExtractFileName(ApplicationFileName()));
    for (const std::string& run : {first, second}) {
        EXPECT_EQ(ExtractFilePath(run.substr(0, run.size() - 1)), runs) << run;
        EXPECT_TRUE(DirectoryExists(QueuedFolder(run))) << run;
    }
    const std::string file = first + "a.txt.uTMP";
    // ReserveFile creates the file only when it is absent, so a second call on the same name
    // fails.
    EXPECT_TRUE(ReserveFile(file));
    EXPECT_FALSE(ReserveFile(file)) << "a file that is there is never taken over";
    {
        // Nobody else may write to it while the engine writes it.
        const TauFileStream written(file, true, true);
        // Even with full sharing asked for, opening for write fails while the engine's stream is
        // open, so that stream must deny write sharing.
        FileHandle other(CreateFileW(Widen(file).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        EXPECT_FALSE(other);
    }
    DeleteTree(first);
    DeleteTree(second);
}

TEST(DownloadQueueOnDisk, AnOlderQueueFileNeverOutlivesTheHandOver) {
    struct Row {
        const char* context;
        std::vector<std::string> lines;
        const char* after;  // nullptr: no file
    };
    const Row rows[] = {
        {"no destinations: no queue file at all", {}, nullptr},
        {"new lines replace the old ones", {"C:\\Q\\a.dll"}, "C:\\Q\\a.dll\r\n"},
    };
    for (const Row& r : rows) {
        const std::string queue = GetTempDir() + Unique("qm-queue") + ".txt";
        // Each row starts from an older queue file that is read-only and hidden, so WriteQueueFile
        // has to deal with those attributes to succeed.
        ASSERT_TRUE(WriteBytes(queue, "older\r\n"));
        SetFileAttributesW(Widen(queue).c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
        EXPECT_TRUE(WriteQueueFile(r.lines, queue)) << r.context;
        // With lines, the old contents are replaced; with none, the file must be gone altogether.
        if (r.after)
            EXPECT_EQ(ReadBytes(queue), r.after) << r.context;
        else
            EXPECT_EQ(GetFileAttributesW(Widen(queue).c_str()), INVALID_FILE_ATTRIBUTES) << r.context;
        DeleteFileW(Widen(queue).c_str());
    }
}

TEST(DownloadQueueOnDisk, EarlierRunsAreClearedBeforeADownload) {
    const std::string temp = GetTempDir();
    const std::string folder = temp + Unique("qm-earlier") + "\\";
    CreateDirectoryW(Widen(folder).c_str(), nullptr);
    const std::string beside = folder + "data.bin";
    const std::string program = folder + "quill.exe";
    // Left-overs beside destinations, with both suffixes, are named only by the old queue file;
    // the run folder's file is found through the run folders themselves.
    ASSERT_TRUE(WriteBytes(beside + ".uTMP", "stale"));
    ASSERT_TRUE(WriteBytes(program + ".ueTMP", "stale"));
    ASSERT_TRUE(WriteBytes(beside, "installed"));
    ASSERT_TRUE(WriteBytes(QueueFileName(temp), beside + "\r\n" + program + "\r\n"));
    const std::string run = MakeRunFolder();
    ASSERT_FALSE(run.empty());
    ASSERT_TRUE(WriteBytes(run + "quill.exe.ueTMP", "stale"));
    // The run folder made just before counts as an earlier run here and is removed with its file.
    ClearEarlierRuns();
    EXPECT_FALSE(DirectoryExists(run)) << "the run folders of earlier runs, with their files";
    EXPECT_FALSE(Exists(beside + ".uTMP")) << "the files the old queue names, beside their destinations";
    EXPECT_FALSE(Exists(program + ".ueTMP"));
    EXPECT_FALSE(Exists(QueueFileName(temp))) << "the old queue itself";
    EXPECT_TRUE(Exists(beside)) << "what is installed stays";
    DeleteTree(folder);
}

TEST(DownloadQueueOnDisk, SizeTestReadsTheLocalFile) {
    const std::string local = GetTempDir() + Unique("qm-size") + ".dll";
    ASSERT_TRUE(WriteBytes(local, "12345"));
    const std::string current = local + ".uTMP";
    // The local file compared is the staged name without ".uTMP", here the 5-byte "12345": a size
    // of 5 stops the download and 6 lets it go on.
    EXPECT_FALSE(ContinueAfterSizeTest(true, mfuOnlyIfSizeDifferent, 5, 2, current)) << "same size";
    EXPECT_TRUE(ContinueAfterSizeTest(true, mfuOnlyIfSizeDifferent, 6, 2, current)) << "other size";
    // With 1 as the fourth argument (the row marked single file), the download goes on even though
    // the sizes match.
    EXPECT_TRUE(ContinueAfterSizeTest(true, mfuOnlyIfSizeDifferent, 5, 1, current)) << "single file";
    DeleteFileW(Widen(local).c_str());
    // Once the local file is deleted, there is nothing to compare, and the download goes on.
    EXPECT_TRUE(ContinueAfterSizeTest(true, mfuOnlyIfSizeDifferent, 5, 2, current)) << "missing";
}

TEST(DownloadQueueOnDisk, ClearTempFilesRemovesEveryTemporaryFileOfTheTemporaryFolder) {
    const std::string temp = GetTempDir();
    const std::string stem = temp + Unique("qm-clear");
    const std::string sub = stem + "-sub\\";
    // Removed: names ending in ".ueTMP" or ".uTMP" directly in the temporary folder, plus the
    // helper's own file; kept: other endings, ".uTMP" in the middle of a name, and a match in a
    // subfolder, so the search does not recurse.
    const std::vector<std::string> gone = {stem + "-1.exe.ueTMP", stem + "-2.exe.ueTMP", stem + "-3.txt.uTMP",
                                           stem + "-4.txt.uTMP", HelperFileName()};
    const std::vector<std::string> kept = {stem + "-5.txt", stem + "-6.uTMP.txt", sub + "7.txt.uTMP"};
    CreateDirectoryW(Widen(sub).c_str(), nullptr);
    for (const std::string& f : gone) ASSERT_TRUE(WriteBytes(f, "x")) << f;
    for (const std::string& f : kept) ASSERT_TRUE(WriteBytes(f, "x")) << f;
    // As the engine leaves them.
    for (const std::string& f : gone)
        SetFileAttributesW(Widen(f).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_ARCHIVE);

    ClearTempFiles();

    for (const std::string& f : gone) EXPECT_FALSE(Exists(f)) << f;
    for (const std::string& f : kept) EXPECT_TRUE(Exists(f)) << f;
    for (const std::string& f : kept) DeleteFileW(Widen(f).c_str());
    DeleteTree(sub);
}

TEST(UpgradeLockOnDisk, OneRunAtATimePerProgram) {
    const std::string temp = GetTempDir();
    const std::string program = Unique("qm-lock") + ".exe";
    UpgradeLock first;
    ASSERT_TRUE(first.TryTake(temp, program));
    // A lock is its owning thread's: another copy is another thread here.
    const auto takenElsewhere = [&](const std::string& name) {
        bool taken = false;
        std::thread([&] {
            UpgradeLock other;
            taken = other.TryTake(temp, name);
        }).join();
        return taken;
    };
    EXPECT_FALSE(takenElsewhere(program)) << "another copy of the program";
    // An upper-cased program name still collides, so names are compared case-insensitively.
    EXPECT_FALSE(takenElsewhere(UpperCase(program))) << "the program's name in another spelling";
    EXPECT_TRUE(takenElsewhere("other-" + program)) << "another program with its own run folders";
    first.Release();
    EXPECT_TRUE(takenElsewhere(program)) << "once the first run ended";
}

TEST(HelperStartOnDisk, WritingTheHelperFailsCleanlyWithoutTheResource) {
    // The test executable carries no helper.
    const std::string target = GetTempDir() + Unique("qm-helper-copy") + ".exe";
    // Without the embedded resource, the call fails and must leave no partial file at the target.
    EXPECT_FALSE(WriteHelperProgram(target));
    EXPECT_FALSE(Exists(target));
}

TEST(HelperStartOnDisk, AnAdministratorIsNeverAskedToElevate) {
    // When not run as an administrator, the test makes no check and passes.
    if (IsAdministrator()) {
        EXPECT_FALSE(NeedsElevation());
    }
}

} // namespace
} // namespace qm::helper_test
