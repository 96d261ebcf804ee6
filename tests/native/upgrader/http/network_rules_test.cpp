/*
 * Tests the decision functions behind HTTP transfers: which URLs count as web addresses, which
 * status codes are redirects and which redirect targets may be followed. It also covers the host
 * and port that login credentials may go to, and how cache options and request flags differ for
 * info files and release files. Each test runs a table of inputs and expected answers and prints
 * the row's context on failure.
 */
#include <gtest/gtest.h>

#include "upgrader/http/network_rules.h"

namespace qm {
namespace {

TEST(NetworkRules, WebURLs) {
    struct Row { const char* context; const char* url; bool web; };
    const Row rows[] = {
        {"http", "http://h/x.exe", true},
        {"https", "https://h/x.exe", true},
        {"upper case", "HTTPS://h/x.exe", true},
        {"no scheme is http", "h/x.exe", true},
        {"a colon alone is no scheme", "h:8080/x.exe", true},
        {"local file", "file:///C:/Windows/x.exe", false},
        {"upper-case local file", "FILE:///C:/x.exe", false},
        {"ftp", "ftp://h/x.exe", false},
        {"network share as file URL", "file://server/share/x.exe", false},
        {"other scheme", "gopher://h/x", false},
        {"blank before the scheme", " http://h/x", false},
        {"scheme with a suffix", "https+x://h/x", false},
        {"empty scheme", "://h/x", false},
        {"empty URL is http", "", true},
    };
    for (const Row& r : rows) EXPECT_EQ(IsWebURL(r.url), r.web) << r.context;
}

// SchemeOf takes the text before the first "://", so a later "://" in the path does not change it,
// and it reports http when there is none.
TEST(NetworkRules, SchemeOf) {
    EXPECT_EQ(SchemeOf("ftp://h/x"), "ftp");
    EXPECT_EQ(SchemeOf("h/x"), "http");
    EXPECT_EQ(SchemeOf("file:///C:/a://b"), "file");
}

// Only 301, 302, 303, 307 and 308 count as redirects. 300, 304 and 305 do not, and neither do
// success codes, error codes or negative codes.
TEST(NetworkRules, RedirectStatus) {
    struct Row { int status; bool redirect; };
    const Row rows[] = {{301, true}, {302, true}, {303, true}, {307, true}, {308, true}, {300, false},
                        {304, false}, {305, false}, {200, false}, {206, false}, {401, false}, {-1, false}};
    for (const Row& r : rows) EXPECT_EQ(IsRedirectStatus(r.status), r.redirect) << r.status;
}

// A redirect target must name http or https explicitly, so a target without a scheme, an empty
// one, or a scheme without "://" is refused even when the source had no scheme. Going from https
// back to http needs allowDowngrade. File, ftp and other schemes stay refused whatever that flag
// says.
TEST(NetworkRules, RedirectTargets) {
    struct Row { const char* context; const char* from; const char* to; bool allowDowngrade; bool followed; };
    const Row rows[] = {
        {"http to http", "http://a/x", "http://b/y", false, true},
        {"http to https", "http://a/x", "https://b/y", false, true},
        {"https to https", "https://a/x", "https://b/y", false, true},
        {"upper case", "HTTP://a/x", "HTTPS://b/y", false, true},
        {"from a URL without scheme", "a/x", "http://b/y", false, true},
        {"https back to http", "https://a/x", "http://b/y", false, false},
        {"https back to http, allowed", "https://a/x", "http://b/y", true, true},
        {"to a local file", "http://a/x", "file:///C:/Windows/x.exe", true, false},
        {"to ftp", "http://a/x", "ftp://b/y", true, false},
        {"https to a local file", "https://a/x", "file:///C:/x.exe", true, false},
        {"to a scheme without slashes", "http://a/x", "javascript:alert(1)", true, false},
        {"to a text without scheme", "http://a/x", "b/y", true, false},
        {"to nothing", "http://a/x", "", true, false},
    };
    for (const Row& r : rows) EXPECT_EQ(RedirectAllowed(r.from, r.to, r.allowDowngrade), r.followed) << r.context;
}

// An empty login host lets credentials go anywhere. Otherwise the whole target host must equal the
// login host, ignoring case, and the ports must match. Look-alike prefixes or suffixes, another
// port including 443, a numeric address and an empty host all get no credentials.
TEST(NetworkRules, LoginGoesOnlyToItsHost) {
    struct Row { const char* context; const char* loginHost; int loginPort; const char* host; int port; bool sent; };
    const Row rows[] = {
        {"no login host: everywhere", "", 0, "mirror.example", 80, true},
        {"the same host and port", "updates.example", 80, "updates.example", 80, true},
        {"host names ignore case", "Updates.Example", 80, "updates.EXAMPLE", 80, true},
        {"another host", "updates.example", 80, "mirror.example", 80, false},
        {"a host that only ends alike", "updates.example", 80, "evil-updates.example", 80, false},
        {"a host that only starts alike", "updates.example", 80, "updates.example.evil", 80, false},
        {"another port", "updates.example", 80, "updates.example", 8080, false},
        {"https on its own port", "updates.example", 80, "updates.example", 443, false},
        {"an address is a host of its own", "updates.example", 80, "127.0.0.1", 80, false},
        {"empty target host", "updates.example", 80, "", 80, false},
    };
    for (const Row& r : rows) EXPECT_EQ(LoginAllowed(r.loginHost, r.loginPort, r.host, r.port), r.sent) << r.context;
}

// Info files keep the configured options and add coPragmaNoCache. Release files add coAlwaysReload
// and coNoCacheWrite and lose coCreateTempFilesIfCantCache. Other options, such as
// coUseCacheIfNetFail, stay as configured.
TEST(NetworkRules, TransferCacheOptions) {
    struct Row { const char* context; TauCacheOptions configured; bool infoFile; TauCacheOptions want; };
    const Row rows[] = {
        {"info file: no-cache request added", kDefaultCacheOptions, true,
         TauCacheOptions{coReloadIfNoExpireInformation, coReloadUpdatedObjects, coCreateTempFilesIfCantCache,
                         coPragmaNoCache}},
        {"release file: reload, no cache write, no cache temporary file", kDefaultCacheOptions, false,
         TauCacheOptions{coAlwaysReload, coReloadIfNoExpireInformation, coReloadUpdatedObjects, coNoCacheWrite}},
        {"release file from nothing set", TauCacheOptions{}, false, TauCacheOptions{coAlwaysReload, coNoCacheWrite}},
        {"info file from nothing set", TauCacheOptions{}, true, TauCacheOptions{coPragmaNoCache}},
        {"release file: a cache fallback stays as set", TauCacheOptions{coUseCacheIfNetFail}, false,
         TauCacheOptions{coAlwaysReload, coNoCacheWrite, coUseCacheIfNetFail}},
    };
    for (const Row& r : rows) EXPECT_TRUE(TransferCacheOptions(r.configured, r.infoFile) == r.want) << r.context;
}

TEST(NetworkRules, ReleaseFilesBypassTheCacheInTheRequestFlags) {
    // The default options for a release file are turned into request flags, which checks the bits
    // that reach the request and not just the option set.
    const uint32_t flags = RequestFlags(TransferCacheOptions(kDefaultCacheOptions, false), kDefaultInternetOptions, false);
    EXPECT_EQ(flags & 0x80000000u, 0x80000000u);  // INTERNET_FLAG_RELOAD
    EXPECT_EQ(flags & 0x04000000u, 0x04000000u);  // INTERNET_FLAG_NO_CACHE_WRITE
    EXPECT_EQ(flags & 0x00000010u, 0u);           // INTERNET_FLAG_NEED_FILE
}

} // namespace
} // namespace qm
