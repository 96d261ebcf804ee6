/*
 * Table-driven tests pin the pure helpers the HTTP upgrader uses to shape a request and read its
 * response, from URL text and header lines to progress figures and request flag masks. Each test
 * declares a local Row struct, fills a const array and loops over it, tagging every expectation
 * with the row's context or status so a failure names its case. The helpers are called with plain
 * values and no test shares state with another, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include "upgrader/http/http_options.h"
#include "upgrader/http/http_rules.h"

namespace qm {
namespace {

TEST(HTTPRules, DefaultScheme) {
    struct Row { const char* context; const char* url; const char* want; };
    const Row rows[] = {
        {"no scheme separator", "host/dir/file.txt", "http://host/dir/file.txt"},
        {"http kept", "http://h/x", "http://h/x"},
        {"https kept", "https://h/x", "https://h/x"},
        {"file kept", "file:///C:/x.txt", "file:///C:/x.txt"},
        {"a colon alone is no scheme", "host:8080/x", "http://host:8080/x"},
        {"empty", "", "http://"},
    };
    for (const Row& r : rows) EXPECT_EQ(WithDefaultScheme(r.url), r.want) << r.context;
}

TEST(HTTPRules, ExtraPartEncoding) {
    // extra is a std::string, not a const char*, so that rows built with an explicit length keep
    // their embedded NUL and control bytes; a C string would stop at the first zero byte.
    struct Row { const char* context; std::string extra; std::string want; };
    const Row rows[] = {
        {"space and percent", "?a=b c%", "?a=b%20c%25"},
        {"safe characters pass", "?a=1&b=/x?y", "?a=1&b=/x?y"},
        {"letters and digits pass", "?AZaz09", "?AZaz09"},
        {"each listed character", "# % * + < >", "%23%20%25%20%2A%20%2B%20%3C%20%3E"},
        {"control bytes", std::string("?\x01\x1f\t", 4), "?%01%1F%09"},
        {"bytes of 0x80 and above (UTF-8)", "?n=\xC3\xA9\xFF", "?n=%C3%A9%FF"},
        {"nul byte", std::string("?\0", 2), "?%00"},
        {"characters not listed pass", "?\"'{}|\\^~[]`;:@$,!()", "?\"'{}|\\^~[]`;:@$,!()"},
        {"empty", "", ""},
    };
    // Only the listed characters, bytes below 0x20, NUL and bytes from 0x80 up become %XX with
    // upper-case hex, byte by byte, so UTF-8 "é" becomes two escapes; every other character,
    // including quotes, braces and "?", passes unchanged.
    for (const Row& r : rows) EXPECT_EQ(EncodeURLExtra(r.extra), r.want) << r.context;
}

// Both "/" and "\" count as separators, and the text after the last one is the name, so a trailing
// separator gives an empty name.
TEST(HTTPRules, URLFileName) {
    struct Row { const char* context; const char* path; const char* want; };
    const Row rows[] = {
        {"last segment", "/downloads/1.1/setup.exe", "setup.exe"},
        {"backslashes too", "\\a\\b.txt", "b.txt"},
        {"ends with a slash", "/dir/", ""},
        {"no slash", "file.txt", "file.txt"},
    };
    for (const Row& r : rows) EXPECT_EQ(URLFileNameOf(r.path), r.want) << r.context;
}

// rs/re are the resume pair and s/e the setting pair; the resume pair is used as soon as either of
// its values is non-zero, otherwise the setting pair, and all zeros give no line. A zero end after
// a non-zero start leaves the range open ("100-"), while a zero start is still printed ("0-50").
// The last row checks that 0xFFFFFFFF prints unsigned.
TEST(HTTPRules, RangeLine) {
    struct Row { const char* context; uint32_t rs, re, s, e; const char* want; };
    const Row rows[] = {
        {"no range at all", 0, 0, 0, 0, ""},
        {"resume start only", 100, 0, 0, 0, "RANGE: bytes=100-\r\n"},
        {"resume start and end", 100, 199, 0, 0, "RANGE: bytes=100-199\r\n"},
        {"resume end only", 0, 50, 0, 0, "RANGE: bytes=0-50\r\n"},
        {"setting used without resume", 0, 0, 10, 20, "RANGE: bytes=10-20\r\n"},
        {"resume wins over the setting", 5, 0, 10, 20, "RANGE: bytes=5-\r\n"},
        {"setting end only", 0, 0, 0, 7, "RANGE: bytes=0-7\r\n"},
        {"largest values", 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0, "RANGE: bytes=4294967295-4294967295\r\n"},
    };
    for (const Row& r : rows) EXPECT_EQ(RangeLine(r.rs, r.re, r.s, r.e), r.want) << r.context;
}

// Each header gets its own CRLF, and the range line, which already ends in CRLF, is appended after
// them unchanged.
TEST(HTTPRules, RequestHeaderText) {
    EXPECT_EQ(RequestHeaderText({}, ""), "");
    EXPECT_EQ(RequestHeaderText({"X-A: 1", "X-B: 2"}, ""), "X-A: 1\r\nX-B: 2\r\n");
    EXPECT_EQ(RequestHeaderText({"X-A: 1"}, "RANGE: bytes=1-\r\n"), "X-A: 1\r\nRANGE: bytes=1-\r\n");
}

// The result is the text between the first `="` and the value's last character, so with two quoted
// pairs it runs on into the second; a value with no `="` is returned whole.
TEST(HTTPRules, Realm) {
    struct Row { const char* context; const char* value; const char* want; };
    const Row rows[] = {
        {"quoted realm at the end", "Basic realm=\"Files\"", "Files"},
        {"no equals-quote pair: whole value", "Basic realm=Files", "Basic realm=Files"},
        {"empty realm", "Basic realm=\"\"", ""},
        {"nothing after the quote", "Basic realm=\"", ""},
        {"first pair wins", "Digest realm=\"a\", nonce=\"b\"", "a\", nonce=\"b"},
        {"empty value", "", ""},
    };
    for (const Row& r : rows) EXPECT_EQ(RealmOf(r.value), r.want) << r.context;
}

// HeaderNumber gives 0 for any failure, including trailing text and values past 2147483647, so a
// caller cannot tell a failed parse from a real 0.
TEST(HTTPRules, HeaderNumbers) {
    struct Row { const char* context; const char* text; int want; };
    const Row rows[] = {
        {"status", "200", 200},        {"not a number", "OK", 0},   {"empty", "", 0},
        {"trailing text", "12abc", 0}, {"blanks trimmed", " 416 ", 416},
        {"too large", "99999999999", 0}, {"largest", "2147483647", 2147483647},
    };
    for (const Row& r : rows) EXPECT_EQ(HeaderNumber(r.text), r.want) << r.context;
}

// Unlike HeaderNumber, failure here is -1 so that "0" stays a valid length; signs and values one
// past INT64_MAX are rejected, and lengths beyond 32 bits parse exactly.
TEST(HTTPRules, ContentLengths) {
    struct Row { const char* context; const char* text; int64_t want; };
    const Row rows[] = {
        {"small", "5000", 5000},
        {"2 GiB, past 32-bit signed", "2147483648", int64_t(1) << 31},
        {"3 GiB", "3221225472", int64_t(3) << 30},
        {"past 32 bits", "5000000000", 5000000000},
        {"largest", "9223372036854775807", INT64_MAX},
        {"one more than the largest", "9223372036854775808", -1},
        {"zero is a length", "0", 0},
        {"blanks trimmed", " 12 ", 12},
        {"not a number is no length, never 0", "abc", -1},
        {"a sign", "-5", -1},
        {"trailing text", "12abc", -1},
        {"empty", "", -1},
    };
    for (const Row& r : rows) EXPECT_EQ(HeaderLength(r.text), r.want) << r.context;
}

// Only the form "bytes first-last/size" with "*" allowed as the size is accepted, with the unit in
// any case and blanks trimmed; last must not be below first and must be below a known size, so
// "5-10/10" fails. The result is first, or -1.
TEST(HTTPRules, ContentRangeStarts) {
    struct Row { const char* context; const char* value; int64_t want; };
    const Row rows[] = {
        {"a resumed part", "bytes 400-999/1000", 400},
        {"from the start", "bytes 0-999/1000", 0},
        {"the unit in capitals, blanks around", "  BYTES 7-9/10 ", 7},
        {"the size unknown", "bytes 5-9/*", 5},
        {"past 32 bits", "bytes 4294967296-4294967299/4294967300", INT64_C(4294967296)},
        {"an unsatisfied range", "bytes */1000", -1},
        {"last before first", "bytes 9-5/10", -1},
        {"last past the size", "bytes 5-10/10", -1},
        {"another unit", "items 0-9/10", -1},
        {"no size", "bytes 0-9", -1},
        {"no last", "bytes 5-/10", -1},
        {"a negative first", "bytes -5-9/10", -1},
        {"letters", "bytes a-b/c", -1},
        {"no unit", "0-9/10", -1},
        {"empty", "", -1},
    };
    for (const Row& r : rows) EXPECT_EQ(ContentRangeStart(r.value), r.want) << r.context;
}

