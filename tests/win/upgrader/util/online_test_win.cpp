/*
 * Tests how IsOnline reads the RemoteAccess service's "Remote Connection" value. Of the values 0,
 * 1 and 2, only 1 counts as online; with the value deleted, the answer must match
 * HasNetworkAddress.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/win/support/registry_guard_win.h"
#include "upgrader/util/online.h"

namespace qm {
namespace {

const wchar_t* const kRemoteAccess = L"System\\CurrentControlSet\\Services\\RemoteAccess";

TEST(OnlineWin, RemoteConnectionValueDecides) {
    test::RegistryValueGuard guard(HKEY_LOCAL_MACHINE, kRemoteAccess, L"Remote Connection");
    ASSERT_TRUE(test::WriteDword(HKEY_LOCAL_MACHINE, kRemoteAccess, L"Remote Connection", 0));
    EXPECT_FALSE(IsOnline()) << "0 means offline even with a network address";
    ASSERT_TRUE(test::WriteDword(HKEY_LOCAL_MACHINE, kRemoteAccess, L"Remote Connection", 1));
    EXPECT_TRUE(IsOnline());
    ASSERT_TRUE(test::WriteDword(HKEY_LOCAL_MACHINE, kRemoteAccess, L"Remote Connection", 2));
    EXPECT_FALSE(IsOnline());
}

TEST(OnlineWin, WithoutTheValueTheNetworkAddressDecides) {
    test::RegistryValueGuard guard(HKEY_LOCAL_MACHINE, kRemoteAccess, L"Remote Connection");
    HKEY key = nullptr;
    // KEY_SET_VALUE is all that RegDeleteValueW needs. If the key cannot be opened, the value is
    // left as the guard found it.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRemoteAccess, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        RegDeleteValueW(key, L"Remote Connection");
        RegCloseKey(key);
    }
    EXPECT_EQ(IsOnline(), HasNetworkAddress());
}

} // namespace
} // namespace qm
