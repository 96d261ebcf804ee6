// The engine's proxy and timeout settings reach WinInet.
#include "tests/win/http/http_test_support_win.h"
#include "tests/win/support/message_loop_win.h"

namespace qm::test {
namespace {

class EngineSettings : public ServerTest {};

// A host that does not resolve: reached only through the proxy.
constexpr const char* kFarHost = "http://updates.quillmark.example";

// Each row aims the proxy at the local server and requests a host that does not resolve, so only a
// request sent through the proxy can succeed. The direct row cannot reach the host and fails to
// connect.
TEST_F(EngineSettings, Proxy) {
    struct Row {
        const char* context;
        TauHTTPAccessType access;
        std::string path;
        std::string user, password;
        std::string events;
    };
    const Row rows[] = {
        {"explicit proxy carries the request", atUseProxy, "/bytes/10/x", "", "", "HeaderInfo, Done"},
        {"proxy login set beforehand answers the proxy", atUseProxy, "/fault/proxyauth=Proxy/bytes/10/x", "quill",
         "mark", "HeaderInfo, Done"},
        {"proxy asking for a login without one", atUseProxy, "/fault/proxyauth=Proxy/bytes/10/x", "", "",
         "HeaderInfo, HTTPError, AnyError"},
        {"direct access cannot reach the host", atDirect, "/bytes/10/x", "", "", "ConnectionFailed, AnyError"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        TauCustomHTTP http(nullptr);
        Recorder rec(http);
        http.Proxy()->SetAccessType(r.access);
        http.Proxy()->SetProxyServer("127.0.0.1");
        http.Proxy()->SetProxyPort(ServerPort());
        // Empty user and password in most rows check the case where the proxy asks for a login and
        // none is set.
        http.Proxy()->SetProxyUsername(r.user);
        http.Proxy()->SetProxyPassword(r.password);
        http.SetURL(std::string(kFarHost) + r.path);
        ASSERT_TRUE(RunToEnd(http));
        EXPECT_EQ(rec.Joined(), r.events);
        // The body is compared only on rows that end in Done.
        if (r.events == "HeaderInfo, Done") {
            EXPECT_TRUE(SameBytes(rec.body, GeneratedBytes(0, 10)));
        }
    }
}

TEST_F(EngineSettings, ReceiveTimeoutEndsAStalledRequest) {
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    // A 500 ms receive timeout against a server that stalls for 4000 ms, so only the engine's
    // setting can end the run early.
    http.Timeouts()->SetReceiveTimeout(500);
    http.SetURL(Url("/fault/stall=4000/bytes/10/x"));
    const DWORD start = GetTickCount();
    ASSERT_TRUE(RunToEnd(http));
    // Unsigned tick subtraction stays right across a wraparound; 3500 ms leaves room above 500 ms
    // but is below the 4000 ms stall.
    EXPECT_LT(GetTickCount() - start, 3500u) << "the platform's own, longer timeout was used";
    EXPECT_EQ(rec.Joined(), "ConnectionFailed, AnyError");
}

TEST_F(EngineSettings, LoginGivenBeforeTheRun) {
    struct Row {
        const char* context;
        std::string url;  // each row its own host spelling (see UrlOnHost)
        std::string user, password;
    };
    // The second row carries its login in the URL itself and leaves the engine's username and
    // password empty.
    const Row rows[] = {
        {"HTTPUsername and HTTPPassword", UrlOnHost("127.0.1", "/fault/auth=Preset/bytes/10/x"), "quill", "mark"},
        {"user and password in the URL",
         UrlOnHost("quill:mark@2130706433", "/fault/auth=InURL/bytes/10/x"), "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        TauCustomHTTP http(nullptr);
        Recorder rec(http);
        int asked = 0;
        http.OnPasswordRequest = [&](TObject*, const std::string&, bool&) { ++asked; };
        http.SetHTTPUsername(r.user);
        http.SetHTTPPassword(r.password);
        http.SetURL(r.url);
        ASSERT_TRUE(RunToEnd(http));
        EXPECT_EQ(rec.Joined(), "HeaderInfo, Done");
        // A login given before the run must answer the server without asking the handler.
        EXPECT_EQ(asked, 0);
    }
}

TEST_F(EngineSettings, AgentName) {
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    http.SetAgent("Quillmark-Test/2.0");
    // The server echoes the request's User-Agent header in the body, so the check reads the
    // response rather than the engine's settings.
    http.SetURL(Url("/echo/agent"));
    ASSERT_TRUE(RunToEnd(http));
    EXPECT_NE(rec.body.find("User-Agent: Quillmark-Test/2.0"), std::string::npos) << rec.body;
}

} // namespace
} // namespace qm::test
