#include "tests/e2e/download_fixture_win.h"

#include <windows.h>

#include "tests/e2e/driver/process_query_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/driver/window_win.h"

namespace e2e {
namespace {

// The key under which the program as shipped (product "Quillmark") keeps the
// newest release this user accepted: a test's accepted release must not make
// the next test's older one a replay.
constexpr wchar_t kProductKey[] = L"Software\\Quillmark";
constexpr wchar_t kAcceptedKey[] = L"Software\\Quillmark\\Upgrader";

} // namespace

void ForgetAcceptedRelease() {
    RegDeleteTreeW(HKEY_CURRENT_USER, kAcceptedKey);
    RegDeleteKeyW(HKEY_CURRENT_USER, kAcceptedKey);
    // The product's key goes too when the program made it for that alone.
    HKEY product = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kProductKey, 0, KEY_READ, &product) != ERROR_SUCCESS) return;
    DWORD subkeys = 0, values = 0;
    const bool empty = RegQueryInfoKeyW(product, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                                        nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
                       subkeys == 0 && values == 0;
    RegCloseKey(product);
    if (empty) RegDeleteKeyW(HKEY_CURRENT_USER, kProductKey);
}

void DownloadFixture::SetUp() {
    std::optional<UpdateServerControl> server = UpdateServerControl::FromEnvironment();
    if (!server) GTEST_SKIP() << "QM_E2E_SERVER is not set: run the tests through tools/run-e2e.sh";
    server_.emplace(*server);
    std::string error;
    ASSERT_TRUE(server_->Reset(&error)) << error;
    ForgetAcceptedRelease();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    install_ = ScratchInstall::Make(Widen(test->name()), &error);
    ASSERT_TRUE(install_.has_value()) << error;
}

void DownloadFixture::TearDown() {
    EndPrograms();
    if (install_ && HasFailure()) install_->Keep();
    // Faults and files of this test must not slow down or mislead the next.
    if (server_) server_->Reset();
    ForgetAcceptedRelease();
}

void DownloadFixture::EndPrograms() {
    if (program_.process && program_.process->Running()) {
        if (program_.dialog) Close(program_.dialog);
        if (!program_.process->WaitForExit(kExitTimeout)) program_.process->Terminate();
    }
    if (!install_) return;
    // Closed while its completed wizard waits, the program hands the release
    // over as it ends: the helper installs it and starts the program again.
    // Both are this test's; they end with it, and hold no file of the scratch
    // folder when it is removed.
    for (DWORD id : ProcessesRunning(install_->HelperPath()))
        if (std::optional<Process> helper = Process::Open(id)) helper->WaitForExit(kHelperTimeout);
    for (DWORD id : ProcessesRunning(install_->ProgramPath())) {
        std::optional<Process> again = Process::Open(id);
        if (!again) continue;
        if (HWND dialog = WaitForTopLevelWindow(id, kDialogCaption, kWindowTimeout)) Close(dialog);
        if (!again->WaitForExit(kExitTimeout)) again->Terminate();
    }
}

void DownloadFixture::StartAndPressDownload() {
    program_ = StartProgram(*install_);
    ASSERT_NE(program_.dialog, nullptr) << program_.problem;
    HWND button = FindButton(program_.dialog, "Download");
    ASSERT_NE(button, nullptr) << DescribeWindows(pid());
    ASSERT_TRUE(Click(button));
}

HWND DownloadFixture::WaitFor(UpgraderWindow kind) {
    HWND window = WaitForUpgraderWindow(pid(), kind, kWindowTimeout);
    if (!window) ADD_FAILURE() << "no " << Name(kind) << " appeared; " << DescribeWindows(pid());
    return window;
}

bool WaitGone(HWND window) {
    return WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, kGoneTimeout);
}

std::string DownloadFixture::RequestLog(const std::string& path) {
    std::string log = "requests for " + path + ":";
    for (const std::string& line : server_->RequestsFor(path)) log += "\n  " + line;
    return log;
}

void DownloadFixture::ExpectIdleAndCleanExit() {
    ASSERT_TRUE(program_.process->Running()) << "the program ended";
    EXPECT_TRUE(IsWindow(program_.dialog));
    EXPECT_EQ(TopLevelWindows(pid(), true).size(), 1u) << DescribeWindows(pid());
    ASSERT_TRUE(Close(program_.dialog));
    std::optional<DWORD> code = program_.process->WaitForExit(kExitTimeout);
    ASSERT_TRUE(code.has_value()) << "the program still runs after its dialog was closed";
    EXPECT_EQ(*code, 0u);
}

} // namespace e2e
