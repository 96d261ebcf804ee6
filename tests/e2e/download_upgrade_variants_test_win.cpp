// The other ends of an upgrade through the real program: Later, a lost file,
// Cancel and the close boxes with their questions, a second Download,
// closing the dialog, and a download that broke off.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/driver/controls_win.h"
#include "tests/e2e/driver/process_query_win.h"
#include "tests/e2e/driver/process_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/driver/window_win.h"
#include "tests/e2e/upgrade_fixture_win.h"
#include "tests/e2e/wizard_view_win.h"

namespace e2e {
namespace {

namespace tx = upgrader_text;

using DownloadUpgradeVariants = UpgradeFixture;

// The ways an upgrade can end other than by OK.
enum class Variant {
    Later,       // the ask window answered Later
    AskClosed,   // the ask window closed by its close box
    LostFileYes, // the second file is missing; skipping it is answered Yes
    LostFileNo,  // the same answered No
    CancelYes,   // Cancel during the first file; the abort question answered Yes
    CancelNo,    // the same answered No
};

struct VariantRow {
    const char* context;
    Variant variant;
};

TEST_F(DownloadUpgradeVariants, EachAnswerEndsTheUpgradeAsChosen) {
    const VariantRow rows[] = {
        {"Later", Variant::Later},
        {"the ask window closed", Variant::AskClosed},
        {"a lost file skipped", Variant::LostFileYes},
        {"a lost file not skipped", Variant::LostFileNo},
        {"Cancel, then Yes to the question", Variant::CancelYes},
        {"Cancel, then No to the question", Variant::CancelNo},
    };
    int number = 0;
    for (const VariantRow& row : rows) {
        SCOPED_TRACE(row.context);
        ++number;
        // Each row starts from the program as built, with an empty temporary folder.
        StartOver(L"variant" + std::to_wstring(number));
        if (HasFatalFailure()) return;
        std::string error;
        const bool lost = row.variant == Variant::LostFileYes || row.variant == Variant::LostFileNo;
        const bool cancel = row.variant == Variant::CancelYes || row.variant == Variant::CancelNo;
        if (lost) {
            ASSERT_TRUE(server_->PutFault(release_.extraPath, "status=404", &error)) << error;
        }
        if (cancel) {
            // About five seconds for the first file: time to press Cancel in it.
            ASSERT_TRUE(server_->PutFault(release_.exePath, "trickle=65536:100", &error)) << error;
        }

        const bool later = row.variant == Variant::Later || row.variant == Variant::AskClosed;
        AnswerAskWindow(!later, L"", row.variant == Variant::AskClosed);
        if (HasFatalFailure()) return;
        if (later) {
            Sleep(1500);
            EXPECT_EQ(FindUpgraderWindow(pid(), UpgraderWindow::Wizard), nullptr) << "a wizard opened after Later";
            EXPECT_EQ(RequestedPaths(*server_), (std::vector<std::string>{kInfoPath, kInfoSignaturePath}))
                << RequestTargets(*server_);
            ExpectNoLeftovers();
            ExpectIdleAndCleanExit();
            continue;
        }

        HWND wizard = WaitFor(UpgraderWindow::Wizard);
        ASSERT_NE(wizard, nullptr);
        if (lost) {
            HWND box = WaitFor(UpgraderWindow::SystemBox);
            ASSERT_NE(box, nullptr) << RequestTargets(*server_);
            AnswerSystemBox(box, std::string(tx::kError) + " #404", tx::LostFile("extra.dat"),
                            row.variant == Variant::LostFileYes ? IDYES : IDNO);
            if (HasFatalFailure()) return;
        }
        if (cancel) {
            ASSERT_TRUE(WaitUntil([&] { return ReadWizard(wizard).currentBar.value_or(0) >= 10; }, kDownloadTimeout))
                << "the first file never got going";
            HWND cancelButton = FindButton(wizard, tx::kCancel);
            ASSERT_NE(cancelButton, nullptr);
            ASSERT_TRUE(Click(cancelButton));
            HWND box = WaitFor(UpgraderWindow::SystemBox);
            ASSERT_NE(box, nullptr);
            AnswerSystemBox(box, kApplicationTitle, tx::kAbortQuestion,
                            row.variant == Variant::CancelYes ? IDYES : IDNO);
            if (HasFatalFailure()) return;
        }

        switch (row.variant) {
        case Variant::LostFileYes:
            ExpectCompleted(wizard);
            if (HasFatalFailure()) return;
            EXPECT_EQ(RequestedPaths(*server_),
                      (std::vector<std::string>{kInfoPath, kInfoSignaturePath, release_.exePath, release_.extraPath,
                                                release_.notesPath}))
                << RequestTargets(*server_);
            EXPECT_FALSE(FileExists(App(L"sub\\extra.dat.uTMP")));
            EXPECT_TRUE(Staged(L"extra.dat.uTMP").empty());
            EXPECT_EQ(ReadWholeFile(Staged(L"notes.txt.uTMP")), release_.notes);
            FinishAndExpectRestart(wizard);
            if (HasFatalFailure()) return;
            // Installed without the lost file.
            EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), release_.exe);
            EXPECT_FALSE(FileExists(App(L"sub\\extra.dat")));
            break;
        case Variant::LostFileNo:
        case Variant::CancelYes: {
            EXPECT_TRUE(WaitGone(wizard)) << "the wizard stays after the abort";
            Sleep(1000); // nothing more may be fetched
            std::vector<std::string> expected = {kInfoPath, kInfoSignaturePath, release_.exePath};
            if (row.variant == Variant::LostFileNo) expected.push_back(release_.extraPath);
            EXPECT_EQ(RequestedPaths(*server_), expected) << RequestTargets(*server_);
            EXPECT_FALSE(FileExists(App(L"sub\\extra.dat.uTMP")));
            ExpectNoLeftovers();
            EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), install_->ProgramBytes());
            ExpectIdleAndCleanExit();
            break;
        }
        case Variant::CancelNo:
            // The download goes on as if nothing had been asked.
            ExpectCompleted(wizard);
            if (HasFatalFailure()) return;
            EXPECT_EQ(RequestedPaths(*server_),
                      (std::vector<std::string>{kInfoPath, kInfoSignaturePath, release_.exePath, release_.extraPath,
                                                release_.notesPath}))
                << RequestTargets(*server_);
            EXPECT_EQ(ReadWholeFile(Staged(L"QuillmarkWebInstall.exe.ueTMP")), release_.exe);
            program_.process->Terminate();
            break;
        case Variant::Later:
        case Variant::AskClosed: break;
        }
    }
}

