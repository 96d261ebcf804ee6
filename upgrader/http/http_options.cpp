/*
 * Supplies the display-name tables of the HTTP option enumerations and the pure mappings from
 * option sets and settings to the WinInet values the transfer code passes on. RequestFlags ORs
 * together the flags of the included options from two fixed tables. ChooseVerb and OpenAccessType
 * pick a value by switch, and ProxyName formats the proxy string.
 */
#include "upgrader/http/http_options.h"

namespace qm {

const StringVector& CacheOptionNames() {
    // Built once on first call; each name sits at the index equal to its enumerator's value, so
    // the order must follow TauCacheOption.
    static const StringVector names{"coAlwaysReload",      "coReloadIfNoExpireInformation",
                                    "coReloadUpdatedObjects", "coPragmaNoCache",
                                    "coNoCacheWrite",      "coCreateTempFilesIfCantCache",
                                    "coUseCacheIfNetFail"};
    return names;
}

const StringVector& InternetOptionNames() {
    // Nine names in TauInternetOption order; position n names value n, which is also bit n of the
    // set.
    static const StringVector names{"ioIgnoreCertificateInvalid",
                                    "ioIgnoreCertificateDateInvalid",
                                    "ioIgnoreUnknownCertificateAuthority",
                                    "ioIgnoreRedirectToHTTP",
                                    "ioIgnoreRedirectToHTTPS",
                                    "ioKeepConnection",
                                    "ioNoAuthentication",
                                    "ioNoAutoRedirect",
                                    "ioNoCookies"};
    return names;
}

const StringVector& RequestMethodNames() {
    static const StringVector names{"rmAutoDetect", "rmGET", "rmPOST"};
    return names;
}

uint32_t RequestFlags(TauCacheOptions cache, TauInternetOptions options, bool https) {
    struct CacheFlag { TauCacheOption option; uint32_t flag; };
    // Each entry pairs an option with its WinInet flag; the order of entries does not matter, and
    // an option absent from the set adds nothing.
    static const CacheFlag cacheFlags[] = {
        {coAlwaysReload, 0x80000000},                 // INTERNET_FLAG_RELOAD
        {coReloadIfNoExpireInformation, 0x00000400},  // INTERNET_FLAG_HYPERLINK
        {coReloadUpdatedObjects, 0x00000800},         // INTERNET_FLAG_RESYNCHRONIZE
        {coPragmaNoCache, 0x00000100},                // INTERNET_FLAG_PRAGMA_NOCACHE
        {coNoCacheWrite, 0x04000000},                 // INTERNET_FLAG_NO_CACHE_WRITE
        {coCreateTempFilesIfCantCache, 0x00000010},   // INTERNET_FLAG_NEED_FILE
        {coUseCacheIfNetFail, 0x00010000},            // INTERNET_FLAG_CACHE_IF_NET_FAIL
    };
    struct OptionFlag { TauInternetOption option; uint32_t flag; };
    static const OptionFlag optionFlags[] = {
        {ioIgnoreCertificateInvalid, 0x00001000},      // INTERNET_FLAG_IGNORE_CERT_CN_INVALID
        {ioIgnoreCertificateDateInvalid, 0x00002000},  // INTERNET_FLAG_IGNORE_CERT_DATE_INVALID
        // ioIgnoreUnknownCertificateAuthority is a security option set on the
        // open request, not a flag.
        {ioIgnoreRedirectToHTTP, 0x00008000},   // INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTP
        {ioIgnoreRedirectToHTTPS, 0x00004000},  // INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS
        {ioKeepConnection, 0x00400000},         // INTERNET_FLAG_KEEP_CONNECTION
        {ioNoAuthentication, 0x00040000},       // INTERNET_FLAG_NO_AUTH
        {ioNoAutoRedirect, 0x00200000},         // INTERNET_FLAG_NO_AUTO_REDIRECT
        {ioNoCookies, 0x00080000},              // INTERNET_FLAG_NO_COOKIES
    };
    // Worked example: the default cache options with ioKeepConnection give 0x400 | 0x800 | 0x10 |
    // 0x400000 = 0x00400C10 over http; over https the 0x10 is skipped and kFlagSecure added,
    // giving 0x00C00C00.
    uint32_t flags = 0;
    for (const CacheFlag& f : cacheFlags) {
        if (!cache.Contains(f.option)) continue;
        // A secure page is never written to a temporary file for the cache.
        if (f.option == coCreateTempFilesIfCantCache && https) continue;
        flags |= f.flag;
    }
    for (const OptionFlag& f : optionFlags)
        if (options.Contains(f.option)) flags |= f.flag;
    if (https) flags |= inet::kFlagSecure;
    return flags;
}

uint32_t OpenAccessType(TauHTTPAccessType access) {
    // atPreconfig, and any value outside the enumeration, fall to the preconfigured type.
    switch (access) {
    case atDirect: return inet::kOpenTypeDirect;
    case atUseProxy: return inet::kOpenTypeProxy;
    default: return inet::kOpenTypePreconfig;
    }
}

// Neither part is checked: ("proxy", 8080) gives "proxy:8080", and an empty server gives ":8080".
std::string ProxyName(const std::string& server, int port) { return server + ":" + std::to_string(port); }

std::string ChooseVerb(TauHTTPRequestMethod method, bool hasPostData, bool upload) {
    // An explicit method wins even with post data or an upload; only rmAutoDetect, or any unlisted
    // value, looks at them.
    switch (method) {
    case rmGET: return "GET";
    case rmPOST: return "POST";
    default: return hasPostData || upload ? "POST" : "GET";
    }
}

} // namespace qm
