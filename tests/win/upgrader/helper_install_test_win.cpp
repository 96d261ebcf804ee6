// The helper program run on prepared upgrades: what it installs, where the
// backup goes, whom it restarts.
#include <gtest/gtest.h>

#include "base/strings.h"
#include "base/text_win.h"
#include "tests/win/upgrader/helper_test_support_win.h"
#include "upgrader/helper_protocol.h"

namespace qm::helper_test {
namespace {

constexpr DWORD kRunTimeout = 30000;

class HelperInstall : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PrepareUpgrade(box_, HelperExe(), up_)) GTEST_SKIP() << "the helper or the stand-in program is not built";
    }

    // Runs the helper to its end and waits for the program's restart.
    void RunHelper(int method = 0) {
        ASSERT_EQ(WaitExit(Start(HelperCommand(up_, method)), kRunTimeout), 0u) << "the helper did not finish";
    }

    Sandbox box_;
    Upgrade up_;
};

TEST_F(HelperInstall, InstallsTheReleaseAndRestartsTheProgram) {
    RunHelper();
    EXPECT_EQ(ReadBytes(up_.program), up_.newProgram) << "the program is the release's";
    EXPECT_EQ(ReadBytes(up_.backup), up_.oldProgram) << "the backup holds the program it replaced";
    EXPECT_FALSE(Exists(box_.Temp() + "fake.exe.ueTMP"));
    EXPECT_EQ(ReadBytes(up_.dataFile), kNewData) << "the queued file has its final name";
    EXPECT_FALSE(Exists(up_.dataFile + ".uTMP"));
    EXPECT_EQ(Attributes(up_.dataFile), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE))
        << "hidden and temporary from the download are gone";
    EXPECT_EQ(Attributes(up_.program) & ~FILE_ATTRIBUTE_NORMAL, static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_FALSE(Exists(QueueFileName(box_.Temp()))) << "the queue file is deleted";
    EXPECT_EQ(WaitForLines(up_.log, 1, 10000), std::vector<std::string>{"/afterupgrade"})
        << "restarted once, with the restart parameter and without the method digit";
}

TEST_F(HelperInstall, WaitsUntilTheProgramHasEnded) {
    const std::string eventName = "qm-helper-hold-" + std::to_string(GetCurrentProcessId());
    EventHandle release(CreateEventW(nullptr, TRUE, FALSE, Widen(eventName).c_str()));
    ASSERT_TRUE(release);
    ProcessHandle program = Start(QuoteArgument(up_.program) + " --hold " + eventName);
    ASSERT_TRUE(program);
    ASSERT_EQ(WaitForLines(up_.log, 1, 10000).size(), 1u) << "the program is running";
    ProcessHandle helper = Start(HelperCommand(up_));
    ASSERT_TRUE(helper);

    EXPECT_EQ(WaitExit(helper, 700), static_cast<DWORD>(STILL_ACTIVE)) << "the helper waits";
    EXPECT_EQ(ReadBytes(up_.program), up_.oldProgram) << "nothing is replaced while the program runs";
    EXPECT_EQ(ReadBytes(up_.dataFile), kOldData);

    SetEvent(release.Get());
    EXPECT_EQ(WaitExit(program, 10000), 0u);
    EXPECT_EQ(WaitExit(helper, kRunTimeout), 0u);
    EXPECT_EQ(ReadBytes(up_.program), up_.newProgram);
    EXPECT_EQ(ReadBytes(up_.dataFile), kNewData);
    const std::vector<std::string> starts = WaitForLines(up_.log, 2, 10000);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1], "/afterupgrade");
}