TEST_F(DownloadUpgradeVariants, ASecondDownloadDuringTheDownloadStartsNothing) {
    std::string error;
    ASSERT_TRUE(server_->PutFault(release_.exePath, "trickle=65536:60", &error)) << error;
    HWND wizard = AcceptUpgrade();
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return ReadWizard(wizard).currentBar.value_or(0) >= 10; }, kDownloadTimeout));
    // The wizard stands over the dialog's button; the click goes to the button itself.
    HWND download = FindButton(program_.dialog, "Download");
    ASSERT_NE(download, nullptr);
    ASSERT_TRUE(Click(download, ClickMethod::Message));
    ASSERT_TRUE(Sync(program_.dialog));
    ExpectCompleted(wizard);
    if (HasFatalFailure()) return;
    EXPECT_EQ(FindUpgraderWindow(pid(), UpgraderWindow::Ask), nullptr) << "a second question";
    EXPECT_EQ(RequestedPaths(*server_), (std::vector<std::string>{kInfoPath, kInfoSignaturePath, release_.exePath,
                                                                  release_.extraPath, release_.notesPath}))
        << RequestTargets(*server_);
    program_.process->Terminate();
}

struct CloseRow {
    const char* context;
    bool completed; // closed while the completed wizard waits for OK
    // The upgrader's wait for the completed wizard ends when the application
    // terminates, and a completed upgrade then counts: the helper installs
    // it and starts the program again, as after OK.
    bool handsOver;
};