// Any code not in the table, including 0, 12 and -1, maps to "Unknown status"; EXPECT_STREQ
// compares text because StatusText returns a C string.
TEST(HTTPRules, StatusTexts) {
    struct Row { int status; const char* text; };
    const Row rows[] = {
        {10, "Resolving name"},   {11, "Name resolved"},        {20, "Connecting to server"},
        {21, "Connected"},        {30, "Sending Request"},      {31, "Request sent"},
        {40, "Receiving response"}, {41, "Response received"},  {42, "CTL Response received"},
        {43, "Prefetch"},         {50, "Closing connection"},   {51, "Connection closed"},
        {60, "Handle created"},   {70, "Handle closing"},       {100, "Request complete"},
        {110, "Redirect"},        {120, "Intermediate response"}, {200, "State change"},
        {0, "Unknown status"},    {12, "Unknown status"},       {-1, "Unknown status"},
    };
    for (const Row& r : rows) EXPECT_STREQ(StatusText(r.status), r.text) << r.status;
}

// Elapsed seconds are the milliseconds truncated (2500 gives 2), and the rate is bytes/1024 over
// those seconds, dividing by one in the first second. Seconds left are the rounded total estimate
// minus elapsed: 10/4 x 1 s = 2.5 rounds to 2, leaving 1. The resume offset enters the percentage
// (33 % where 1000/9000 alone would give 11) but not the time estimate (9000/1000 x 1 s - 1 = 8).
// With no length the percentage is 0 and the time left is minus the elapsed time.
TEST(HTTPRules, Progress) {
    struct Row {
        const char* context;
        int64_t bytes, length;
        uint32_t resume, ms;
        int percent, elapsed, left;
        float rate;
    };
    const Row rows[] = {
        {"first second: rate is the kilobytes so far", 2048, 8192, 0, 999, 25, 0, 0, 2.0f},
        {"half way after 2 s", 4096, 8192, 0, 2500, 50, 2, 2, 2.0f},
        {"resume counts in the percentage", 1000, 9000, 3000, 1000, 33, 1, 8, 1000.0f / 1024.0f},
        {"no Content-Length: 0 % and minus the elapsed time", 5000, 0, 0, 3000, 0, 3, -3, 5000.0f / 1024.0f / 3.0f},
        {"halves round to even", 1, 8, 0, 0, 12, 0, 0, 1.0f / 1024.0f},
        {"left rounds half to even: 2.5 s total", 4, 10, 0, 1000, 40, 1, 1, 4.0f / 1024.0f},
        {"complete", 8192, 8192, 0, 4000, 100, 4, 0, 2.0f},
    };
    for (const Row& r : rows) {
        const ProgressFigures f = ComputeProgress(r.bytes, r.length, r.resume, r.ms);
        EXPECT_EQ(f.percentDone, r.percent) << r.context;
        EXPECT_EQ(f.elapsedSeconds, r.elapsed) << r.context;
        EXPECT_EQ(f.estimatedSecondsLeft, r.left) << r.context;
        EXPECT_FLOAT_EQ(f.transferRate, r.rate) << r.context;
    }
}

