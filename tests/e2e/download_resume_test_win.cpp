// Resumed downloads through the real program (signed mode, as shipped): a
// release file cut off by a lost connection is asked for again from where
// it stopped, and a run that was killed in the middle of a release is gone
// on with by the next run: the file it had whole is taken again without a
// request, the one it had in part is asked for from where it stopped. The
// installed files are the signed ones, byte for byte.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/driver/process_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/driver/window_win.h"
#include "tests/e2e/stored_settings_win.h"
#include "tests/e2e/upgrade_fixture_win.h"

namespace e2e {
namespace {

namespace tx = upgrader_text;

// The start of the Range header a logged request carries; -1 without one.
long long RangeStart(const std::string& logged) {
    const std::string key = "Range: bytes=";
    const size_t at = logged.find(key);
    if (at == std::string::npos) return -1;
    return std::stoll(logged.substr(at + key.size()));
}

std::vector<long long> RangeStarts(const std::vector<std::string>& requests) {
    std::vector<long long> starts;
    for (const std::string& r : requests) starts.push_back(RangeStart(r));
    return starts;
}

class DownloadResume : public UpgradeFixture {
protected:
    std::wstring ResumeArea() const { return Temp(L"Update QuillmarkWebInstall.exe resume\\"); }

    // The bytes the resume area holds of its one part file; 0 without one.
    long long HeldInResumeArea() const {
        const std::vector<std::wstring> parts = FileNames(ResumeArea(), L"*.part");
        if (parts.size() != 1) return 0;
        return static_cast<long long>(ReadWholeFile(ResumeArea() + parts[0]).value_or("").size());
    }
};

TEST_F(DownloadResume, AFileCutOffResumesWithARangeRequest) {
    std::string error;
    // The connection breaks at 40 % of the program file, each time it is
    // asked for from before that point.
    ASSERT_TRUE(server_->PutFault(release_.exePath, "cutat=40", &error)) << error;
    HWND wizard = AcceptUpgrade();
    ASSERT_NE(wizard, nullptr);
    ExpectCompleted(wizard);
    if (HasFatalFailure()) return;
    const std::vector<std::string> requests = server_->RequestsFor(release_.exePath);
    ASSERT_EQ(requests.size(), 2u) << RequestLog(release_.exePath);
    const long long cut = static_cast<long long>(release_.exe.size()) * 40 / 100;
    EXPECT_EQ(RangeStarts(requests), (std::vector<long long>{-1, cut})) << RequestLog(release_.exePath);
    FinishAndExpectRestart(wizard);
    if (HasFatalFailure()) return;
    // Compared whole, not printed: the program is megabytes long.
    EXPECT_TRUE(ReadWholeFile(install_->ProgramPath()) == release_.exe) << "the program is not the signed one";
    EXPECT_EQ(ReadWholeFile(App(L"sub\\extra.dat")), release_.extra);
    EXPECT_TRUE(FileNames(ResumeArea(), L"*").empty()) << "the resume area is left";
}

TEST_F(DownloadResume, WithoutRetriesACutIsALostConnectionAtOnce) {
    std::string error;
    ASSERT_TRUE(AddStoredSettings(install_->ProgramPath(), {{"ZuvuDirodezi: TauZuvuDirodezi {", "RetryCount = 0"}},
                                  &error))
        << error;
    const std::optional<std::string> program = ReadWholeFile(install_->ProgramPath());
    ASSERT_TRUE(server_->PutFault(release_.exePath, "cutat=40", &error)) << error;
    AnswerAskWindow(true);
    if (HasFatalFailure()) return;
    HWND message = WaitFor(UpgraderWindow::Message);
    ASSERT_NE(message, nullptr) << RequestTargets(*server_);
    EXPECT_EQ(LabelTexts(message), std::vector<std::string>{tx::Framed(tx::kConnectionLost)});
    EXPECT_EQ(server_->RequestsFor(release_.exePath).size(), 1u) << RequestLog(release_.exePath);
    ASSERT_TRUE(Click(FindButton(message, tx::kClose)));
    EXPECT_TRUE(WaitGone(message));
    // Compared whole, not printed: the program is megabytes long.
    EXPECT_TRUE(ReadWholeFile(install_->ProgramPath()) == program) << "something was installed";
}

// The part the killed run left may have been changed since: it is resumed
// all the same, fails the check of the whole file, and is fetched once more
// from its start instead of counting as lost.
TEST_F(DownloadResume, TheNextRunGoesOnWhereAKilledOneStopped) {
    struct Row {
        const char* context;
        bool changed;  // one byte of the part is changed before the next run
    };
    const Row rows[] = {
        {"the part as it was left", false},
        {"a part changed meanwhile", true},
    };
    int number = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        StartOver(L"killed" + std::to_wstring(++number));
        if (HasFatalFailure()) return;
        std::string error;
        // The data file comes slowly: the program is killed while it
        // arrives, with the program file staged whole before it.
        ASSERT_TRUE(server_->PutFault(release_.extraPath, "trickle=2048:200", &error)) << error;
        HWND wizard = AcceptUpgrade();
        ASSERT_NE(wizard, nullptr);
        // Once the data file is asked for, the program file has left the
        // resume area for its run folder: the one part there is the data
        // file's.
        ASSERT_TRUE(WaitUntil(
            [&] { return !server_->RequestsFor(release_.extraPath).empty() && HeldInResumeArea() >= 8192; },
            kDownloadTimeout))
            << "no part of the data file in the resume area; " << RequestTargets(*server_);
        program_.process->Terminate();
        ASSERT_TRUE(program_.process->WaitForExit(kExitTimeout).has_value());
        const long long held = HeldInResumeArea();
        ASSERT_GT(held, 0);
        if (row.changed) {
            const std::wstring part = ResumeArea() + FileNames(ResumeArea(), L"*.part").at(0);
            std::string bytes = ReadWholeFile(part).value_or("");
            ASSERT_FALSE(bytes.empty());
            bytes[0] ^= 1;
            // Written as it is (hidden while incomplete), not made anew.
            SetFileAttributesW(part.c_str(), FILE_ATTRIBUTE_NORMAL);
            ASSERT_TRUE(WriteWholeFile(part, bytes));
        }
        ASSERT_TRUE(server_->RemoveFault(release_.extraPath, &error)) << error;

        wizard = AcceptUpgrade();
        ASSERT_NE(wizard, nullptr);
        ExpectCompleted(wizard);
        if (HasFatalFailure()) return;
        EXPECT_EQ(server_->RequestsFor(release_.exePath).size(), 1u)
            << "the program file staged whole by the killed run was fetched again; " << RequestLog(release_.exePath);
        std::vector<long long> expected = {-1, held};
        if (row.changed) expected.push_back(-1);
        EXPECT_EQ(RangeStarts(server_->RequestsFor(release_.extraPath)), expected) << RequestLog(release_.extraPath);
        FinishAndExpectRestart(wizard);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(ReadWholeFile(install_->ProgramPath()) == release_.exe) << "the program is not the signed one";
        EXPECT_EQ(ReadWholeFile(App(L"sub\\extra.dat")), release_.extra);
        EXPECT_TRUE(FileNames(ResumeArea(), L"*").empty()) << "the resume area is left";
    }
}

} // namespace
} // namespace e2e