// Given the program's process, the helper waits for it to end even when the
// program's file could be written meanwhile (the file test alone would take
// any error but a sharing one for an ended program).
TEST_F(HelperInstall, WaitsForTheProgramsProcessEvenWhenItsFileIsFree) {
    const std::string eventName = "qm-helper-process-" + std::to_string(GetCurrentProcessId());
    EventHandle release(CreateEventW(nullptr, TRUE, FALSE, Widen(eventName).c_str()));
    ASSERT_TRUE(release);
    // The program's process, running from another file than the one replaced.
    const std::string running = box_.Root() + "running.exe";
    ASSERT_TRUE(CopyFileW(Widen(FakeProgramExe()).c_str(), Widen(running).c_str(), FALSE));
    ProcessHandle program = Start(QuoteArgument(running) + " --hold " + eventName);
    ASSERT_TRUE(program);
    ASSERT_EQ(WaitForLines(running + ".log", 1, 10000).size(), 1u) << "the program is running";
    const uint32_t processId = GetProcessId(program.Get());
    ProcessHandle helper =
        Start(HelperCommandLine(up_.helper, up_.program, RestartParameters("/afterupgrade", 0), processId));
    ASSERT_TRUE(helper);

    EXPECT_EQ(WaitExit(helper, 700), static_cast<DWORD>(STILL_ACTIVE)) << "the helper waits for the process";
    EXPECT_EQ(ReadBytes(up_.program), up_.oldProgram) << "nothing is replaced while the process runs";

    SetEvent(release.Get());
    EXPECT_EQ(WaitExit(program, 10000), 0u);
    EXPECT_EQ(WaitExit(helper, kRunTimeout), 0u);
    EXPECT_EQ(ReadBytes(up_.program), up_.newProgram);
    EXPECT_EQ(ReadBytes(up_.dataFile), kNewData);
}

TEST_F(HelperInstall, SecondRunReplacesTheEarlierBackup) {
    RunHelper();
    ASSERT_EQ(ReadBytes(up_.backup), up_.oldProgram);
    WaitForLines(up_.log, 1, 10000);
    const std::string third = up_.newProgram + ", and a third release";
    ASSERT_TRUE(WriteBytes(box_.Temp() + "fake.exe.ueTMP", third));
    RunHelper();
    EXPECT_EQ(ReadBytes(up_.program), third);
    EXPECT_EQ(ReadBytes(up_.backup), up_.newProgram) << "the backup is the program of the second run";
    EXPECT_FALSE(Exists(up_.backup + ".partial"));
}

TEST_F(HelperInstall, ReplacesAReadOnlyProgram) {
    SetFileAttributesW(Widen(up_.program).c_str(), FILE_ATTRIBUTE_READONLY);
    RunHelper();
    EXPECT_EQ(ReadBytes(up_.program), up_.newProgram);
    EXPECT_EQ(ReadBytes(up_.backup), up_.oldProgram);
}

TEST_F(HelperInstall, ANewExecutableTakesTheProgramsName) {
    // A release whose executable has another name replaces the program.
    ASSERT_TRUE(MoveFileW(Widen(box_.Temp() + "fake.exe.ueTMP").c_str(),
                          Widen(box_.Temp() + "fake-2.exe.ueTMP").c_str()));
    RunHelper();
    EXPECT_EQ(ReadBytes(up_.program), up_.newProgram);
    EXPECT_FALSE(Exists(box_.Prog() + "fake-2.exe"));
    EXPECT_EQ(ReadBytes(up_.backup), up_.oldProgram);
}