// With zero bytes read nothing is divided by zero: the rate and percentage are 0, and the
// estimated total is 0, so the time left is -5.
TEST(HTTPRules, ProgressWithNothingReadYetIsSafe) {
    const ProgressFigures f = ComputeProgress(0, 100, 0, 5000);
    EXPECT_EQ(f.percentDone, 0);
    EXPECT_EQ(f.estimatedSecondsLeft, -5);
    EXPECT_EQ(f.transferRate, 0.0f);
}

// Expected masks are written as ORs of the same hex constants so each row can be checked bit by
// bit; the https default differs from http only by dropping 0x10 and adding 0x00800000, and
// ioIgnoreUnknownCertificateAuthority adds no bit at all.
TEST(HTTPOptions, RequestFlags) {
    struct Row {
        const char* context;
        TauCacheOptions cache;
        TauInternetOptions options;
        bool https;
        uint32_t want;
    };
    const Row rows[] = {
        {"defaults over http", kDefaultCacheOptions, kDefaultInternetOptions, false, 0x400 | 0x800 | 0x10 | 0x00400000},
        {"defaults over https: secure, no temp file", kDefaultCacheOptions, kDefaultInternetOptions, true,
         0x400 | 0x800 | 0x00400000 | 0x00800000},
        {"nothing", {}, {}, false, 0},
        {"every cache option", {coAlwaysReload, coReloadIfNoExpireInformation, coReloadUpdatedObjects, coPragmaNoCache,
                                coNoCacheWrite, coCreateTempFilesIfCantCache, coUseCacheIfNetFail},
         {}, false, 0x80000000u | 0x400 | 0x800 | 0x100 | 0x04000000 | 0x10 | 0x00010000},
        {"every internet option (unknown CA adds no flag)", {},
         {ioIgnoreCertificateInvalid, ioIgnoreCertificateDateInvalid, ioIgnoreUnknownCertificateAuthority,
          ioIgnoreRedirectToHTTP, ioIgnoreRedirectToHTTPS, ioKeepConnection, ioNoAuthentication, ioNoAutoRedirect,
          ioNoCookies},
         false, 0x1000 | 0x2000 | 0x8000 | 0x4000 | 0x00400000 | 0x00040000 | 0x00200000 | 0x00080000},
        {"pragma no-cache over https", {coPragmaNoCache}, {}, true, 0x100 | 0x00800000},
    };
    for (const Row& r : rows) EXPECT_EQ(RequestFlags(r.cache, r.options, r.https), r.want) << r.context;
}