TEST_F(DownloadUpgradeVariants, ClosingTheDialogDuringTheUpgradeEndsTheProcess) {
    const CloseRow rows[] = {
        {"while the first file downloads", false, false},
        {"while the completed wizard waits", true, true},
    };
    int number = 0;
    for (const CloseRow& row : rows) {
        SCOPED_TRACE(row.context);
        ++number;
        StartOver(L"close" + std::to_wstring(number));
        if (HasFatalFailure()) return;
        std::string error;
        if (!row.completed) {
            ASSERT_TRUE(server_->PutFault(release_.exePath, "trickle=65536:100", &error)) << error;
        }
        HWND wizard = AcceptUpgrade();
        ASSERT_NE(wizard, nullptr);
        if (row.completed) {
            ExpectCompleted(wizard);
        } else {
            ASSERT_TRUE(WaitUntil([&] { return ReadWizard(wizard).currentBar.value_or(0) >= 10; }, kDownloadTimeout));
        }
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Close(program_.dialog));
        auto start = std::chrono::steady_clock::now();
        std::optional<DWORD> code = program_.process->WaitForExit(kExitTimeout);
        auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        ASSERT_TRUE(code.has_value()) << "the process still runs after its dialog was closed; "
                                      << DescribeWindows(pid());
        EXPECT_EQ(*code, 0u) << std::hex << "exit code 0x" << *code;
        std::cout << "[          ] " << row.context << ": the process ended " << took.count()
                  << " ms after the close\n";
        if (row.handsOver) {
            std::vector<DWORD> restarted;
            ASSERT_TRUE(WaitUntil([&] { return !(restarted = ProcessesRunning(install_->ProgramPath())).empty(); },
                                  kHelperTimeout))
                << "the program was not started again";
            std::optional<Process> again = Process::Open(restarted.front());
            ASSERT_TRUE(again.has_value());
            std::vector<std::wstring> arguments = SplitCommandLine(CommandLineOf(again->Id()).value_or(L""));
            EXPECT_EQ(arguments.size() == 2 ? arguments[1] : L"", L"/afterupgrade");
            HWND dialog = WaitForTopLevelWindow(again->Id(), kDialogCaption, kWindowTimeout);
            ASSERT_NE(dialog, nullptr) << DescribeWindows(again->Id());
            EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), release_.exe) << "the program was not replaced";
            again->WaitForInputIdle(kWindowTimeout);
            ASSERT_TRUE(Close(dialog));
            EXPECT_TRUE(again->WaitForExit(kExitTimeout).has_value());
        } else {
            Sleep(2000);
            EXPECT_TRUE(ProcessesRunning(install_->ProgramPath()).empty()) << "the program runs again";
            EXPECT_TRUE(ProcessesRunning(install_->HelperPath()).empty()) << "a helper runs";
            EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), install_->ProgramBytes());
        }
    }
}