TEST_F(HelperInstall, AFailedMoveLeavesTheTemporaryNameAndStillRestarts) {
    // Open without delete sharing, the file cannot be replaced (a read-only
    // attribute would do on Windows, but not under Wine).
    FileHandle inUse(CreateFileW(Widen(up_.dataFile).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(inUse);
    RunHelper();
    inUse.Reset();
    EXPECT_EQ(ReadBytes(up_.dataFile), kOldData) << "a file in use is not replaced";
    EXPECT_EQ(ReadBytes(up_.dataFile + ".uTMP"), kNewData);
    EXPECT_EQ(ReadBytes(up_.program), up_.newProgram) << "the other files still go in";
    EXPECT_EQ(WaitForLines(up_.log, 1, 10000).size(), 1u);
}

TEST_F(HelperInstall, QueuedExecutableIsInstalledBesideItsBackup) {
    const std::string tool = box_.Prog() + "tools\\tool.exe";
    CreateDirectoryW(Widen(box_.Prog() + "tools\\").c_str(), nullptr);
    ASSERT_TRUE(WriteBytes(tool, "old tool"));
    ASSERT_TRUE(WriteBytes(tool + ".ueTMP", "new tool"));
    ASSERT_TRUE(WriteBytes(QueueFileName(box_.Temp()), up_.dataFile + "\r\n" + tool + "\r\n"));
    RunHelper();
    EXPECT_EQ(ReadBytes(tool), "new tool");
    EXPECT_FALSE(Exists(tool + ".ueTMP"));
    EXPECT_EQ(ReadBytes(box_.Prog() + "fake Update Backup\\tool.exe"), "old tool");
    EXPECT_EQ(ReadBytes(up_.program), up_.newProgram) << "the program still comes from the temporary folder";
}

TEST_F(HelperInstall, QueuedProgramCountsAsTheNewProgram) {
    // The program itself, with a destination: once it is in, an executable
    // of the temporary folder keeps its own name.
    ASSERT_TRUE(DeleteFileW(Widen(box_.Temp() + "fake.exe.ueTMP").c_str()));
    ASSERT_TRUE(WriteBytes(up_.program + ".ueTMP", up_.newProgram));
    ASSERT_TRUE(WriteBytes(box_.Temp() + "tool.exe.ueTMP", "tool"));
    ASSERT_TRUE(WriteBytes(QueueFileName(box_.Temp()), up_.program + "\r\n"));
    RunHelper();
    EXPECT_EQ(ReadBytes(up_.program), up_.newProgram);
    EXPECT_EQ(ReadBytes(up_.backup), up_.oldProgram);
    EXPECT_EQ(ReadBytes(box_.Prog() + "tool.exe"), "tool");
}

TEST_F(HelperInstall, QueuedProgramUnderACapitalNameKeepsABackup) {
    // "%current%FAKE.EXE" is downloaded as an ordinary file (".uTMP") but is
    // still the program: it must not replace it without a backup.
    ASSERT_TRUE(DeleteFileW(Widen(box_.Temp() + "fake.exe.ueTMP").c_str()));
    const std::string capital = box_.Prog() + "FAKE.EXE";
    ASSERT_TRUE(WriteBytes(capital + ".uTMP", up_.newProgram));
    ASSERT_TRUE(WriteBytes(QueueFileName(box_.Temp()), capital + "\r\n"));
    RunHelper();
    EXPECT_EQ(ReadBytes(up_.program), up_.newProgram);
    EXPECT_EQ(ReadBytes(up_.backup), up_.oldProgram);
    EXPECT_FALSE(Exists(capital + ".uTMP"));
}

TEST_F(HelperInstall, ExternalSetupRunsHiddenIsDeletedAndThenTheProgramStarts) {
    ASSERT_TRUE(DeleteFileW(Widen(box_.Temp() + "fake.exe.ueTMP").c_str()));
    const std::string setup = box_.Prog() + "setup.exe";
    ASSERT_TRUE(WriteBytes(box_.Temp() + "setup.exe.ueTMP", ReadBytes(FakeProgramExe())));
    RunHelper(1);
    EXPECT_EQ(WaitForLines(setup + ".log", 1, 10000), std::vector<std::string>{"/afterupgrade"})
        << "the setup ran from the program's folder with the restart parameter";
    EXPECT_EQ(WaitForLines(up_.log, 1, 10000), std::vector<std::string>{"/afterupgrade"})
        << "then the program was started again";
    EXPECT_FALSE(Exists(setup)) << "the setup is deleted after it ended";
    EXPECT_EQ(ReadBytes(up_.program), up_.oldProgram) << "the setup, not the helper, replaces the program";
    EXPECT_EQ(ReadBytes(up_.dataFile), kNewData);
}

TEST_F(HelperInstall, ExternalSetupWithoutAnExecutableRestartsTheProgram) {
    ASSERT_TRUE(DeleteFileW(Widen(box_.Temp() + "fake.exe.ueTMP").c_str()));
    RunHelper(1);
    EXPECT_EQ(WaitForLines(up_.log, 1, 10000), std::vector<std::string>{"/afterupgrade"});
    EXPECT_EQ(ReadBytes(up_.program), up_.oldProgram) << "the program is never deleted";
    EXPECT_EQ(ReadBytes(up_.dataFile), kNewData);
}

TEST_F(HelperInstall, ExternalSetupWithTheProgramInTheReleaseInstallsIt) {
    // The program's own executable came too: it is installed as in a
    // self-upgrade, and nothing is taken for a setup program.
    RunHelper(1);
    EXPECT_EQ(ReadBytes(up_.program), up_.newProgram);
    EXPECT_EQ(WaitForLines(up_.log, 1, 10000), std::vector<std::string>{"/afterupgrade"});
}

// With the program on another volume than the temporary folder, the new
// program cannot simply be renamed into place. QM_TEST_OTHER_VOLUME names a
// writable folder on another volume (under Wine, a folder of a memory file system such as Z:\dev\shm).
TEST(HelperInstallAcrossVolumes, ProgramOnAnotherVolumeIsReplacedWhole) {
    wchar_t folder[MAX_PATH] = {};
    if (!GetEnvironmentVariableW(L"QM_TEST_OTHER_VOLUME", folder, MAX_PATH))
        GTEST_SKIP() << "QM_TEST_OTHER_VOLUME names no folder on another volume";
    Sandbox box(Narrow(folder));
    Upgrade up;
    if (!PrepareUpgrade(box, HelperExe(), up)) GTEST_SKIP() << "the helper or the stand-in program is not built";
    ASSERT_EQ(WaitExit(Start(HelperCommand(up)), 30000), 0u);
    EXPECT_EQ(ReadBytes(up.program), up.newProgram);
    EXPECT_EQ(ReadBytes(up.backup), up.oldProgram);
    EXPECT_FALSE(Exists(box.Temp() + "fake.exe.ueTMP")) << "moved, not copied";
    EXPECT_FALSE(Exists(up.program + ".partial"));
    WaitForLines(up.log, 1, 10000);
}

// The same release staged as a program that names its run folder stages
// it: the helper installs from that folder only, never the temporary
// folder's own files nor those beside destinations.
TEST_F(HelperInstall, InstallsOnlyFromItsRunFolder) {
    struct Row {
        const char* context;
        std::string tag;      // of the folder the release is staged in
        bool programsRun;     // that folder lies in the program's runs folder
    };
    const Row rows[] = {
        {"its own run folder", "7-1-1", true},
        {"a folder outside the program's runs folder installs nothing", "", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        Sandbox box;
        Upgrade up;
        ASSERT_TRUE(PrepareUpgrade(box, HelperExe(), up));
        // What PrepareUpgrade left in the older places now stands for other
        // runs' files: none of it may be installed.
        const std::string foreignProgram = ReadBytes(box.Temp() + "fake.exe" + kExeTempExtension);
        ASSERT_TRUE(WriteBytes(box.Temp() + "fake.exe" + kExeTempExtension, foreignProgram + "of another run"));
        const std::string run = r.programsRun ? RunFolder(box.Temp(), "fake.exe", r.tag) : box.Root() + "elsewhere\\";
        ASSERT_TRUE(CreateDirectoryW(Widen(RunsFolder(box.Temp(), "fake.exe")).c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW(Widen(run).c_str(), nullptr));
        const std::string staged = StagedFileName(run, box.Temp(), up.dataFile);
        ASSERT_TRUE(CreateDirectoryW(Widen(QueuedFolder(run)).c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW(Widen(ExtractFilePath(staged)).c_str(), nullptr));
        const std::string runData = "data of this run\r\n";
        ASSERT_TRUE(WriteBytes(staged, runData));
        ASSERT_TRUE(WriteBytes(run + "fake.exe" + kExeTempExtension, up.newProgram));
        ASSERT_TRUE(WriteBytes(QueueFileName(run), up.dataFile + "\r\n"));

        const std::string command =
            HelperCommandLine(up.helper, up.program, RestartParameters("/afterupgrade", 0), 0, run);
        ASSERT_EQ(WaitExit(Start(command), kRunTimeout), 0u) << "the helper did not finish";
        EXPECT_EQ(WaitForLines(up.log, 1, 10000), std::vector<std::string>{"/afterupgrade"})
            << "restarted all the same";
        EXPECT_EQ(ReadBytes(up.program), r.programsRun ? up.newProgram : up.oldProgram);
        EXPECT_EQ(ReadBytes(up.dataFile), r.programsRun ? runData : std::string(kOldData));
        EXPECT_EQ(ReadBytes(up.dataFile + kTempExtension), kNewData) << "the file beside the destination is not its";
        EXPECT_EQ(ReadBytes(box.Temp() + "fake.exe" + kExeTempExtension), foreignProgram + "of another run")
            << "nor the temporary folder's own";
        EXPECT_EQ(Exists(QueueFileName(run)), !r.programsRun) << "the queue of the run it installed goes";
        EXPECT_TRUE(Exists(QueueFileName(box.Temp()))) << "the older form's queue is none of its business";
    }
}

} // namespace
} // namespace qm::helper_test
