/*
 * Decides whether an update check is worth trying. A dial-up state in the registry, when present,
 * answers directly; otherwise a short WinSock session resolves the host's own name and looks at
 * its last address.
 */
#include <winsock2.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "base/late_winsock_win.h"
#include "base/registry_win.h"
#include "upgrader/util/online.h"

namespace qm {
namespace {

class WinSockSession {
public:
    // Cleanup runs only after a successful start, so each startup is paired with one cleanup.
    WinSockSession() { started_ = late::WSAStartup(MAKEWORD(1, 1), &data_) == 0; }
    ~WinSockSession() {
        if (started_) late::WSACleanup();
    }
    WinSockSession(const WinSockSession&) = delete;
    WinSockSession& operator=(const WinSockSession&) = delete;
    bool Started() const { return started_; }

private:
    WSADATA data_{};
    bool started_ = false;
};

} // namespace

bool HasNetworkAddress() {
    WinSockSession session;
    if (!session.Started()) return false;
    char hostName[64] = {};
    // One byte is held back so that the name stays null-terminated even when it fills the buffer.
    if (late::gethostname(hostName, sizeof hostName - 1) != 0) return false;
    const hostent* host = late::gethostbyname(hostName);
    // Only IPv4-sized addresses are read, and an empty list counts as offline.
    if (!host || host->h_length != sizeof(in_addr) || !host->h_addr_list || !host->h_addr_list[0]) return false;
    int last = 0;
    while (host->h_addr_list[last + 1]) ++last;
    in_addr address;
    std::memcpy(&address, host->h_addr_list[last], sizeof address);
    const char* dotted = late::inet_ntoa(address);
    const std::string text = dotted ? dotted : "";
    return !text.empty() && text != "127.0.0.1";
}

bool IsOnline() {
    RegKey key;
    if (!OpenRegKey(key, HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\RemoteAccess", false, KEY_READ))
        return HasNetworkAddress();
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof value;
    // A missing value, or one of another size, falls back to the address test; 1 means connected
    // and any other value offline.
    if (!QueryRegValue(key.Get(), "Remote Connection", type, size, &value) || size != sizeof value)
        return HasNetworkAddress();
    return value == 1;
}

} // namespace qm