TEST_F(DownloadUpgradeVariants, ABrokenDownloadLeavesNothingForALaterUpgrade) {
    // The connection breaks in the middle of the program file.
    std::string error;
    ASSERT_TRUE(server_->PutFault(release_.exePath, "cut=100000", &error)) << error;
    AnswerAskWindow(true);
    if (HasFatalFailure()) return;
    HWND message = WaitFor(UpgraderWindow::Message);
    ASSERT_NE(message, nullptr) << RequestTargets(*server_);
    EXPECT_EQ(LabelTexts(message), std::vector<std::string>{tx::Framed(tx::kConnectionLost)});
    EXPECT_EQ(CoveredBy(FindButton(message, tx::kClose)), "") << "the message lies under the wizard";
    ASSERT_TRUE(Click(FindButton(message, tx::kClose)));
    ASSERT_TRUE(WaitGone(message));
    // The wizard goes after the message.
    EXPECT_TRUE(WaitUntil([&] { return FindUpgraderWindow(pid(), UpgraderWindow::Wizard) == nullptr; }, kGoneTimeout));
    // The broken part of the program may stay in the temporary folder for
    // now (the engine keeps an incomplete file); it must never be installed.
    // Before the cut counted, the program file was asked for again from
    // where each attempt stopped, as often as RetryCount (3) says.
    EXPECT_EQ(RequestedPaths(*server_), (std::vector<std::string>{kInfoPath, kInfoSignaturePath, release_.exePath,
                                                                  release_.exePath, release_.exePath, release_.exePath}))
        << RequestTargets(*server_);
    const std::vector<std::string> exe = server_->RequestsFor(release_.exePath);
    for (size_t i = 1; i < exe.size(); ++i)
        EXPECT_NE(exe[i].find("Range: bytes=" + std::to_string(i * 100000) + "-"), std::string::npos) << exe[i];

    // A later release of only a data file: the program stays as it is.
    const std::string dataPath = std::string(kReleaseFolder) + "data.bin";
    const std::string data = "data of release 1.1\r\n";
    ASSERT_TRUE(server_->Reset(&error)) << error;
    ASSERT_TRUE(server_->PutFile(dataPath, data, &error)) << error;
    ASSERT_TRUE(server_->PutFile(
        kInfoPath,
        "#version=1.1\r\n#url=" + UpdateUrl(dataPath) + "=%current%data.bin\r\n#message={" + kReleaseMessage + "}\r\n",
        &error))
        << error;
    ASSERT_TRUE(Click(FindButton(program_.dialog, "Download")));
    HWND ask = WaitFor(UpgraderWindow::Ask);
    ASSERT_NE(ask, nullptr);
    ASSERT_TRUE(Click(FindButton(ask, tx::kYes)));
    HWND wizard = WaitFor(UpgraderWindow::Wizard);
    ASSERT_NE(wizard, nullptr);
    ExpectCompleted(wizard);
    if (HasFatalFailure()) return;
    FinishAndExpectRestart(wizard);
    EXPECT_EQ(ReadWholeFile(install_->ProgramPath()).value_or("").size(), install_->ProgramBytes().size());
    if (HasFatalFailure()) return;
    EXPECT_EQ(ReadWholeFile(App(L"data.bin")), data);
    EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), install_->ProgramBytes())
        << "the program file was replaced although the release had no program";
}

struct CloseBoxRow {
    const char* context;
    bool yes; // the answer to the abort question
};

// The wizard's close box asks the abort question even when the upgrade is
// complete; Yes then aborts it like Cancel during the download.
TEST_F(DownloadUpgradeVariants, TheWizardsCloseBoxAsksAlsoAfterCompletion) {
    const CloseBoxRow rows[] = {
        {"answered Yes", true},
        {"answered No", false},
    };
    int number = 0;
    for (const CloseBoxRow& row : rows) {
        SCOPED_TRACE(row.context);
        ++number;
        StartOver(L"closebox" + std::to_wstring(number));
        if (HasFatalFailure()) return;
        HWND wizard = AcceptUpgrade();
        ASSERT_NE(wizard, nullptr);
        ExpectCompleted(wizard);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(PostSystemCommand(wizard, SC_CLOSE));
        HWND box = WaitFor(UpgraderWindow::SystemBox);
        ASSERT_NE(box, nullptr);
        AnswerSystemBox(box, kApplicationTitle, tx::kAbortQuestion, row.yes ? IDYES : IDNO);
        if (HasFatalFailure()) return;
        if (row.yes) {
            EXPECT_TRUE(WaitGone(wizard)) << "the wizard stays after Yes";
            Sleep(1000); // no hand-over may follow
            ASSERT_TRUE(program_.process->Running()) << "the program ended: it handed over after the abort";
            EXPECT_TRUE(ProcessesRunning(install_->HelperPath()).empty()) << "a helper runs";
            EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), install_->ProgramBytes());
            ExpectNoLeftovers();
            ExpectIdleAndCleanExit();
        } else {
            Sleep(500);
            ASSERT_TRUE(IsWindow(wizard) && IsWindowVisible(wizard)) << "the wizard closed after No";
            EXPECT_EQ(ReadWizard(wizard).title, tx::kUpgradeCompleted);
            FinishAndExpectRestart(wizard);
            if (HasFatalFailure()) return;
            EXPECT_EQ(ReadWholeFile(install_->ProgramPath()), release_.exe);
        }
    }
}

