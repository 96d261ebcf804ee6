/*
 * Drives the local update server over HTTP and points the current user's proxy setting elsewhere
 * for a while. UpdateServerControl keeps the server's "host:port" from QM_E2E_SERVER. Each of its
 * control calls goes through Send, which opens a fresh WinINet session, connection and request
 * every time and counts only status 200 as success. Requests splits the server's request log into
 * lines, and RequestsFor filters those lines by the end of their target. ScopedProxyServer writes
 * ProxyServer under the Internet Settings key and writes the earlier value back when it goes.
 */
#include "tests/e2e/update_server_control_win.h"

#include <wininet.h>

#include "base/handles_win.h"
#include "base/inet_handle_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/support/https_ports.h"

namespace e2e {
namespace {

constexpr wchar_t kInternetSettings[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// Call right after the failing API: GetLastError is read here, so any Windows call made in between
// would replace the code.
std::string LastError(const char* what) {
    return std::string(what) + " failed with error " + std::to_string(GetLastError());
}

std::optional<std::wstring> ReadProxyServer() {
    qm::RegKey key;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kInternetSettings, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    key.Reset(opened);
    wchar_t value[512] = {};
    // One wchar_t is kept out of the byte count, so a stored value without its own terminator
    // still ends in the zero the array was filled with: 1024 bytes minus 2 leaves 1022 bytes, at
    // most 511 characters, and value[511] stays 0.
    DWORD size = sizeof value - sizeof(wchar_t), type = 0;
    if (RegQueryValueExW(key.Get(), L"ProxyServer", nullptr, &type, reinterpret_cast<BYTE*>(value), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ) {
        // A missing value or one of another type, such as REG_EXPAND_SZ, both give nullopt, and
        // ScopedProxyServer then has nothing to put back.
        return std::nullopt;
    }
    return std::wstring(value);
}

bool WriteProxyServer(const std::wstring& server) {
    qm::RegKey key;
    HKEY opened = nullptr;
    // RegCreateKeyExW opens the key if it exists and makes it otherwise, so writing works in a
    // prefix without Internet Settings.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kInternetSettings, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened,
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    key.Reset(opened);
    // The byte count includes the terminating zero that REG_SZ needs: "abc" is written as (3 + 1)
    // * 2 = 8 bytes.
    return RegSetValueExW(key.Get(), L"ProxyServer", 0, REG_SZ, reinterpret_cast<const BYTE*>(server.c_str()),
                          static_cast<DWORD>((server.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

} // namespace

std::string UpdateUrl(const std::string& path) { return std::string("http://") + kUpdateHost + path; }

std::string SecureOrigin(const std::string& certificate) {
    return qm::test_support::HttpsOrigin(Narrow(EnvironmentValue(L"QM_E2E_TLS_PORTS")), certificate);
}

std::optional<UpdateServerControl> UpdateServerControl::FromEnvironment() {
    std::wstring address = EnvironmentValue(L"QM_E2E_SERVER");
    // An unset or empty QM_E2E_SERVER gives nullopt, and that is how a fixture tells a run without
    // the server.
    if (address.empty()) return std::nullopt;
    return UpdateServerControl(address);
}

bool UpdateServerControl::Send(const wchar_t* verb, const std::string& path, const std::string& body,
                               std::string* answer, std::string* error) {
    size_t colon = address_.rfind(L':');
    std::wstring host = address_.substr(0, colon);
    INTERNET_PORT port =
        colon == std::wstring::npos ? 80 : static_cast<INTERNET_PORT>(std::stoi(address_.substr(colon + 1)));
    // INTERNET_OPEN_TYPE_DIRECT ignores the proxy configuration, so control requests reach the
    // server directly even while ScopedProxyServer has changed ProxyServer.
    qm::InetHandle session(InternetOpenW(L"QuillmarkE2EControl", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
    if (!session.Get()) {
        if (error) *error = LastError("InternetOpen");
        return false;
    }
    // The same 15 s limit applies to connecting, sending and receiving; the results of the option
    // calls are not checked.
    DWORD timeout = 15000;
    InternetSetOptionW(session.Get(), INTERNET_OPTION_CONNECT_TIMEOUT, &timeout, sizeof timeout);
    InternetSetOptionW(session.Get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
    InternetSetOptionW(session.Get(), INTERNET_OPTION_SEND_TIMEOUT, &timeout, sizeof timeout);
    qm::InetHandle connection(
        InternetConnectW(session.Get(), host.c_str(), port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection.Get()) {
        if (error) *error = LastError("InternetConnect");
        return false;
    }
    std::wstring target = Widen(path);
    // These flags make every call go to the server, bypassing any cached or cookie-bearing answer,
    // so two reads of the request log each return its current state.
    qm::InetHandle request(HttpOpenRequestW(
        connection.Get(), verb, target.c_str(), nullptr, nullptr, nullptr,
        INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_NO_COOKIES,
        0));
    if (!request.Get()) {
        if (error) *error = LastError("HttpOpenRequest");
        return false;
    }
    // The body goes as the request's optional data; an empty string sends zero bytes.
    // HttpSendRequestW takes a non-const pointer, hence the cast.
    if (!HttpSendRequestW(request.Get(), nullptr, 0, const_cast<char*>(body.data()), static_cast<DWORD>(body.size()))) {
        if (error) *error = LastError("HttpSendRequest");
        return false;
    }
    DWORD status = 0, size = sizeof status;
    // If the status query fails, status stays 0, which the check below treats like any non-200
    // answer.
    HttpQueryInfoW(request.Get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr);
    std::string text;
    char buffer[16384];
    DWORD read = 0;
    while (InternetReadFile(request.Get(), buffer, sizeof buffer, &read) && read > 0) text.append(buffer, read);
    if (status != 200) {
        if (error) *error = "the server answered " + std::to_string(status) + ": " + text;
        return false;
    }
    if (answer) *answer = std::move(text);
    return true;
}

bool UpdateServerControl::Reset(std::string* error) { return Send(L"POST", "/__control/reset", "", nullptr, error); }

bool UpdateServerControl::PutFile(const std::string& path, const std::string& body, std::string* error) {
    return Send(L"PUT", "/__control/file" + path, body, nullptr, error);
}

bool UpdateServerControl::PutFault(const std::string& path, const std::string& faults, std::string* error) {
    return Send(L"PUT", "/__control/fault" + path, faults, nullptr, error);
}

bool UpdateServerControl::Sign(const std::string& path, const std::string& how, std::string* error) {
    return Send(L"PUT", "/__control/sign" + path, how, nullptr, error);
}

bool UpdateServerControl::LeaveUnsigned(const std::string& path, std::string* error) {
    return Send(L"DELETE", "/__control/sign" + path, "", nullptr, error);
}

bool UpdateServerControl::RemoveFault(const std::string& path, std::string* error) {
    return Send(L"DELETE", "/__control/fault" + path, "", nullptr, error);
}

std::optional<std::vector<std::string>> UpdateServerControl::Requests() {
    std::string text;
    // Send gets no error pointer, so a failed read of the log leaves only nullopt.
    if (!Send(L"GET", "/__control/requests", "", &text, nullptr)) return std::nullopt;
    std::vector<std::string> lines;
    size_t start = 0;
    // Lines end in CRLF, and empty ones are dropped: "a\r\n\r\nb" gives "a" at 0..1, nothing at
    // 3..3, then "b" at 5 up to the end, where end is text.size() and start goes past it.
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::vector<std::string> UpdateServerControl::RequestsFor(const std::string& path) {
    std::vector<std::string> found;
    for (const std::string& line : Requests().value_or(std::vector<std::string>{})) {
        std::string target = line.substr(0, line.find('\t'));
        if (target.size() >= path.size() && target.compare(target.size() - path.size(), path.size(), path) == 0) {
            found.push_back(line);
        }
    }
    return found;
}

// The old value is read before the new one is written; when none could be read, previous_ is empty
// and the new value stays after this object goes.
ScopedProxyServer::ScopedProxyServer(const std::wstring& server) : previous_(ReadProxyServer()) {
    ok_ = WriteProxyServer(server);
}

ScopedProxyServer::~ScopedProxyServer() {
    // The restoring write's result is not checked.
    if (previous_) WriteProxyServer(*previous_);
}

} // namespace e2e
