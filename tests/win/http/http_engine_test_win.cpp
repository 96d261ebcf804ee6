// Edge cases of the HTTP engine against the local update server.
#include <cmath>
#include <functional>

#include "base/cng_win.h"
#include "tests/win/http/http_test_support_win.h"
#include "tests/win/support/message_loop_win.h"
#include "upgrader/http/http_rules.h"
#include "upgrader/util/http_date.h"

namespace qm::test {
namespace {

// Engine adds nothing to ServerTest; each test builds its own TauCustomHTTP with a Recorder
// attached and points it at the local server through Url.
class Engine : public ServerTest {};

TEST_F(Engine, DownloadIntoMemory) {
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    http.SetURL(Url("/fault/lastmod=1654041600/bytes/20000/data.bin"));
    ASSERT_TRUE(RunToEnd(http));
    EXPECT_EQ(rec.Joined(), "HeaderInfo, Done");
    EXPECT_TRUE(SameBytes(rec.body, GeneratedBytes(0, 20000)));
    EXPECT_EQ(rec.fileSize, 20000);
    EXPECT_TRUE(rec.busyInDone) << "a run into memory is still busy in OnDone";
    EXPECT_EQ(rec.headerStatus, 200);
    EXPECT_EQ(rec.headerLength, 20000);
    EXPECT_EQ(rec.contentType, "application/octet-stream");
    EXPECT_NE(rec.rawHeaders.find("Content-Length: 20000"), std::string::npos) << rec.rawHeaders;
    EXPECT_DOUBLE_EQ(rec.lastModified, ParseHTTPDate("Wed, 01 Jun 2022 00:00:00 GMT"));
    EXPECT_NE(rec.lastModified, 0.0);
    // 20000 bytes in 4096-byte blocks: four full blocks make 16384, and a fifth carries the
    // remaining 3616, so there are five progress calls and the last one reaches 100 percent.
    EXPECT_EQ(rec.progressCount, 5) << "one progress per 4096-byte block";
    EXPECT_EQ(rec.percents.back(), 100);
    EXPECT_EQ(http.StatusCode(), 200);
    EXPECT_EQ(http.BytesTransferred(), 20000);
    EXPECT_EQ(http.URLFileName(), "data.bin");
    EXPECT_EQ(http.URLHostName(), "127.0.0.1");
}

// Each row gives the attribute sets for a file still being written and for a finished file; the
// file must show the first set at every progress call and the second set once the run is done.
TEST_F(Engine, DownloadToAFileWithItsAttributes) {
    struct Row { const char* context; TauFileAttributes incomplete, complete; };
    const Row rows[] = {
        {"defaults", {atrArchive, atrTemporary}, {atrArchive}},
        {"the upgrader's settings", {atrHidden, atrTemporary}, {atrArchive, atrHidden, atrTemporary}},
        {"read-only and hidden until complete", {atrReadOnly, atrHidden}, {atrArchive}},
    };
    // Each row gets a fresh engine and recorder, so no setting or event carries over from the
    // previous row.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        const std::string file = TempFileName("download.bin");
        TauCustomHTTP http(nullptr);
        Recorder rec(http);
        http.OutputFileAttributes()->SetIncomplete(r.incomplete);
        http.OutputFileAttributes()->SetComplete(r.complete);
        http.SetURL(Url("/bytes/12000/x"));
        http.SetOutputFileName(file);
        ASSERT_TRUE(RunToEnd(http));
        EXPECT_EQ(rec.Joined(), "HeaderInfo, Done");
        EXPECT_TRUE(rec.dataWasNull) << "OnDone of a file run carries no stream";
        EXPECT_FALSE(rec.busyInDone) << "a file run is no longer busy in OnDone";
        EXPECT_EQ(rec.fileSize, 12000);
        EXPECT_TRUE(SameBytes(ReadFileBytes(file), GeneratedBytes(0, 12000)));
        ASSERT_FALSE(rec.attributesDuringProgress.empty());
        // Both sides go through KeptAttributes, so only the bits it keeps are compared.
        for (DWORD a : rec.attributesDuringProgress) EXPECT_EQ(KeptAttributes(a), KeptAttributes(AttributesOf(r.incomplete)));
        EXPECT_EQ(KeptAttributes(FileAttributes(file)), KeptAttributes(AttributesOf(r.complete)));
        RemoveFile(file);
    }
}

// The trickle fault slows the body down, so the first transfer is still running when the second
// and third starts are tried; Transfer(false) returns as soon as the run has started.
TEST_F(Engine, AStartWhileBusyIsRefused) {
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    http.SetURL(Url("/fault/trickle=2000:20/bytes/20000/x"));
    ASSERT_TRUE(http.Transfer(false));
    EXPECT_TRUE(http.Busy());
    // Both ways of starting a run must refuse while busy, and the refusal must leave no extra
    // events behind.
    EXPECT_FALSE(http.Transfer(false));
    EXPECT_FALSE(http.TransferRange(5, 0, false));
    ASSERT_TRUE(WaitIdle(http));
    EXPECT_EQ(rec.Joined(), "HeaderInfo, Done");
    EXPECT_TRUE(SameBytes(rec.body, GeneratedBytes(0, 20000))) << "the running transfer was left alone";
}

TEST_F(Engine, URLWithoutSchemeIsFetchedOverHTTP) {
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    http.SetURL("127.0.0.1:" + std::to_string(ServerPort()) + "/echo/noscheme.txt");
    ASSERT_TRUE(RunToEnd(http));
    EXPECT_EQ(rec.Joined(), "HeaderInfo, Done");
    // Calling rfind with position 0 checks that the body starts with the request line.
    EXPECT_EQ(rec.body.rfind("GET /echo/noscheme.txt HTTP/1.1", 0), 0u) << rec.body;
}

// Each row may change the engine before the run; every expected line only has to appear somewhere
// in the echoed request, so neither the order nor any other headers are checked.
TEST_F(Engine, RequestLineAndHeaders) {
    struct Row {
        const char* context;
        std::string url;
        std::function<void(TauCustomHTTP&)> setup;
        std::vector<std::string> expected;  // lines of the echoed request
    };
    const Row rows[] = {
        {"query part encoded", "/echo/q?a=b c%", nullptr, {"GET /echo/q?a=b%20c%25 HTTP/1.1"}},
        {"safe query characters pass", "/echo/q?x=1&y=/z?w", nullptr, {"GET /echo/q?x=1&y=/z?w HTTP/1.1"}},
        {"agent and accept types", "/echo/a", nullptr,
         {"User-Agent: TauCustomHTTP (Quillmark Web Install)", "Accept: text/html, */*"}},
        {"extra header lines", "/echo/h",
         [](TauCustomHTTP& h) { h.RequestHeaders().Add("X-First: 1"); h.RequestHeaders().Add("X-Second: two"); },
         {"X-First: 1", "X-Second: two"}},
        {"range setting", "/echo/r",
         [](TauCustomHTTP& h) { h.Range()->SetStartRange(10); h.Range()->SetEndRange(19); },
         {"RANGE: bytes=10-19"}},
        {"referer", "/echo/ref", [](TauCustomHTTP& h) { h.SetReferer("http://example.invalid/page"); },
         {"Referer: http://example.invalid/page"}},
        {"pragma no-cache", "/echo/p",
         [](TauCustomHTTP& h) {
             // c is a local copy, so adding no-cache only takes effect once it is written back
             // with SetCacheOptions.
             TauCacheOptions c = h.CacheOptions();
             c.Include(coPragmaNoCache);
             h.SetCacheOptions(c);
         },
         {"Pragma: no-cache"}},
        {"form data is posted", "/echo/post", [](TauCustomHTTP& h) { h.SetPOSTData("a=1&b=2"); },
         {"POST /echo/post HTTP/1.1", "Content-Type: application/x-www-form-urlencoded", "a=1&b=2"}},
        {"rmGET keeps GET with form data", "/echo/get",
         [](TauCustomHTTP& h) { h.SetPOSTData("a=1"); h.SetRequestMethod(rmGET); }, {"GET /echo/get HTTP/1.1"}},
        {"rmPOST without data", "/echo/p2", [](TauCustomHTTP& h) { h.SetRequestMethod(rmPOST); },
         {"POST /echo/p2 HTTP/1.1"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        TauCustomHTTP http(nullptr);
        Recorder rec(http);
        http.SetURL(Url(r.url));
        // Rows that need only a URL leave setup null.
        if (r.setup) r.setup(http);
        ASSERT_TRUE(RunToEnd(http));
        EXPECT_EQ(rec.Joined(), "HeaderInfo, Done");
        // The streamed line and the whole echo are printed on failure, so the mismatching row can
        // be seen.
        for (const std::string& line : r.expected) EXPECT_NE(rec.body.find(line), std::string::npos) << line << "\n" << rec.body;
    }
}

// The badstatus fault sends a status line whose code is not a number: HeaderInfo still fires, and
// then the run fails as an HTTP error with code 0 and status 0.
TEST_F(Engine, NonNumericStatusIsAnHTTPErrorWithCodeZero) {
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    http.SetURL(Url("/fault/badstatus/bytes/100/x"));
    ASSERT_TRUE(RunToEnd(http));
    EXPECT_EQ(http.StatusCode(), 0);
    EXPECT_EQ(rec.errorCode, 0);
    EXPECT_EQ(rec.Joined(), "HeaderInfo, HTTPError, AnyError");
}

// The nolength fault drops Content-Length and the trickle fault spreads 12000 bytes over time;
// with no length, ContentLength stays 0, yet the status alone makes the run a success.
TEST_F(Engine, WithoutContentLength) {
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    http.SetURL(Url("/fault/nolength/fault/trickle=3000:400/bytes/12000/x"));
    ASSERT_TRUE(RunToEnd(http));
    EXPECT_EQ(rec.Joined(), "HeaderInfo, Done") << "success follows from the status alone";
    EXPECT_EQ(http.ContentLength(), 0);
    EXPECT_TRUE(SameBytes(rec.body, GeneratedBytes(0, 12000)));
    ASSERT_FALSE(rec.percents.empty());
    for (size_t i = 0; i < rec.percents.size(); ++i) {
        // With no length to divide by, every progress call reports 0 percent.
        EXPECT_EQ(rec.percents[i], 0) << i;
        // Without a length the estimate is the negative of the elapsed time, so an elapsed value
        // of 2 gives -2.
        EXPECT_EQ(rec.estimated[i], -rec.elapsed[i]) << i;
    }
    EXPECT_GE(rec.elapsed.back(), 1) << "the trickle takes more than a second";
}

// A checked body, as a signed release file is fetched: hashed block by block
// as it arrives and cut off before the block that would pass the limit, with
// or without an announced length.
TEST_F(Engine, ACheckedBodyIsHashedAndBoundedAsItStreams) {
    // limit is passed to SetCheckedBody, and -1 leaves the body unchecked; tooLong and hashed are
    // what BodyTooLong and BodyDigest must return.
    struct Row {
        const char* context;
        const char* path;
        int64_t limit;
        const char* events;
        bool tooLong, hashed;
        size_t kept;  // bytes in the file afterwards
    };
    // In the limit-5000 row, the first 4096-byte block fits, but the second would bring the total
    // to 8192, past 5000; the run is cut before that block, so the file keeps 4096 bytes, ends as
    // DoneInterrupted with no digest, and reports the body as too long.
    const Row rows[] = {
        {"whole, with a length", "/bytes/12000/x", 12000, "HeaderInfo, Done", false, true, 12000},
        {"whole, without a length", "/fault/nolength/bytes/12000/x", 12000, "HeaderInfo, Done", false, true, 12000},
        {"longer, without a length", "/fault/nolength/bytes/12000/x", 5000, "HeaderInfo, DoneInterrupted, AnyError", true,
         false, 4096},
        {"not checked", "/bytes/12000/x", -1, "HeaderInfo, Done", false, false, 12000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        const std::string file = TempFileName("checked.bin");
        TauCustomHTTP http(nullptr);
        Recorder rec(http);
        http.SetURL(Url(r.path));
        http.SetOutputFileName(file);
        http.SetCheckedBody(r.limit);
        ASSERT_TRUE(RunToEnd(http));
        EXPECT_EQ(rec.Joined(), r.events);
        EXPECT_EQ(http.BodyTooLong(), r.tooLong);
        // BodyDigest returns false for rows that are not hashed, so the digest is only compared
        // where one exists.
        Sha256Digest digest{}, expected{};
        EXPECT_EQ(http.BodyDigest(digest), r.hashed);
        const std::string bytes = GeneratedBytes(0, 12000);
        // The expected digest is always that of the full 12000 generated bytes, which is what a
        // complete checked run has to match.
        ASSERT_TRUE(Sha256Of(bytes.data(), bytes.size(), expected));
        if (r.hashed) EXPECT_EQ(digest, expected);
        EXPECT_EQ(ReadFileBytes(file).size(), r.kept);
        RemoveFile(file);
    }
}

// 40960 bytes make exactly ten 4096-byte blocks, hence ten rates; while elapsed is still 0, each
// rate is the bytes so far in kilobytes, so 8192 bytes give 8.0.
TEST_F(Engine, RateDuringTheFirstSecondIsTheKilobytesSoFar) {
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    http.SetURL(Url("/bytes/40960/x"));
    ASSERT_TRUE(RunToEnd(http));
    ASSERT_EQ(rec.rates.size(), 10u);
    for (size_t i = 0; i < rec.rates.size(); ++i) {
        // Only progress calls within the first second are checked; later ones use some other
        // formula.
        if (rec.elapsed[i] != 0) continue;
        EXPECT_FLOAT_EQ(rec.rates[i], rec.progressBytes[i] / 1024.0f) << i;
    }
}

// The server asks for a login for realm "Files"; the handler supplies the row's user name and
// password and asks to try again for up to attemptsAllowed - 1 requests.
TEST_F(Engine, ServerLogin) {
    struct Row {
        const char* context;
        const char* host;
        const char* user;
        const char* password;
        int attemptsAllowed;
        std::string events;
        int errorCode;
    };
    // -999 marks the row where no HTTP error is expected; the wrong password is given once and
    // then refused, which ends the run with 401.
    const Row rows[] = {
        {"wrong login until the handler gives up", "127.0.0.1", "quill", "wrong", 2,
         "HeaderInfo, HTTPError, AnyError", 401},
        {"right login after the first request", nullptr, "quill", "mark", 3, "HeaderInfo, Done", -999},
    };
    // A spelling of its own for each repetition within one process.
    static const char* const fresh[] = {"127.1", "0x7f000001", "0177.0.0.1", "127.0.0.01"};
    // repetition is static, so it keeps counting across repeated runs of this test in one process;
    // the fifth repetition wraps back to the first spelling through % 4.
    static int repetition = 0;
    const char* freshHost = fresh[repetition++ % 4];
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        TauCustomHTTP http(nullptr);
        Recorder rec(http);
        int requests = 0;
        std::vector<std::string> realms;
        http.OnPasswordRequest = [&](TObject*, const std::string& realm, bool& tryAgain) {
            // The engine hands tryAgain over as false each time, so only the handler can ask for
            // another attempt.
            EXPECT_FALSE(tryAgain);
            realms.push_back(realm);
            ++requests;
            // With attemptsAllowed 2, only the first request sets the credentials and asks again;
            // the second leaves tryAgain false and the engine gives up.
            if (requests <= r.attemptsAllowed - 1) {
                http.SetHTTPUsername(r.user);
                http.SetHTTPPassword(r.password);
                tryAgain = true;
            }
        };
        // A row with no host uses this repetition's spelling of the loopback address.
        http.SetURL(UrlOnHost(r.host ? r.host : freshHost, "/fault/auth=Files/bytes/100/x"));
        ASSERT_TRUE(RunToEnd(http));
        EXPECT_EQ(rec.Joined(), r.events);
        EXPECT_EQ(rec.errorCode, r.errorCode);
        ASSERT_FALSE(realms.empty());
        // Every request, including each repeated one, must carry the realm named in the auth
        // fault.
        for (const std::string& realm : realms) EXPECT_EQ(realm, "Files");
        if (r.errorCode == -999) {
            EXPECT_TRUE(SameBytes(rec.body, GeneratedBytes(0, 100)));
        }
    }
}

// The server always answers 407; the handler fills in the proxy login, asks to try again only the
// first time, and the run then ends with the second 407.
TEST_F(Engine, ProxyLoginRequest) {
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    int asked = 0;
    http.OnProxyAuthenticationRequest = [&](TObject*, std::string& user, std::string& password, bool& tryAgain) {
        EXPECT_EQ(&user, &http.Proxy()->ProxyUsername()) << "the proxy's own fields";
        ++asked;
        user = "quill";
        password = "mark";
        tryAgain = asked < 2;
    };
    http.SetURL(Url("/fault/status=407/bytes/10/x"));
    ASSERT_TRUE(RunToEnd(http));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(http.Proxy()->ProxyUsername(), "quill");
    EXPECT_EQ(rec.Joined(), "HeaderInfo, HTTPError, AnyError");
    EXPECT_EQ(rec.errorCode, 407);
}

// The norange fault makes the server ignore Range and answer 200 with the whole body; the 3000 'z'
// bytes must be replaced by exactly the 1000 sent bytes, with no old tail left and no offset of
// 100.
TEST_F(Engine, RangeAnsweredWith200RewritesTheFile) {
    const std::string file = TempFileName("norange.bin");
    WriteFileBytes(file, std::string(3000, 'z'));
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    http.SetURL(Url("/fault/norange/bytes/1000/x"));
    http.SetOutputFileName(file);
    ASSERT_TRUE(http.TransferRange(100, 0));
    ASSERT_TRUE(WaitIdle(http));
    EXPECT_EQ(rec.Joined(), "HeaderInfo, Done");
    EXPECT_EQ(rec.fileSize, 1000);
    EXPECT_TRUE(SameBytes(ReadFileBytes(file), GeneratedBytes(0, 1000)));
    RemoveFile(file);
}

// Each row writes a file and then resumes from 5000 of a 20000-byte resource; in the whole-block
// row, 9096 existing bytes overlap the resumed part by 4096, which is one full block.
TEST_F(Engine, ResumingAnOutputFile) {
    struct Row {
        const char* context;
        std::string existing;
        uint32_t from;
        std::string events;
    };
    const Row rows[] = {
        {"from the end of what is there", GeneratedBytes(0, 5000), 5000, "HeaderInfo, Done"},
        {"overlapping what is there", GeneratedBytes(0, 6000), 5000, "HeaderInfo, Done"},
        {"overlap by a whole block", GeneratedBytes(0, 9096), 5000, "HeaderInfo, Done"},
        // Starting again asks anew: the second answer brings its own headers.
        {"content that differs starts again", std::string(6000, 'x'), 5000, "HeaderInfo, HeaderInfo, Done"},
        {"a start past the file's end starts again", GeneratedBytes(0, 100), 5000, "HeaderInfo, HeaderInfo, Done"},
    };
    // Whether the run resumes or starts again, the file must end as the exact 20000 generated
    // bytes.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        const std::string file = TempFileName("resume.bin");
        WriteFileBytes(file, r.existing);
        TauCustomHTTP http(nullptr);
        Recorder rec(http);
        http.SetURL(Url("/bytes/20000/x"));
        http.SetOutputFileName(file);
        ASSERT_TRUE(http.TransferRange(r.from, 0));
        ASSERT_TRUE(WaitIdle(http));
        EXPECT_EQ(rec.Joined(), r.events);
        EXPECT_EQ(rec.fileSize, 20000);
        EXPECT_TRUE(SameBytes(ReadFileBytes(file), GeneratedBytes(0, 20000)));
        RemoveFile(file);
    }
}

// A checked body that goes on from what the file kept: its digest is that of
// the whole file, the kept part hashed first, however the server answers.
TEST_F(Engine, AResumedCheckedBodyIsHashedWhole) {
    // resumeStart is what ResumeStart must report: the kept length when the run goes on from the
    // file, and 0 when the file is rewritten from the start.
    struct Row {
        const char* context;
        const char* path;
        size_t size;  // of the resource
        std::string existing;
        uint32_t from;
        uint32_t resumeStart;  // where the body began in the file
    };
    // The three rows with resumeStart 0 start again because the server sent the whole resource,
    // because the kept bytes did not match, or because the part came from another offset; the
    // digest must still be that of the whole resource.
    const Row rows[] = {
        {"from the end of what is there", "/bytes/20000/x", 20000, GeneratedBytes(0, 5000), 5000, 5000},
        {"overlapping what is there", "/bytes/20000/x", 20000, GeneratedBytes(0, 6000), 5000, 5000},
        {"more kept than one hashing block", "/bytes/200000/x", 200000, GeneratedBytes(0, 150000), 150000, 150000},
        {"the whole file sent instead (200)", "/fault/norange/bytes/20000/x", 20000, std::string(5000, 'z'), 5000, 0},
        {"content that differs starts again", "/bytes/20000/x", 20000, std::string(6000, 'x'), 5000, 0},
        {"a part from elsewhere starts again", "/fault/rangefrom=0/bytes/20000/x", 20000, GeneratedBytes(0, 5000), 5000,
         0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        const std::string file = TempFileName("resume-checked.bin");
        WriteFileBytes(file, r.existing);
        TauCustomHTTP http(nullptr);
        Recorder rec(http);
        http.SetURL(Url(r.path));
        http.SetOutputFileName(file);
        const std::string whole = GeneratedBytes(0, r.size);
        // The limit equals the resource size, so no row is cut short and every row must produce a
        // digest.
        http.SetCheckedBody(static_cast<int64_t>(whole.size()));
        ASSERT_TRUE(http.TransferRange(r.from, 0));
        ASSERT_TRUE(WaitIdle(http));
        EXPECT_EQ(http.ResumeStart(), r.resumeStart);
        Sha256Digest digest{}, expected{};
        ASSERT_TRUE(http.BodyDigest(digest));
        ASSERT_TRUE(Sha256Of(whole.data(), whole.size(), expected));
        EXPECT_EQ(digest, expected);
        EXPECT_TRUE(SameBytes(ReadFileBytes(file), whole));
        RemoveFile(file);
    }
}

// 10000 bytes are kept and the other 10000 come from the server; the header length, the progress
// size and the last progress total are all counted from the start of the file, so each is 20000
// rather than 10000.
TEST_F(Engine, ResumedProgressCountsTheResumeStart) {
    const std::string file = TempFileName("resume-progress.bin");
    WriteFileBytes(file, GeneratedBytes(0, 10000));
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    http.SetURL(Url("/bytes/20000/x"));
    http.SetOutputFileName(file);
    ASSERT_TRUE(http.TransferRange(10000, 0));
    ASSERT_TRUE(WaitIdle(http));
    EXPECT_EQ(rec.headerLength, 20000) << "OnHeaderInfo's length counts the resume start";
    ASSERT_FALSE(rec.progressSizes.empty());
    EXPECT_EQ(rec.progressSizes.front(), 20000);
    EXPECT_EQ(rec.progressBytes.back(), 20000);
    EXPECT_EQ(rec.percents.back(), 100);
    RemoveFile(file);
}

// A 404 answer must not create the output file; its error page still reaches OnDone as a non-null
// stream holding the HTML.
TEST_F(Engine, A404ForAFileOutputCreatesNoFile) {
    const std::string file = TempFileName("never.bin");
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    http.SetURL(Url("/missing.bin"));
    http.SetOutputFileName(file);
    ASSERT_TRUE(RunToEnd(http));
    EXPECT_EQ(rec.errorCode, 404);
    EXPECT_FALSE(rec.dataWasNull);
    EXPECT_NE(rec.body.find("<html>"), std::string::npos);
    EXPECT_FALSE(FileExists(file));
}

TEST_F(Engine, LocalFiles) {
    const std::string source = TempFileName("local source.txt");
    WriteFileBytes(source, GeneratedBytes(0, 9000));
    std::string url = "file:///" + source;
    for (char& c : url)
        if (c == '\\') c = '/';
    struct Row {
        const char* context;
        std::string url;
        uint32_t rangeStart;
        std::string events;
        int errorCode;
        std::string body;
    };
    // The Range row starts at 4000 of 9000 bytes, so it must deliver the last 5000; the missing
    // file is reported as a 404 with an empty stream.
    const Row rows[] = {
        {"whole file", url, 0, "Done", -999, GeneratedBytes(0, 9000)},
        {"from the Range setting", url, 4000, "Done", -999, GeneratedBytes(4000, 5000)},
        {"missing file: 404 with an empty stream", url + ".missing", 0, "HTTPError, AnyError", 404, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.context);
        TauCustomHTTP http(nullptr);
        Recorder rec(http);
        http.SetURL(r.url);
        http.Range()->SetStartRange(r.rangeStart);
        ASSERT_TRUE(RunToEnd(http));
        EXPECT_EQ(rec.Joined(), r.events);
        EXPECT_EQ(rec.errorCode, r.errorCode);
        // Even the missing file delivers a stream rather than null.
        EXPECT_FALSE(rec.dataWasNull);
        EXPECT_EQ(rec.body, r.body);
    }
    RemoveFile(source);
}

// 10000 bytes sent in 4096-byte blocks report 4096, then 8192, then the remaining 1808 for a total
// of 10000, always against a size of 10000.
TEST_F(Engine, Upload) {
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    std::vector<int64_t> sent;
    http.OnUploadProgress = [&](TObject*, int64_t size, int64_t bytes, int, int, uint8_t, float) {
        EXPECT_EQ(size, 10000);
        sent.push_back(bytes);
    };
    http.SetURL(Url("/echo/upload"));
    const std::string payload = GeneratedBytes(7, 10000);
    // Upload takes ownership of the stream through the unique_ptr; the extra header text ends in
    // CRLF.
    ASSERT_TRUE(http.Upload(std::make_unique<TMemoryStream>(Bytes(payload.begin(), payload.end())),
                            "Content-Type: application/octet-stream\r\n"));
    ASSERT_TRUE(WaitIdle(http));
    EXPECT_EQ(rec.Joined(), "HeaderInfo, Done");
    EXPECT_EQ(sent, (std::vector<int64_t>{4096, 8192, 10000}));
    EXPECT_EQ(rec.body.rfind("POST /echo/upload HTTP/1.1", 0), 0u) << rec.body.substr(0, 200);
    EXPECT_NE(rec.body.find("Content-Type: application/octet-stream"), std::string::npos);
    ASSERT_GE(rec.body.size(), payload.size());
    // The echo holds the request line and headers first, so the payload must be exactly the last
    // 10000 bytes.
    EXPECT_EQ(rec.body.substr(rec.body.size() - payload.size()), payload);
}

// Transfer(true) waits for the run to end, so every event has already fired when it returns,
// without any pumping by the test.
TEST_F(Engine, WaitingTransferDeliversEverythingBeforeItReturns) {
    QM_REQUIRE_LIVE_APPLICATION();
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    http.SetURL(Url("/bytes/9000/x"));
    EXPECT_TRUE(http.Transfer(true));
    EXPECT_EQ(rec.Joined(), "HeaderInfo, Done");
    // Transfer(true) turns WaitThread on only for its own run.
    EXPECT_FALSE(http.WaitThread()) << "the setting is put back";
}

// Each recorded status must carry the text StatusText gives for its code.
TEST_F(Engine, StatusNotificationsRunOnTheWorker) {
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    http.SetURL(Url("/bytes/10/x"));
    ASSERT_TRUE(RunToEnd(http));
    // The request handle has context 0, so only the connection reports.
    for (const auto& s : rec.statuses) EXPECT_STREQ(StatusText(s.first), s.second.c_str());
    // A run with no status calls leaves no thread to check.
    if (!rec.statuses.empty()) {
        EXPECT_NE(rec.statusThread, GetCurrentThreadId());
    }
}

// The handler deletes the engine at the second progress call; nothing may fire after that, whether
// blocks are far apart or arrive back to back.
TEST_F(Engine, FreeingTheEngineFromAProgressHandler) {
    struct Row {
        const char* context;
        const char* path;
    };
    const Row rows[] = {
        {"blocks far apart: each handed over by a message", "/fault/trickle=4096:30/bytes/100000/x"},
        // Back to back the window thread stays with the worker, and the
        // handler that frees the engine runs from there.
        {"blocks back to back", "/bytes/4000000/x"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        auto* http = new TauCustomHTTP(nullptr);
        Recorder rec(*http);
        bool freed = false;
        // The Recorder's own handler is kept and called first, so progressCount already counts
        // this call when it is tested.
        auto recorded = http->OnProgress;
        http->OnProgress = [&, recorded](TObject* s, const std::string& t, int64_t a, int64_t b, int c, int d,
                                         uint8_t e, float f, TStream* g) {
            recorded(s, t, a, b, c, d, e, f, g);
            if (rec.progressCount == 2) {
                // After the delete, the handler touches only rec and freed, never http again.
                delete http;
                freed = true;
            }
        };
        http->SetURL(Url(row.path));
        ASSERT_TRUE(http->Transfer(false));
        ASSERT_TRUE(PumpUntil([&] { return freed; }));
        // This extra pumping gives any event from the freed engine time to show up in rec.
        PumpFor(500);
        EXPECT_EQ(rec.Joined(), "HeaderInfo") << "a freed engine fires nothing more";
        EXPECT_EQ(rec.progressCount, 2);
    }
}

// Deleting the engine from the test while a slow run is under way must return within 500 ms, and
// neither Done nor Aborted may fire afterwards.
TEST_F(Engine, FreeingARunningEngine) {
    auto* http = new TauCustomHTTP(nullptr);
    Recorder rec(*http);
    const std::string file = TempFileName("freed.bin");
    http->SetURL(Url("/fault/trickle=4096:30/bytes/100000/x"));
    http->SetOutputFileName(file);
    ASSERT_TRUE(http->Transfer(false));
    ASSERT_TRUE(PumpUntil([&] { return rec.progressCount >= 2; }));
    const DWORD start = GetTickCount();
    delete http;
    EXPECT_LT(GetTickCount() - start, 500u);
    PumpFor(500);
    EXPECT_EQ(rec.Joined(), "HeaderInfo");
    RemoveFile(file);
}

TEST_F(Engine, NextTransferStartedFromOnDone) {
    TauCustomHTTP http(nullptr);
    Recorder rec(http);
    const std::string first = TempFileName("first.bin"), second = TempFileName("second.bin");
    int done = 0;
    // This OnDone replaces the Recorder's handler, so it adds "Done" to the event list itself.
    http.OnDone = [&](TObject*, const std::string&, int64_t size, TStream*) {
        ++done;
        rec.events.push_back("Done");
        // Only the first OnDone starts another run, so the chain stops after two.
        if (done == 1) {
            http.SetURL(Url("/bytes/3000/b"));
            http.SetOutputFileName(second);
            EXPECT_TRUE(http.Transfer(false)) << "a file run is idle in OnDone";
        }
    };
    http.SetURL(Url("/bytes/2000/a"));
    http.SetOutputFileName(first);
    ASSERT_TRUE(http.Transfer(false));
    // Waiting for both conditions makes sure the second run has not only fired OnDone but has also
    // gone idle.
    ASSERT_TRUE(PumpUntil([&] { return done == 2 && !http.Busy(); }));
    EXPECT_EQ(rec.Joined(), "HeaderInfo, Done, HeaderInfo, Done");
    EXPECT_TRUE(SameBytes(ReadFileBytes(first), GeneratedBytes(0, 2000)));
    EXPECT_TRUE(SameBytes(ReadFileBytes(second), GeneratedBytes(0, 3000)));
    RemoveFile(first);
    RemoveFile(second);
}

} // namespace
} // namespace qm::test