struct LoginRow {
    const char* context;
    bool ok; // the login entered and OK, else Cancel
};

// A release file behind a login: the password window names the file; OK
// with the server's login goes on with the download, Cancel aborts it.
TEST_F(DownloadUpgradeVariants, AProtectedFileAsksForTheLogin) {
    const LoginRow rows[] = {
        {"OK with the login", true},
        {"Cancel", false},
    };
    int number = 0;
    for (const LoginRow& row : rows) {
        SCOPED_TRACE(row.context);
        ++number;
        StartOver(L"login" + std::to_wstring(number));
        if (HasFatalFailure()) return;
        std::string error;
        ASSERT_TRUE(server_->PutFault(release_.extraPath, "auth=Release", &error)) << error;
        HWND wizard = AcceptUpgrade();
        ASSERT_NE(wizard, nullptr);
        HWND login = WaitFor(UpgraderWindow::Password);
        ASSERT_NE(login, nullptr) << RequestTargets(*server_);
        EXPECT_EQ(CaptionOf(login), tx::kEnterPassword);
        std::vector<std::string> labels = LabelTexts(login);
        EXPECT_NE(std::find(labels.begin(), labels.end(), tx::PasswordProtected("extra.dat")), labels.end())
            << "the password window does not name the file";
        // Over the wizard, which stays on top of the other windows.
        Sync(login);
        EXPECT_EQ(CoveredBy(FindButton(login, tx::kOK)), "") << "the password window lies under another window";
        if (row.ok) {
            HWND user = nullptr, password = nullptr;
            for (HWND child : Children(GetParent(FindButton(login, tx::kOK)))) {
                if (lstrcmpiW(ClassName(child).c_str(), L"Edit") != 0) continue;
                (Style(child) & ES_PASSWORD ? password : user) = child;
            }
            ASSERT_NE(user, nullptr) << DescribeWindows(pid());
            ASSERT_NE(password, nullptr) << DescribeWindows(pid());
            ASSERT_TRUE(SetText(user, Widen(kServerUser)));
            ASSERT_TRUE(SetText(password, Widen(kServerPassword)));
        }
        ASSERT_TRUE(Click(FindButton(login, row.ok ? tx::kOK : tx::kCancel)));
        EXPECT_TRUE(WaitGone(login)) << "the password window stays";
        if (row.ok) {
            ExpectCompleted(wizard);
            if (HasFatalFailure()) return;
            EXPECT_EQ(ReadWholeFile(Staged(L"extra.dat.uTMP")), release_.extra);
            std::vector<std::string> paths = RequestedPaths(*server_);
            EXPECT_EQ(paths.empty() ? "" : paths.back(), release_.notesPath) << RequestTargets(*server_);
            program_.process->Terminate();
        } else {
            EXPECT_TRUE(WaitGone(wizard)) << "the wizard stays after Cancel";
            Sleep(1000);
            std::vector<std::string> paths = RequestedPaths(*server_);
            EXPECT_EQ(std::find(paths.begin(), paths.end(), release_.notesPath), paths.end())
                << "the download went on after Cancel" << RequestTargets(*server_);
            ExpectNoLeftovers();
            ExpectIdleAndCleanExit();
        }
    }
}

} // namespace
} // namespace e2e
