// The whole upgrade through the real program: Download finds release 1.1,
// the ask window is answered, the wizard downloads three files, and after
// OK the helper program replaces the program (keeping a backup), puts the
// other files in place and starts the program again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/driver/controls_win.h"
#include "tests/e2e/driver/process_query_win.h"
#include "tests/e2e/driver/process_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/driver/window_win.h"
#include "tests/e2e/e2e_support_win.h"
#include "tests/e2e/upgrade_fixture_win.h"
#include "tests/e2e/wizard_view_win.h"

namespace e2e {
namespace {

namespace tx = upgrader_text;

// Keeps a file open so that nobody may open it for writing: the helper waits
// for exactly that before it installs, so the test can look at the moment
// between the program's end and the installation.
class WriteBlocker {
public:
    explicit WriteBlocker(const std::wstring& path)
        : file_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~WriteBlocker() { Release(); }
    WriteBlocker(const WriteBlocker&) = delete;
    WriteBlocker& operator=(const WriteBlocker&) = delete;
    bool ok() const { return file_ != INVALID_HANDLE_VALUE; }
    void Release() {
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
        file_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE file_;
};

std::string KbText(const char* prefix, double value, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text, "%s%.1f %s", prefix, value, unit);
    return text;
}

// The labels read back through the same formats as the program writes them.
bool IsTimeLeft(const std::string& text) {
    int h = -1, m = -1, s = -1;
    if (std::sscanf(text.c_str(), "Estimated time left: %d:%d:%d", &h, &m, &s) != 3) return false;
    char again[64];
    std::snprintf(again, sizeof again, "Estimated time left: %d:%.2d:%.2d", h, m, s);
    return text == again && h >= 0 && m >= 0 && m < 60 && s >= 0 && s < 60;
}

bool IsTransferRate(const std::string& text) {
    double rate = -1;
    if (std::sscanf(text.c_str(), "Transfer rate: %lf", &rate) != 1 || rate < 0) return false;
    return text == KbText("Transfer rate: ", rate, "Kb/s");
}

// What the wizard showed while it downloaded, sampled until it completed.
struct WizardRecord {
    std::vector<std::string> downloading;      // each "Downloading n of m" in the order shown
    std::vector<std::vector<int>> currentBars; // per file shown: the current-file bar positions
    std::vector<int> allBars;                  // the all-files bar positions
    std::string firstFileSize;                 // the file-size label during the first file
    std::vector<std::string> rates, timesLeft;
    std::vector<std::string> problems;
    bool completed = false;
    std::string picture; // the picture taken while downloading
};

WizardRecord WatchDownload(HWND wizard, const std::wstring& pictureName) {
    WizardRecord record;
    auto deadline = std::chrono::steady_clock::now() + kDownloadTimeout;
    while (std::chrono::steady_clock::now() < deadline && IsWindow(wizard)) {
        WizardView view = ReadWizard(wizard);
        if (view.title == tx::kUpgradeCompleted) {
            record.completed = true;
            break;
        }
        // The parts are read one after the other while the program goes on; a
        // sample counts only when the file and the state did not change under it.
        WizardView after = ReadWizard(wizard);
        if (after.title != view.title || after.downloading != view.downloading ||
            after.finishEnabled != view.finishEnabled) {
            continue;
        }
        if (!view.downloading.empty() &&
            (record.downloading.empty() || record.downloading.back() != view.downloading)) {
            record.downloading.push_back(view.downloading);
            record.currentBars.emplace_back();
        }
        if (!record.currentBars.empty() && view.currentBar) {
            std::vector<int>& bars = record.currentBars.back();
            if (bars.empty() || bars.back() != *view.currentBar) bars.push_back(*view.currentBar);
        }
        if (view.allBar && (record.allBars.empty() || record.allBars.back() != *view.allBar)) {
            record.allBars.push_back(*view.allBar);
        }
        if (record.downloading.size() == 1 && !view.fileSize.empty()) record.firstFileSize = view.fileSize;
        if (!view.transferRate.empty()) record.rates.push_back(view.transferRate);
        if (!view.timeLeft.empty() && view.timeLeft != "Preparing. . .") record.timesLeft.push_back(view.timeLeft);
        if (view.cancelText != tx::kCancel || !view.cancelEnabled) {
            record.problems.push_back("Cancel shows \"" + view.cancelText + "\"" +
                                      (view.cancelEnabled ? "" : " disabled") + " during the download");
        }
        if (view.finishText != tx::kNext || view.finishEnabled) {
            record.problems.push_back("the second button shows \"" + view.finishText + "\"" +
                                      (view.finishEnabled ? " enabled" : "") + " during the download");
        }
        const bool firstFileUnderWay = record.downloading.size() == 1 && view.currentBar.value_or(0) >= 30;
        if (!pictureName.empty() && record.picture.empty() && firstFileUnderWay) {
            std::wstring error;
            std::wstring path = SaveWindowPicture(wizard, pictureName, &error);
            record.picture = path.empty() ? "(failed: " + Narrow(error) + ")" : Narrow(path);
        }
        Sleep(15);
    }
    return record;
}

std::string Numbers(const std::vector<int>& numbers) {
    std::string text;
    for (int n : numbers) text += " " + std::to_string(n);
    return text;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

// What the bars and the time label hold once the completed wizard has
// hidden them: the figures of the last block, which the display ends on.
struct FinalFigures {
    std::vector<int> bars; // in the order of the windows
    std::string timeLeft;
};

BOOL CALLBACK CollectFinalFigures(HWND child, LPARAM param) {
    auto* figures = reinterpret_cast<FinalFigures*>(param);
    if (lstrcmpiW(ClassName(child).c_str(), L"msctls_progress32") == 0) {
        figures->bars.push_back(ProgressPosition(child).value_or(-1));
    } else {
        const std::string text = Narrow(Text(child).value_or(L""));
        if (text.rfind("Estimated time left: ", 0) == 0) figures->timeLeft = text;
    }
    return TRUE;
}

FinalFigures ReadFinalFigures(HWND wizard) {
    FinalFigures figures;
    EnumChildWindows(wizard, CollectFinalFigures, reinterpret_cast<LPARAM>(&figures));
    return figures;
}

class DownloadUpgrade : public UpgradeFixture {
protected:
    // Download, Yes, the wizard to its end, OK, and the helper's work, with
    // the release published and a fresh scratch copy in place.
    void WholeUpgrade(bool pictures);
};

struct WholeRow {
    const char* context;
    const wchar_t* folder; // of the scratch copy (and its temporary folder)
    bool pictures;
};

TEST_F(DownloadUpgrade, TheWholeUpgradeReplacesTheProgramAndStartsItAgain) {
    const WholeRow rows[] = {
        {"a folder without blanks", L"upgrade", true},
        // Programs live under "Program Files", temporary folders under user
        // names with blanks: every path on the helper's command line has them.
        {"a folder with blanks", L"Quill Mark upgrade", false},
    };
    for (const WholeRow& row : rows) {
        SCOPED_TRACE(row.context);
        StartOver(row.folder);
        if (HasFatalFailure()) return;
        WholeUpgrade(row.pictures);
        if (HasFatalFailure()) return;
    }
}

void DownloadUpgrade::WholeUpgrade(bool pictures) {
    // Slow enough to watch, also on a busy machine where the watcher reads
    // the wizard only now and then: the program in about three seconds, the
    // second file in about three, the notes in about three.
    std::string error;
    ASSERT_TRUE(server_->PutFault(release_.exePath, "trickle=65536:60", &error)) << error;
    ASSERT_TRUE(server_->PutFault(release_.extraPath, "trickle=2048:130", &error)) << error;
    ASSERT_TRUE(server_->PutFault(release_.notesPath, "trickle=8:450", &error)) << error;
    auto begin = std::chrono::steady_clock::now();

    AnswerAskWindow(true, pictures ? L"upgrade-ask-window.bmp" : L"");
    if (HasFatalFailure()) return;

    // The wizard while it downloads.
    HWND wizard = WaitFor(UpgraderWindow::Wizard);
    ASSERT_NE(wizard, nullptr);
    WizardView first = ReadWizard(wizard);
    EXPECT_EQ(first.caption, kWizardCaption);
    EXPECT_EQ(first.title, tx::kDownloadingFiles);
    EXPECT_TRUE(first.currentGroupVisible);
    EXPECT_TRUE(first.allGroupVisible);
    // The program hides the source address: the current-file group moves
    // down by 10 and loses 30 of its height.
    EXPECT_FALSE(first.addressVisible);
    EXPECT_EQ(first.currentGroup.top, 44);
    EXPECT_EQ(Height(first.currentGroup), 95);
    WizardRecord record = WatchDownload(wizard, pictures ? L"upgrade-wizard-downloading.bmp" : L"");
    ASSERT_TRUE(record.completed) << "the wizard did not complete; " << DescribeWindows(pid())
                                  << "\nrequests:" << RequestTargets(*server_);
    const std::vector<std::string> numbers = {tx::DownloadingOf(1, 3), tx::DownloadingOf(2, 3),
                                              tx::DownloadingOf(3, 3)};
    EXPECT_EQ(record.downloading, numbers);
    EXPECT_TRUE(record.problems.empty()) << Joined(record.problems);
    EXPECT_EQ(record.firstFileSize, KbText("File size: ", release_.exe.size() / 1024.0, "Kb"));
    ASSERT_FALSE(record.currentBars.empty());
    // The first file's bar climbs step by step; the all-files bar never goes back.
    const std::vector<int>& firstBars = record.currentBars.front();
    EXPECT_GE(firstBars.size(), 4u) << "the current-file bar hardly moved during the first file";
    EXPECT_TRUE(std::is_sorted(firstBars.begin(), firstBars.end())) << Numbers(firstBars);
    EXPECT_GE(record.allBars.size(), 4u);
    EXPECT_TRUE(std::is_sorted(record.allBars.begin(), record.allBars.end())) << Numbers(record.allBars);
    if (!record.allBars.empty()) {
        EXPECT_LE(record.allBars.back(), 100);
    }
    for (const std::string& rate : record.rates) EXPECT_TRUE(IsTransferRate(rate)) << rate;
    EXPECT_FALSE(record.timesLeft.empty()) << "the time left never showed";
    for (const std::string& left : record.timesLeft) EXPECT_TRUE(IsTimeLeft(left)) << left;
    if (pictures) {
        EXPECT_FALSE(record.picture.empty()) << "no moment to take the picture";
        EXPECT_NE(record.picture.rfind("(failed", 0), 0u) << record.picture;
    }
    std::cout << "[          ] wizard states: " << record.allBars.size() << " all-files bar positions, "
              << firstBars.size() << " for the first file\n";

    // Completed.
    Sleep(300);
    WizardView done = ReadWizard(wizard);
    EXPECT_EQ(done.title, tx::kUpgradeCompleted);
    EXPECT_EQ(done.afterNote, tx::CompletedNote(kApplicationTitle));
    EXPECT_FALSE(done.currentGroupVisible);
    EXPECT_FALSE(done.allGroupVisible);
    EXPECT_EQ(done.finishText, tx::kOK);
    EXPECT_TRUE(done.finishEnabled);
    EXPECT_EQ(done.cancelText, tx::kCancel);
    EXPECT_FALSE(done.cancelEnabled);
    // However the blocks were paced on the screen, the display ended on the
    // last block's figures: both files' bars full, nothing left to wait.
    FinalFigures final = ReadFinalFigures(wizard);
    EXPECT_EQ(final.bars, (std::vector<int>{100, 100}));
    EXPECT_EQ(final.timeLeft, "Estimated time left: 0:00:00");
    if (pictures) {
        std::wstring pictureError;
        EXPECT_FALSE(SaveWindowPicture(wizard, L"upgrade-wizard-completed.bmp", &pictureError).empty())
            << Narrow(pictureError);
    }

    // The downloads wait under their temporary names in the run's own
    // folder: the program and the file without destination in it, the data
    // file in the folder of its destination there; nothing beside the
    // destination itself.
    const std::wstring run = RunFolder();
    ASSERT_FALSE(run.empty()) << "no run folder, or several, in " << Narrow(RunsFolder());
    EXPECT_EQ(ReadWholeFile(run + L"QuillmarkWebInstall.exe.ueTMP"), release_.exe);
    EXPECT_EQ(ReadWholeFile(Staged(L"extra.dat.uTMP")), release_.extra);
    EXPECT_FALSE(FileExists(App(L"sub\\extra.dat.uTMP")));
    EXPECT_EQ(ReadWholeFile(run + L"notes.txt.uTMP"), release_.notes);
    EXPECT_EQ(RequestedPaths(*server_), (std::vector<std::string>{kInfoPath, kInfoSignaturePath, release_.exePath,
                                                                  release_.extraPath, release_.notesPath}))
        << RequestTargets(*server_);

    // OK: the program hands over and ends; the helper waits for the program
    // file, which this test holds for a moment.
    WriteBlocker hold(install_->ProgramPath());
    ASSERT_TRUE(hold.ok()) << "the program file cannot be held open";
    HWND ok = FindButton(wizard, tx::kOK);
    ASSERT_NE(ok, nullptr) << DescribeWindows(pid());
    ASSERT_TRUE(Click(ok));
    std::optional<DWORD> code = program_.process->WaitForExit(kExitTimeout);
    ASSERT_TRUE(code.has_value()) << "the program did not end after OK; " << DescribeWindows(pid());
    EXPECT_EQ(*code, 0u);

    const std::wstring helperPath = install_->HelperPath();
    std::vector<DWORD> helpers;
    ASSERT_TRUE(WaitUntil([&] { return !(helpers = ProcessesRunning(helperPath)).empty(); }, 10000ms))
        << "no helper runs as " << Narrow(helperPath);
    ASSERT_EQ(helpers.size(), 1u);
    std::optional<Process> helper = Process::Open(helpers.front());
    ASSERT_TRUE(helper.has_value());
    std::optional<std::wstring> helperLine = CommandLineOf(helpers.front());
    ASSERT_TRUE(helperLine.has_value());
    // The run folder, then the program's process id come last, for the
    // helper to install from and to wait on.
    const std::wstring processArgument = L"/waitpid:" + std::to_wstring(program_.process->Id());
    EXPECT_EQ(SplitCommandLine(*helperLine), (std::vector<std::wstring>{helperPath, install_->ProgramPath(),
                                                                        L"+/afterupgrade0", L"/runfolder:" + run,
                                                                        processArgument}))
        << Narrow(*helperLine);
    // The queue names every file with its signed hash, which the helper
    // checks again: the file with a destination by its path, the others by
    // their names in the run folder. Hashes are shown as "#sha256=<hash>".
    const std::string queue = ReadWholeFile(run + L"UpgraderQueue.txt").value_or("");
    std::vector<std::string> queueLines;
    for (size_t at = 0; at < queue.size();) {
        size_t end = queue.find("\r\n", at);
        if (end == std::string::npos) end = queue.size();
        std::string line = queue.substr(at, end - at);
        if (line.rfind("#sha256=", 0) == 0 && line.size() == 8 + 64 &&
            line.find_first_not_of("0123456789abcdef", 8) == std::string::npos)
            line = "#sha256=<hash>";
        queueLines.push_back(line);
        at = end + 2;
    }
    EXPECT_EQ(queueLines, (std::vector<std::string>{"#staged=QuillmarkWebInstall.exe.ueTMP", "#sha256=<hash>",
                                                    Narrow(App(L"sub\\extra.dat")), "#sha256=<hash>",
                                                    "#staged=notes.txt.uTMP", "#sha256=<hash>"}))
        << queue;
    EXPECT_FALSE(FileExists(Temp(L"UpgraderQueue.txt")));
    Sleep(1000);
    EXPECT_TRUE(helper->Running()) << "the helper did not wait for the program file";
    EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), install_->ProgramBytes()) << "installed while held";

