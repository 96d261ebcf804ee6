// The engine's web-only rules against the local update server: redirects it
// follows itself, only to http(s); no request at all for another scheme; and
// the stored login only for the host of its login URL.
#include <functional>

#include "tests/win/http/http_test_support_win.h"
#include "tests/win/upgrader/server_control_win.h"

namespace qm::test {
namespace {

class WebOnly : public ServerTest {};

// Each row gives a redirect chain, whether the web-only rule is on, the events expected and the
// error code. Rows with -999 expect no HTTPError and check the 300-byte body; the others expect
// the redirect's own status as the error.
TEST_F(WebOnly, RedirectsAreFollowedOnlyToWebURLs) {
    const std::string port = std::to_string(ServerPort());
    struct Row {
        const char* context;
        std::string url;
        bool webOnly;
        std::string events;
        int errorCode;
        std::string redirectedTo;  // OnRedirected, when followed by the engine itself
    };
    // The file, ftp and javascript rows are refused with their redirect status; the loop row ends
    // in a 302 error; in the last row, with the rule off, WinInet follows the redirect itself, so
    // no OnRedirected target is checked.
    const Row rows[] = {
        {"302 to http on the same server", "/fault/redirect=302/a?to=/bytes/300/b", true, "HeaderInfo, Done", -999,
         "http://127.0.0.1:" + port + "/bytes/300/b"},
        {"301 to an absolute http URL", "/fault/redirect=301/a?to=http://127.0.0.1:" + port + "/bytes/300/c", true,
         "HeaderInfo, Done", -999, "http://127.0.0.1:" + port + "/bytes/300/c"},
        {"307 twice", "/fault/redirect=307/a?to=/fault/redirect=308/b?to=/bytes/300/d", true, "HeaderInfo, Done",
         -999, "http://127.0.0.1:" + port + "/bytes/300/d"},
        {"to a local file", "/fault/redirect=302/a?to=file:///C:/windows/win.ini", true,
         "HeaderInfo, HTTPError, AnyError", 302, ""},
        {"to ftp", "/fault/redirect=302/a?to=ftp://127.0.0.1:" + port + "/bytes/300/e", true,
         "HeaderInfo, HTTPError, AnyError", 302, ""},
        {"to a scheme without slashes", "/fault/redirect=303/a?to=javascript:alert(1)", true,
         "HeaderInfo, HTTPError, AnyError", 303, ""},
        {"round and round", "/fault/redirect=302/loop", true,
         "HeaderInfo, HTTPError, AnyError", 302, ""},
        {"without the rule WinInet follows it", "/fault/redirect=302/a?to=/bytes/300/f", false, "HeaderInfo, Done",
         -999, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        TauCustomHTTP http(nullptr);
        Recorder rec(http);
        std::vector<std::string> redirects;
        // Every URL the engine follows is kept, but only the last is compared, so for the two-step
        // row it must be the final target.
        http.OnRedirected = [&](TObject*, const std::string& to) { redirects.push_back(to); };
        http.SetWebOnly(r.webOnly);
        http.SetURL(Url(r.url));
        ASSERT_TRUE(RunToEnd(http));
        EXPECT_EQ(rec.Joined(), r.events);
        EXPECT_EQ(rec.errorCode, r.errorCode);
        if (r.errorCode == -999) {
            EXPECT_TRUE(SameBytes(rec.body, GeneratedBytes(0, 300)));
        } else {
            // For a refused redirect the engine's own status code is that of the redirect answer.
            EXPECT_EQ(http.StatusCode(), r.errorCode);
        }
        if (!r.redirectedTo.empty()) {
            ASSERT_FALSE(redirects.empty());
            EXPECT_EQ(redirects.back(), r.redirectedTo);
        }
    }
    // Checks the server log, not only the events, so an ftp request that reached the server would
    // still fail the test.
    EXPECT_TRUE(ServedRequests("GET /bytes/300/e").empty()) << "nothing reached over another protocol";
}

TEST_F(WebOnly, ARedirectTheOwnerTurnedOffIsTheAnswer) {
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    http.SetWebOnly(true);
    // The options are copied, extended and written back, so any other options the engine already
    // holds are kept.
    TauInternetOptions options = http.InternetOptions();
    options.Include(ioNoAutoRedirect);
    http.SetInternetOptions(options);
    http.SetURL(Url("/fault/redirect=302/a?to=/bytes/300/g"));
    ASSERT_TRUE(RunToEnd(http));
    // With automatic redirects off, the 302 itself is the answer and ends as an HTTP error, even
    // though its target is a valid web URL.
    EXPECT_EQ(rec.Joined(), "HeaderInfo, HTTPError, AnyError");
    EXPECT_EQ(rec.errorCode, 302);
    EXPECT_TRUE(ServedRequests("GET /bytes/300/g").empty());
}

TEST_F(WebOnly, OtherSchemesAreNeverRequested) {
    const std::string file = TempFileName("local-source.txt");
    WriteFileBytes(file, "local bytes");
    std::string url = "file:///" + file;
    // The temp path uses backslashes; they become slashes for the file URL.
    for (char& c : url) if (c == '\\') c = '/';
    for (const std::string& u : {url, "ftp://127.0.0.1:" + std::to_string(ServerPort()) + "/bytes/10/x"}) {
        SCOPED_TRACE(u);
        TauCustomHTTP http(nullptr);
        Recorder rec(http);
        http.SetWebOnly(true);
        http.SetURL(u);
        ASSERT_TRUE(RunToEnd(http));
        // Another scheme fails before any request, so there is no HeaderInfo and no body.
        EXPECT_EQ(rec.Joined(), "ConnectionFailed, AnyError");
        EXPECT_TRUE(rec.body.empty());
    }
    RemoveFile(file);
}

TEST_F(WebOnly, TheStoredLoginGoesOnlyToTheLoginHost) {
    struct Row {
        const char* context;
        std::string loginURL;
        std::string url;
        std::string marker;  // the path the server logs
        bool login;          // the stored login reached the server
        std::string events;
    };
    // Spellings of the server's address of their own: WinInet remembers a
    // login that worked per host for the rest of the process.
    const std::string own = UrlOnHost("127.000.000.001", "/");
    const std::string port = std::to_string(ServerPort());
    // The first row's host matches the login URL; the others use a different spelling of the same
    // address, directly, through a redirect, or with a login URL that has no host.
    const Row rows[] = {
        {"its own host", own, UrlOnHost("127.000.000.001", "/fault/auth=Files/bytes/100/own"), "/bytes/100/own", true,
         "HeaderInfo, Done"},
        {"another host", own, UrlOnHost("127.0.00.1", "/fault/auth=Files/bytes/100/other"), "/bytes/100/other", false,
         "HeaderInfo, HTTPError, AnyError"},
        {"another host reached by a redirect", own,
         UrlOnHost("127.000.000.001", "/fault/redirect=302/r?to=http://127.0.00.1:" + port +
                                          "/fault/auth=Files/bytes/100/moved"),
         "/bytes/100/moved", false, "HeaderInfo, HTTPError, AnyError"},
        {"a login URL without a host", "http://", UrlOnHost("127.0.00.1", "/fault/auth=Files/bytes/100/nohost"),
         "/bytes/100/nohost", false, "HeaderInfo, HTTPError, AnyError"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        TauCustomHTTP http(nullptr);
        Recorder rec(http);
        int asked = 0;
        // tryAgain is true on the first request and false on the second, so at most one retry
        // follows a rejected login.
        http.OnPasswordRequest = [&](TObject*, const std::string&, bool& tryAgain) {
            ++asked;
            tryAgain = asked < 2;
        };
        http.SetHTTPUsername("quill");
        http.SetHTTPPassword("mark");
        http.SetWebOnly(true);
        http.SetLoginURL(r.loginURL);
        http.SetURL(r.url);
        ASSERT_TRUE(RunToEnd(http));
        EXPECT_EQ(rec.Joined(), r.events);
        bool sent = false;
        // A logged request line for the row's path that contains "Basic " means a basic login
        // header reached the server.
        for (const std::string& line : ServedRequests(r.marker))
            if (line.find("Basic ") != std::string::npos) sent = true;
        EXPECT_EQ(sent, r.login);
        // Rows whose host does not match expect no password prompt and a 401 from the server.
        if (!r.login) {
            EXPECT_EQ(asked, 0) << "another host is not asked for a login";
            EXPECT_EQ(rec.errorCode, 401);
        }
    }
}

} // namespace
} // namespace qm::test