TEST(HTTPOptions, SetsAndChoices) {
    EXPECT_EQ(kDefaultCacheOptions.ToBits(), 38);
    EXPECT_EQ(kDefaultInternetOptions.ToBits(), 1 << 5);
    EXPECT_EQ(CacheOptionNames().size(), 7u);
    EXPECT_EQ(InternetOptionNames().size(), 9u);

    // rmAutoDetect picks POST when either form data or an upload is present, while an explicit
    // method is used as given whatever data there is.
    struct Row { const char* context; TauHTTPRequestMethod m; bool post, upload; const char* verb; };
    const Row rows[] = {
        {"auto without data", rmAutoDetect, false, false, "GET"},
        {"auto with form data", rmAutoDetect, true, false, "POST"},
        {"auto with upload", rmAutoDetect, false, true, "POST"},
        {"GET even with data", rmGET, true, true, "GET"},
        {"POST without data", rmPOST, false, false, "POST"},
    };
    for (const Row& r : rows) EXPECT_EQ(ChooseVerb(r.m, r.post, r.upload), r.verb) << r.context;

    // The three access types map to 0, 1 and 3, and ProxyName joins the host and port with a
    // colon.
    EXPECT_EQ(OpenAccessType(atPreconfig), 0u);
    EXPECT_EQ(OpenAccessType(atDirect), 1u);
    EXPECT_EQ(OpenAccessType(atUseProxy), 3u);
    EXPECT_EQ(ProxyName("proxy.example", 3128), "proxy.example:3128");
}

} // namespace
} // namespace qm
