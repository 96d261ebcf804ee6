/*
 * Shared steps of the upgrade tests, built on DownloadFixture. SetUp and StartOver publish
 * release_ on the server, made from the scratch program's own bytes. A typical test calls
 * AcceptUpgrade (which runs AnswerAskWindow, then waits for the wizard), then ExpectCompleted,
 * FinishAndExpectRestart and ExpectNoLeftovers, in that order. The free helpers turn the server's
 * request log into text for failure messages and into plain paths for comparisons.
 */
#include "tests/e2e/upgrade_fixture_win.h"

#include "tests/e2e/driver/controls_win.h"
#include "tests/e2e/driver/process_query_win.h"
#include "tests/e2e/driver/process_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/driver/window_win.h"
#include "tests/e2e/e2e_support_win.h"
#include "tests/e2e/wizard_view_win.h"

namespace e2e {

namespace tx = upgrader_text;

std::string RequestTargets(UpdateServerControl& server) {
    std::string text;
    for (const std::string& line : server.Requests().value_or(std::vector<std::string>{})) {
        // Only the part before the first tab is kept, which is the method and the target.
        text += "\n  " + line.substr(0, line.find('\t'));
    }
    return text;
}

std::vector<std::string> RequestedPaths(UpdateServerControl& server) {
    std::vector<std::string> paths;
    const std::string host = std::string("http://") + kUpdateHost;
    for (const std::string& line : server.Requests().value_or(std::vector<std::string>{})) {
        std::string target = line.substr(line.find(' ') + 1);
        target = target.substr(0, target.find('\t'));
        if (target.rfind(host, 0) == 0) target = target.substr(host.size());
        if (target.rfind(":80/", 0) == 0) target = target.substr(3);
        paths.push_back(target);
    }
    return paths;
}

void AnswerSystemBox(HWND box, const std::string& caption, const std::string& text, int answer) {
    EXPECT_EQ(CaptionOf(box), caption);
    EXPECT_EQ(LabelTexts(box), std::vector<std::string>{text});
    ASSERT_NE(GetDlgItem(box, IDYES), nullptr);
    ASSERT_NE(GetDlgItem(box, IDNO), nullptr);
    // The click goes to the screen point of the button, so the test first checks that nothing
    // covers that point.
    EXPECT_EQ(CoveredBy(GetDlgItem(box, answer)), "") << "the question lies under another window";
    ASSERT_TRUE(Click(GetDlgItem(box, answer)));
    EXPECT_TRUE(WaitGone(box)) << "the question stays";
}

void UpgradeFixture::SetUp() {
    DownloadFixture::SetUp();
    // When the base fixture skipped the test or failed fatally, neither install_ nor server_ is
    // used.
    if (IsSkipped() || HasFatalFailure()) return;
    release_ = MakeRelease(install_->ProgramBytes());
    std::string error;
    ASSERT_TRUE(PublishRelease(*server_, release_, &error)) << error;
}

// The server is reset before publishing, because the reset clears published files along with
// faults and the log. Programs end before install_ is replaced, since replacing it removes the old
// scratch folder unless that one is kept.
void UpgradeFixture::StartOver(const std::wstring& name) {
    std::string error;
    ASSERT_TRUE(server_->Reset(&error)) << error;
    ASSERT_TRUE(PublishRelease(*server_, release_, &error)) << error;
    EndPrograms();
    install_ = ScratchInstall::Make(name, &error);
    ASSERT_TRUE(install_.has_value()) << error;
}

HWND UpgradeFixture::AcceptUpgrade() {
    AnswerAskWindow(true);
    // A fatal failure inside AnswerAskWindow only returns from it, so it is checked here before
    // waiting for the wizard.
    if (HasFatalFailure()) return nullptr;
    HWND wizard = WaitFor(UpgraderWindow::Wizard);
    EXPECT_NE(wizard, nullptr) << "the wizard did not come";
    return wizard;
}

void UpgradeFixture::AnswerAskWindow(bool yes, const std::wstring& pictureName, bool closeBox) {
    StartAndPressDownload();
    if (HasFatalFailure()) return;
    HWND ask = WaitFor(UpgraderWindow::Ask);
    // On failure the message shows what the server saw of the info file.
    ASSERT_NE(ask, nullptr) << RequestLog(kInfoPath);
    EXPECT_EQ(CaptionOf(ask), kApplicationTitle);
    EXPECT_EQ(LabelTexts(ask), std::vector<std::string>{tx::AskUpgrade(kApplicationTitle, kReleaseMessage)});
    if (!pictureName.empty()) {
        Sync(ask);
        Sleep(300); // skinned frames paint in more than one pass
        std::wstring error;
        EXPECT_FALSE(SaveWindowPicture(ask, pictureName, &error).empty()) << Narrow(error);
    }
    HWND button = FindButton(ask, yes ? tx::kYes : tx::kLater);
    ASSERT_NE(button, nullptr) << DescribeWindows(pid());
    EXPECT_EQ(CoveredBy(button), "") << "the ask window lies under another window";
    // The close box goes as a posted SC_CLOSE, so the found button is only checked for being
    // uncovered and is not pressed.
    if (closeBox) {
        ASSERT_TRUE(PostSystemCommand(ask, SC_CLOSE));
    } else {
        ASSERT_TRUE(Click(button));
    }
    EXPECT_TRUE(WaitGone(ask)) << "the ask window stays";
}

void UpgradeFixture::ExpectCompleted(HWND wizard) {
    // Download and install can take up to kDownloadTimeout; on failure the windows and every
    // requested target are shown.
    bool completed = WaitUntil([&] { return ReadWizard(wizard).title == tx::kUpgradeCompleted; }, kDownloadTimeout);
    ASSERT_TRUE(completed) << DescribeWindows(pid()) << "\nrequests:" << RequestTargets(*server_);
}

void UpgradeFixture::FinishAndExpectRestart(HWND wizard) {
    HWND ok = FindButton(wizard, tx::kOK);
    ASSERT_NE(ok, nullptr) << DescribeWindows(pid());
    ASSERT_TRUE(Click(ok));
    // The program must end with exit code 0 after OK. Its helper then starts the program from the
    // same path, which is polled until a process of it runs.
    std::optional<DWORD> code = program_.process->WaitForExit(kExitTimeout);
    ASSERT_TRUE(code.has_value()) << "the program did not end after OK; " << DescribeWindows(pid());
    EXPECT_EQ(*code, 0u);
    std::vector<DWORD> restarted;
    ASSERT_TRUE(
        WaitUntil([&] { return !(restarted = ProcessesRunning(install_->ProgramPath())).empty(); }, kHelperTimeout))
        << "the program was not started again";
    // The first matching process is the one checked: its main dialog must appear and take input
    // before it is closed.
    std::optional<Process> again = Process::Open(restarted.front());
    ASSERT_TRUE(again.has_value());
    HWND dialog = WaitForTopLevelWindow(again->Id(), kDialogCaption, kWindowTimeout);
    ASSERT_NE(dialog, nullptr) << DescribeWindows(again->Id());
    again->WaitForInputIdle(kWindowTimeout);
    ASSERT_TRUE(Close(dialog));
    EXPECT_TRUE(again->WaitForExit(kExitTimeout).has_value());
}

void UpgradeFixture::ExpectNoLeftovers() {
    // Both temporary file patterns are listed with size and attributes, so a failure shows what
    // stayed and in what state.
    for (const wchar_t* pattern : {L"*.ueTMP", L"*.uTMP"}) {
        std::string found;
        for (const std::wstring& name : FileNames(install_->TempFolder(), pattern)) {
            std::optional<std::string> bytes = ReadWholeFile(Temp(name));
            found += "\n  " + Narrow(name) + ": " + (bytes ? std::to_string(bytes->size()) + " bytes" : "unreadable") +
                     ", attributes " + std::to_string(Attributes(Temp(name)));
        }
        EXPECT_TRUE(found.empty()) << "left in the temporary folder:" << found;
    }
    EXPECT_FALSE(FileExists(install_->HelperPath()));
    // The helper file and the queue file must be gone too, along with every run folder.
    EXPECT_FALSE(FileExists(Temp(L"UpgraderQueue.txt")));
    EXPECT_TRUE(SubFolders(RunsFolder()).empty()) << "a run folder is left";
}

} // namespace e2e
