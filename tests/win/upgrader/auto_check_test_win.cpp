/*
 * Tests the upgrader's timer check: with the remote-access registry value saying online and a URL
 * on which nothing listens, each failed check must be retried after the set delay without showing
 * a window, and with the timer check off no attempt is made.
 */
#include <gtest/gtest.h>

#include "tests/win/support/message_loop_win.h"
#include "tests/win/support/registry_guard_win.h"
#include "upgrader/zuvu_dirodezi_win.h"

namespace qm {
namespace {

const wchar_t* const kRemoteAccess = L"System\\CurrentControlSet\\Services\\RemoteAccess";

using test::PumpFor;

BOOL CALLBACK CountVisible(HWND hwnd, LPARAM counter) {
    if (IsWindowVisible(hwnd)) ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

// Counted after the checks, so any message box or form that the failures opened would show up
// here.
int VisibleWindowsOfThisThread() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountVisible, reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST(AutoCheck, AnUnreachableServerIsRetriedEveryDelayWithoutAWindow) {
    // "Online" by the remote-access state, whatever the sandbox's network.
    test::RegistryValueGuard guard(HKEY_LOCAL_MACHINE, kRemoteAccess, L"Remote Connection");
    ASSERT_TRUE(test::WriteDword(HKEY_LOCAL_MACHINE, kRemoteAccess, L"Remote Connection", 1));

    TauZuvuDirodezi upgrader(nullptr);
    upgrader.SetInfoFileURL("http://127.0.0.1:9/downloads/corpupdates/webinstall.inf");  // nothing listens
    upgrader.SetShowMessages(0x7F);  // even with every message on, a timer check shows none
    std::vector<DWORD> attempts;
    upgrader.OnHostUnreachable = [&](TObject*, const std::string& url, const std::string& host) {
        attempts.push_back(GetTickCount());
        EXPECT_EQ(host, "127.0.0.1");
    };
    upgrader.SetAutoCheckDelay(300);
    upgrader.SetAutoCheck(true);
    PumpFor(2500);
    upgrader.SetAutoCheck(false);

    ASSERT_GE(attempts.size(), 4u) << "the check is repeated after each unreachable answer";
    for (size_t i = 1; i < attempts.size(); ++i)
        EXPECT_GE(attempts[i] - attempts[i - 1], 250u) << "attempt " << i << " came before the delay";
    EXPECT_EQ(VisibleWindowsOfThisThread(), 0);
}

TEST(AutoCheck, OffDoesNotCheck) {
    TauZuvuDirodezi upgrader(nullptr);
    upgrader.SetInfoFileURL("http://127.0.0.1:9/none.inf");
    int attempts = 0;
    upgrader.OnHostUnreachable = [&](TObject*, const std::string&, const std::string&) { ++attempts; };
    upgrader.SetAutoCheckDelay(100);
    upgrader.SetAutoCheck(false);
    // 500 ms is five times the 100 ms delay, so a check that ran despite the setting would have
    // been reported.
    PumpFor(500);
    EXPECT_EQ(attempts, 0);
}

} // namespace
} // namespace qm
