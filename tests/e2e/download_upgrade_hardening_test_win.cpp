// Upgrades through the real program where something stands in the way: a
// destination that cannot be written, a helper that cannot be started, a
// question open while the wizard would be cancelled, and left-overs of an
// earlier run. Each road ends where the user expects, with the program still
// there or the new one installed whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/driver/controls_win.h"
#include "tests/e2e/driver/process_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/driver/window_win.h"
#include "tests/e2e/upgrade_fixture_win.h"
#include "tests/e2e/wizard_view_win.h"

namespace e2e {
namespace {

namespace tx = upgrader_text;

constexpr char kUpgradeRunning[] =
    "Another upgrade of this program is running.\n\nPlease wait until it has finished and try again.";
constexpr char kHandOverFailed[] =
    "The update could not be installed because its installer could not be started.\n\nThe program stays as it "
    "was; please try to upgrade this software again later.";

// A file held open without any sharing, as another program may hold it.
class HeldFile {
public:
    explicit HeldFile(const std::wstring& path)
        : path_(path),
          file_(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)) {}
    ~HeldFile() {
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
        DeleteFileW(path_.c_str());
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool ok() const { return file_ != INVALID_HANDLE_VALUE; }

private:
    std::wstring path_;
    HANDLE file_;
};

using DownloadUpgradeHardening = UpgradeFixture;

TEST_F(DownloadUpgradeHardening, ADestinationThatCannotBeWrittenIsALostFile) {
    struct Row {
        const char* context;
        const char* fault; // of the data file: with or without its length
    };
    const Row rows[] = {
        {"announced length", nullptr},
        {"no length: the body would have gone to memory", "nolength"},
    };
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        StartOver(L"unwritable" + std::to_wstring(++number));
        if (HasFatalFailure()) return;
        std::string error;
        if (row.fault) {
            ASSERT_TRUE(server_->PutFault(release_.extraPath, row.fault, &error)) << error;
        }
        CreateDirectoryW(App(L"sub").c_str(), nullptr);
        HeldFile held(App(L"sub\\extra.dat.uTMP"));
        ASSERT_TRUE(held.ok());
        HWND wizard = AcceptUpgrade();
        ASSERT_NE(wizard, nullptr);
        HWND box = WaitFor(UpgraderWindow::SystemBox);
        ASSERT_NE(box, nullptr) << "no lost-file question; " << RequestTargets(*server_);
        EXPECT_EQ(GetWindow(box, GW_OWNER), wizard) << "the question belongs to the wizard";
        EXPECT_FALSE(IsWindowEnabled(wizard)) << "the wizard waits for the answer";
        AnswerSystemBox(box, std::string(tx::kError) + " #0", tx::LostFile("extra.dat"), IDYES);
        if (HasFatalFailure()) return;
        ExpectCompleted(wizard);
        if (HasFatalFailure()) return;
        FinishAndExpectRestart(wizard);
        if (HasFatalFailure()) return;
        EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), release_.exe) << "the rest of the release is installed";
        EXPECT_FALSE(FileExists(App(L"sub\\extra.dat"))) << "nothing installed from the file that was not written";
    }
}

// A standard message box of the process other than `known`; null when none
// comes within the window timeout.
HWND WaitForAnotherBox(DWORD processId, HWND known) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : TopLevelWindows(processId, true)) {
                wchar_t name[16] = {};
                GetClassNameW(window, name, 16);
                if (window != known && std::wstring(name) == L"#32770") found = window;
            }
            return found != nullptr;
        },
        kWindowTimeout);
    return found;
}

