/*
 * Decides whether the process runs as an administrator and whether it needs elevation.
 * IsAdministrator builds the Administrators SID, then asks CheckTokenMembership on version 5 and
 * later when it can be found, and otherwise walks the token's groups itself. NeedsElevation passes
 * the major version, that answer and the token's elevation type to a three-argument
 * NeedsElevation.
 */
#include <windows.h>

#include <vector>

#include "base/handles_win.h"
#include "upgrader/helper_start.h"

namespace qm {
namespace {

using TokenHandle = UniqueHandle<KernelHandleTraits>;

OSVERSIONINFOW PlatformVersion() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // On failure every field is zero, so callers see major version 0.
    if (!GetVersionExW(&info)) info = OSVERSIONINFOW{};
#pragma GCC diagnostic pop
    return info;
}

class SidOwner {
public:
    SidOwner() = default;
    SidOwner(const SidOwner&) = delete;
    SidOwner& operator=(const SidOwner&) = delete;
    // The SID is freed only when an allocation filled it, and copying is deleted so it is freed
    // once.
    ~SidOwner() { if (sid_) FreeSid(sid_); }
    PSID* Out() { return &sid_; }
    PSID Get() const { return sid_; }

private:
    PSID sid_ = nullptr;
};

// S-1-5-32-544, the built-in Administrators group.
bool AllocateAdministratorsSid(SidOwner& sid) {
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    // Two subauthorities, the built-in domain and the Administrators alias, with the remaining six
    // slots zero.
    return AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                    sid.Out()) != FALSE;
}

using CheckTokenMembershipFn = BOOL(WINAPI*)(HANDLE, PSID, PBOOL);

CheckTokenMembershipFn FindCheckTokenMembership() {
    HMODULE advapi = GetModuleHandleW(L"advapi32.dll");
    // The function is looked up by name because the fallback below serves systems that lack it.
    if (!advapi) advapi = LoadLibraryW(L"advapi32.dll");
    if (!advapi) return nullptr;
    return reinterpret_cast<CheckTokenMembershipFn>(
        reinterpret_cast<void*>(GetProcAddress(advapi, "CheckTokenMembership")));
}

// For systems without CheckTokenMembership: the group list of the thread's
// token, or the process's when the thread has none.
bool TokenHasEnabledGroup(PSID sid) {
    HANDLE raw = nullptr;
    if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &raw)) {
        if (GetLastError() != ERROR_NO_TOKEN) return false;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return false;
    }
    TokenHandle token(raw);
    DWORD size = 0;
    // This first call only reports the needed buffer size, and a size of zero means the query
    // failed.
    GetTokenInformation(token.Get(), TokenGroups, nullptr, 0, &size);
    if (size == 0) return false;
    std::vector<unsigned char> buffer(size);
    if (!GetTokenInformation(token.Get(), TokenGroups, buffer.data(), size, &size)) return false;
    const auto* groups = reinterpret_cast<const TOKEN_GROUPS*>(buffer.data());
    for (DWORD i = 0; i < groups->GroupCount; ++i) {
        const SID_AND_ATTRIBUTES& group = groups->Groups[i];
        // A group counts only when it is enabled and not deny-only, since a filtered token keeps
        // Administrators for denial alone.
        if (EqualSid(group.Sid, sid) && (group.Attributes & SE_GROUP_ENABLED) &&
            !(group.Attributes & SE_GROUP_USE_FOR_DENY_ONLY))
            return true;
    }
    return false;
}

int ReadTokenElevationType() {
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return 0;
    TokenHandle token(raw);
    TOKEN_ELEVATION_TYPE type{};
    DWORD size = 0;
    // A failure gives 0, which matches no TOKEN_ELEVATION_TYPE value because those start at 1.
    if (!GetTokenInformation(token.Get(), TokenElevationType, &type, sizeof type, &size)) return 0;
    return static_cast<int>(type);
}

} // namespace

bool IsAdministrator() {
    const OSVERSIONINFOW version = PlatformVersion();
    if (version.dwPlatformId != VER_PLATFORM_WIN32_NT) return true;
    SidOwner administrators;
    if (!AllocateAdministratorsSid(administrators)) return false;
    if (version.dwMajorVersion >= 5) {
        if (const CheckTokenMembershipFn check = FindCheckTokenMembership()) {
            BOOL member = FALSE;
            // A null token checks the calling thread's effective token, and a failed call counts
            // as not a member.
            return check(nullptr, administrators.Get(), &member) && member;
        }
    }
    return TokenHasEnabledGroup(administrators.Get());
}

bool NeedsElevation() {
    const int major = static_cast<int>(PlatformVersion().dwMajorVersion);
    // Versions up to 5 have no elevation, so nothing is needed there.
    if (major <= 5) return false;
    return NeedsElevation(major, IsAdministrator(), ReadTokenElevationType());
}

} // namespace qm
