/*
 * Steers the local update server through its /__control/ paths over WinInet. Each public call is
 * one Send, which opens its own session, connection and request. Send reads the whole answer and
 * succeeds only on status 200. ServedRequests filters the server's request log by a substring.
 */
#include "tests/win/upgrader/server_control_win.h"

#include <windows.h>
#include <wininet.h>

#include <sstream>

#include "base/inet_handle_win.h"
#include "base/text_win.h"
#include "tests/win/http/http_test_support_win.h"

namespace qm::test {
namespace {

// One request to the server's control paths; false unless it answered 200.
bool Send(const wchar_t* verb, const std::string& path, const std::string& body, std::string* answer) {
    // With no known port there is nowhere to connect, so the call fails at once.
    if (ServerPort() <= 0) return false;
    InetHandle session(InternetOpenW(L"QuillmarkTestControl", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
    if (!session.Get()) return false;
    // A ten-second limit on connecting, sending and receiving makes an unresponsive server fail
    // the call rather than hang the test.
    DWORD timeout = 10000;
    InternetSetOptionW(session.Get(), INTERNET_OPTION_CONNECT_TIMEOUT, &timeout, sizeof timeout);
    InternetSetOptionW(session.Get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
    InternetSetOptionW(session.Get(), INTERNET_OPTION_SEND_TIMEOUT, &timeout, sizeof timeout);
    InetHandle connection(InternetConnectW(session.Get(), L"127.0.0.1", static_cast<INTERNET_PORT>(ServerPort()),
                                               nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection.Get()) return false;
    const std::wstring target = Widen(path);
    // These flags make every control call reach the server, never a cached answer, and send no
    // cookies.
    InetHandle request(HttpOpenRequestW(connection.Get(), verb, target.c_str(), nullptr, nullptr, nullptr,
                                            INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                                                INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_NO_COOKIES,
                                            0));
    if (!request.Get()) return false;
    if (!HttpSendRequestW(request.Get(), nullptr, 0, const_cast<char*>(body.data()), static_cast<DWORD>(body.size())))
        return false;
    DWORD status = 0, size = sizeof status;
    // If the status query fails, status stays 0 and the call reports false.
    HttpQueryInfoW(request.Get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr);
    std::string text;
    char buffer[8192];
    DWORD read = 0;
    while (InternetReadFile(request.Get(), buffer, sizeof buffer, &read) && read > 0) text.append(buffer, read);
    if (answer) *answer = std::move(text);
    return status == 200;
}

} // namespace

bool PutServerFile(const std::string& path, const std::string& body) {
    return Send(L"PUT", "/__control/file" + path, body, nullptr);
}

bool RemoveServerFile(const std::string& path) { return Send(L"DELETE", "/__control/file" + path, "", nullptr); }

bool PutServerFault(const std::string& path, const std::string& faults) {
    return Send(L"PUT", "/__control/fault" + path, faults, nullptr);
}

bool RemoveServerFault(const std::string& path) { return Send(L"DELETE", "/__control/fault" + path, "", nullptr); }

std::vector<std::string> ServedRequests(const std::string& part) {
    std::string log;
    std::vector<std::string> lines;
    if (!Send(L"GET", "/__control/requests", "", &log)) return lines;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line))
        if (line.find(part) != std::string::npos && line.find("/__control/") == std::string::npos)
            lines.push_back(line);
    return lines;
}

} // namespace qm::test