    hold.Release();
    std::optional<DWORD> helperCode = helper->WaitForExit(kHelperTimeout);
    ASSERT_TRUE(helperCode.has_value()) << "the helper still runs after the program file was free";
    EXPECT_EQ(*helperCode, 0u);

    // Installed: the new program, its backup, the data file; the queue gone.
    EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), release_.exe) << "the program was not replaced";
    EXPECT_EQ(ReadWholeFile(App(L"QuillmarkWebInstall Update Backup\\QuillmarkWebInstall.exe")),
              install_->ProgramBytes())
        << "no backup of the old program";
    EXPECT_EQ(ReadWholeFile(App(L"sub\\extra.dat")), release_.extra);
    EXPECT_FALSE(FileExists(App(L"sub\\extra.dat.uTMP")));
    const DWORD unwanted = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_READONLY;
    for (const std::wstring& file : {install_->ProgramPath(), App(L"sub\\extra.dat")}) {
        SCOPED_TRACE(Narrow(file));
        DWORD attributes = Attributes(file);
        EXPECT_NE(attributes & FILE_ATTRIBUTE_ARCHIVE, 0u) << std::hex << attributes;
        EXPECT_EQ(attributes & unwanted, 0u) << std::hex << attributes;
    }
    EXPECT_FALSE(FileExists(run + L"UpgraderQueue.txt")) << "the queue file is left";
    EXPECT_TRUE(FileNames(install_->TempFolder(), L"*.ueTMP").empty());
    EXPECT_TRUE(FileNames(run, L"*.ueTMP").empty());
    // A file without destination has nowhere else to go: it stays in the
    // run folder under its temporary name, until the next download.
    EXPECT_EQ(ReadWholeFile(run + L"notes.txt.uTMP"), release_.notes);

    // The program runs again: a new process of the same file, with the
    // restart parameter, showing its dialog.
    std::vector<DWORD> restarted;
    ASSERT_TRUE(
        WaitUntil([&] { return !(restarted = ProcessesRunning(install_->ProgramPath())).empty(); }, kWindowTimeout))
        << "the program was not started again";
    ASSERT_EQ(restarted.size(), 1u);
    EXPECT_NE(restarted.front(), program_.process->Id());
    std::optional<Process> again = Process::Open(restarted.front());
    ASSERT_TRUE(again.has_value());
    std::optional<std::wstring> line = CommandLineOf(restarted.front());
    ASSERT_TRUE(line.has_value());
    std::vector<std::wstring> arguments = SplitCommandLine(*line);
    ASSERT_EQ(arguments.size(), 2u) << Narrow(*line);
    EXPECT_EQ(lstrcmpiW(arguments[0].c_str(), install_->ProgramPath().c_str()), 0) << Narrow(*line);
    EXPECT_EQ(arguments[1], L"/afterupgrade") << Narrow(*line);
    HWND dialog = WaitForTopLevelWindow(again->Id(), kDialogCaption, kWindowTimeout);
    ASSERT_NE(dialog, nullptr) << DescribeWindows(again->Id());
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
    std::cout << "[          ] from Download to the restarted dialog: " << took.count()
              << " ms (with about one second of holding the program file)\n";
    again->WaitForInputIdle(kWindowTimeout);
    ASSERT_TRUE(Close(dialog));
    std::optional<DWORD> againCode = again->WaitForExit(kExitTimeout);
    ASSERT_TRUE(againCode.has_value());
    EXPECT_EQ(*againCode, 0u);
}

} // namespace
} // namespace e2e