TEST_F(DownloadUpgradeHardening, NothingGoesOnAfterAnAbortWhileTheLostFileQuestionIsOpen) {
    std::string error;
    ASSERT_TRUE(server_->PutFault(release_.extraPath, "status=404", &error)) << error;
    HWND wizard = AcceptUpgrade();
    ASSERT_NE(wizard, nullptr);
    HWND lost = WaitFor(UpgraderWindow::SystemBox);
    ASSERT_NE(lost, nullptr) << RequestTargets(*server_);
    // The question belongs to the wizard: a person cannot reach its Cancel.
    EXPECT_EQ(GetWindow(lost, GW_OWNER), wizard);
    EXPECT_FALSE(IsWindowEnabled(wizard));
    // A click message reaches the button all the same: Cancel, and Yes to
    // the abort question.
    HWND cancel = FindButton(wizard, tx::kCancel);
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(Click(cancel, ClickMethod::Message));
    HWND abort = WaitForAnotherBox(pid(), lost);
    ASSERT_NE(abort, nullptr) << DescribeWindows(pid());
    EXPECT_EQ(LabelTexts(abort), std::vector<std::string>{tx::kAbortQuestion});
    ASSERT_TRUE(Click(GetDlgItem(abort, IDYES), ClickMethod::Message));
    EXPECT_TRUE(WaitGone(wizard)) << "the wizard stays after the abort";
    // Yes to the lost-file question, when it is still open.
    if (IsWindow(lost) && IsWindowVisible(lost)) Click(GetDlgItem(lost, IDYES), ClickMethod::Message);
    Sleep(2000); // nothing more may be fetched
    EXPECT_EQ(RequestedPaths(*server_),
              (std::vector<std::string>{kInfoPath, kInfoSignaturePath, release_.exePath, release_.extraPath}))
        << RequestTargets(*server_);
    EXPECT_EQ(FindUpgraderWindow(pid(), UpgraderWindow::Wizard), nullptr) << "a wizard came back";
    EXPECT_TRUE(program_.process->Running()) << "nothing was handed over";
    EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), install_->ProgramBytes());
    ExpectNoLeftovers();
    ExpectIdleAndCleanExit();
}

TEST_F(DownloadUpgradeHardening, AHelperThatCannotBeStartedKeepsTheProgram) {
    HeldFile helper(install_->HelperPath());
    ASSERT_TRUE(helper.ok());
    HWND wizard = AcceptUpgrade();
    ASSERT_NE(wizard, nullptr);
    ExpectCompleted(wizard);
    if (HasFatalFailure()) return;
    HWND ok = FindButton(wizard, tx::kOK);
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(Click(ok));
    HWND message = WaitFor(UpgraderWindow::Message);
    ASSERT_NE(message, nullptr) << "no message about the failed hand-over";
    EXPECT_EQ(LabelTexts(message), std::vector<std::string>{tx::Framed(kHandOverFailed)});
    EXPECT_TRUE(program_.process->Running()) << "the program is still there";
    HWND close = FindButton(message, tx::kClose);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(Click(close));
    EXPECT_TRUE(WaitGone(message));
    EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), install_->ProgramBytes()) << "nothing installed";
    EXPECT_FALSE(FileExists(App(L"sub\\extra.dat.uTMP"))) << "the release's files are removed";
    EXPECT_TRUE(FileNames(install_->TempFolder(), L"*.uTMP").empty());
    EXPECT_TRUE(FileNames(install_->TempFolder(), L"*.ueTMP").empty());
    EXPECT_FALSE(FileExists(Temp(L"UpgraderQueue.txt")));
    EXPECT_TRUE(SubFolders(RunsFolder()).empty()) << "with the run's folder";
    ExpectIdleAndCleanExit();
}

