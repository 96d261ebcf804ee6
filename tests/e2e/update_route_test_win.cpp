// The route from the program's fixed update host to the local update server,
// as tools/run-e2e.sh sets it up in the Wine prefix, seen through WinInet
// with preconfigured access just as the program uses it.
#include <windows.h>
#include <wininet.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/inet_handle_win.h"
#include "tests/e2e/driver/text_win.h"

namespace e2e {
namespace {

// `error` is non-zero when no response arrived. In that case `status` stays 0 and `body` stays
// empty.
struct Answer {
    DWORD error = 0; // WinInet error when no answer came
    DWORD status = 0;
    std::string body;
};

// Uses preconfigured access, as the program does, with 10 s connect and receive timeouts. The
// reload and no-cache flags make every call reach the network instead of the cache.
Answer Fetch(const std::wstring& url) {
    Answer answer;
    qm::InetHandle session(InternetOpenW(L"QuillmarkE2E", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session.Get()) {
        answer.error = GetLastError();
        return answer;
    }
    DWORD timeout = 10000;
    InternetSetOptionW(session.Get(), INTERNET_OPTION_CONNECT_TIMEOUT, &timeout, sizeof timeout);
    InternetSetOptionW(session.Get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
    qm::InetHandle request(
        InternetOpenUrlW(session.Get(), url.c_str(), nullptr, 0,
                         INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE, 0));
    if (!request.Get()) {
        answer.error = GetLastError();
        return answer;
    }
    DWORD size = sizeof answer.status;
    // The status code is asked for as a number, directly into answer.status.
    HttpQueryInfoW(request.Get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &answer.status, &size, nullptr);
    char buffer[4096];
    DWORD read = 0;
    while (InternetReadFile(request.Get(), buffer, sizeof buffer, &read) && read > 0) answer.body.append(buffer, read);
    return answer;
}

class UpdateRoute : public ::testing::Test {
protected:
    // Skips every test when QM_E2E_SERVER is unset. Otherwise it holds the server's host and port
    // for building URLs.
    void SetUp() override {
        server_ = EnvironmentValue(L"QM_E2E_SERVER");
        if (server_.empty()) GTEST_SKIP() << "QM_E2E_SERVER is not set: run the tests through tools/run-e2e.sh";
    }
    std::wstring server_;
};

TEST_F(UpdateRoute, ReachesTheLocalServerOrNothing) {
    struct Row {
        const char* context;
        std::wstring url;
        DWORD error;
        DWORD status;
        const char* bodyPart;
    };
    // Each row gives the expected WinInet error, status and a text the body must contain. An empty
    // bodyPart is always found, because find("") returns 0. A loopback port with no listener must
    // fail to connect and give status 0.
    const Row rows[] = {
        {"the program's info file address", L"http://updates.quillmark.example/downloads/corpupdates/webinstall.inf", 0,
         200, "#version="},
        {"a missing file on the update host", L"http://updates.quillmark.example/downloads/none.inf", 0, 404, ""},
        {"the server directly", L"http://" + server_ + L"/echo/direct", 0, 200, "GET /echo/direct HTTP/1.1"},
        {"a loopback port where nothing listens", L"http://127.0.0.1:1/", ERROR_INTERNET_CANNOT_CONNECT, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        Answer answer = Fetch(row.url);
        EXPECT_EQ(answer.error, row.error);
        EXPECT_EQ(answer.status, row.status);
        EXPECT_NE(answer.body.find(row.bodyPart), std::string::npos) << answer.body;
    }
}

TEST_F(UpdateRoute, TheUpdateHostGoesThroughTheServerAsItsProxy) {
    // This fetch's answer is ignored. It only leaves a request in the server's log, which the
    // second fetch reads back.
    Fetch(L"http://updates.quillmark.example/downloads/corpupdates/webinstall.inf");
    Answer log = Fetch(L"http://" + server_ + L"/__control/requests");
    ASSERT_EQ(log.status, 200u);
    // A request sent to a proxy carries the full URL in its request line, so the log shows the
    // update host's absolute address.
    EXPECT_NE(log.body.find("GET http://updates.quillmark.example"), std::string::npos) << log.body;
}

} // namespace
} // namespace e2e