TEST_F(DownloadUpgradeHardening, LeftOversOfAnEarlierRunAreNeverInstalled) {
    // An earlier run broke off: its queue names a file beside the program,
    // whose part waits under its temporary name, and a part of a program lies
    // in the temporary folder.
    CreateDirectoryW(App(L"old").c_str(), nullptr);
    ASSERT_TRUE(WriteWholeFile(App(L"old\\stale.dat.uTMP"), "part of an older release"));
    ASSERT_TRUE(WriteWholeFile(Temp(L"UpgraderQueue.txt"), Narrow(App(L"old\\stale.dat")) + "\r\n"));
    ASSERT_TRUE(WriteWholeFile(Temp(L"other.exe.ueTMP"), "MZ part of an older program"));
    // And an earlier run folder of the program, with a part of a program and
    // a queue of its own.
    const std::wstring earlier = RunsFolder() + L"1-1-1\\";
    CreateDirectoryW(RunsFolder().c_str(), nullptr);
    CreateDirectoryW(earlier.c_str(), nullptr);
    ASSERT_TRUE(WriteWholeFile(earlier + L"another.exe.ueTMP", "MZ part of an earlier run's program"));
    ASSERT_TRUE(WriteWholeFile(earlier + L"UpgraderQueue.txt", Narrow(App(L"old\\stale.dat")) + "\r\n"));
    HWND wizard = AcceptUpgrade();
    ASSERT_NE(wizard, nullptr);
    ExpectCompleted(wizard);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(FileExists(App(L"old\\stale.dat.uTMP"))) << "removed when the download began";
    EXPECT_FALSE(FileExists(Temp(L"other.exe.ueTMP")));
    EXPECT_FALSE(FileExists(earlier + L"another.exe.ueTMP")) << "the earlier run's folder is cleared";
    FinishAndExpectRestart(wizard);
    if (HasFatalFailure()) return;
    EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), release_.exe);
    EXPECT_EQ(ReadWholeFile(App(L"sub\\extra.dat")), release_.extra);
    EXPECT_FALSE(FileExists(App(L"old\\stale.dat"))) << "installed from an earlier run's queue";
    EXPECT_FALSE(FileExists(App(L"other.exe")));
    EXPECT_FALSE(FileExists(App(L"another.exe")));
}

TEST_F(DownloadUpgradeHardening, ASecondCopyCannotUpgradeWhileTheFirstDoes) {
    std::string error;
    // About four seconds for the first file of the first copy.
    ASSERT_TRUE(server_->PutFault(release_.exePath, "trickle=65536:80", &error)) << error;
    HWND wizard = AcceptUpgrade();
    ASSERT_NE(wizard, nullptr);

    // The second copy, from the same folder with the same temporary folder.
    RunningProgram second = StartProgram(*install_);
    ASSERT_NE(second.dialog, nullptr) << second.problem;
    const DWORD secondId = second.process->Id();
    HWND download = FindButton(second.dialog, "Download");
    ASSERT_NE(download, nullptr);
    ASSERT_TRUE(Click(download, ClickMethod::Message));
    HWND ask = WaitForUpgraderWindow(secondId, UpgraderWindow::Ask, kWindowTimeout);
    ASSERT_NE(ask, nullptr) << DescribeWindows(secondId);
    ASSERT_TRUE(Click(FindButton(ask, tx::kYes), ClickMethod::Message));
    HWND refused = WaitForUpgraderWindow(secondId, UpgraderWindow::Message, kWindowTimeout);
    ASSERT_NE(refused, nullptr) << "the second copy was not refused; " << DescribeWindows(secondId);
    EXPECT_EQ(LabelTexts(refused), std::vector<std::string>{tx::Framed(kUpgradeRunning)});
    EXPECT_EQ(FindUpgraderWindow(secondId, UpgraderWindow::Wizard), nullptr) << "the second copy downloads";
    ASSERT_TRUE(Click(FindButton(refused, tx::kClose), ClickMethod::Message));
    EXPECT_TRUE(WaitGone(refused));
    // The second copy ends; the first one's files were left alone.
    ASSERT_TRUE(Close(second.dialog));
    EXPECT_TRUE(second.process->WaitForExit(kExitTimeout).has_value());

    ExpectCompleted(wizard);
    if (HasFatalFailure()) return;
    EXPECT_EQ(ReadWholeFile(Staged(L"QuillmarkWebInstall.exe.ueTMP")), release_.exe)
        << "the first copy's run folder is its alone";
    FinishAndExpectRestart(wizard);
    if (HasFatalFailure()) return;
    EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), release_.exe) << "the first copy's release, whole";
    EXPECT_EQ(ReadWholeFile(App(L"sub\\extra.dat")), release_.extra);
}

} // namespace
} // namespace e2e
