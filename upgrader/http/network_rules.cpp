#include "upgrader/http/network_rules.h"

#include "base/strings.h"

namespace qm {

bool IsWebScheme(const std::string& scheme) {
    const std::string s = LowerCase(scheme);
    return s == "http" || s == "https";
}

std::string SchemeOf(const std::string& url) {
    const size_t at = url.find("://");
    return at == std::string::npos ? std::string("http") : url.substr(0, at);
}

bool IsWebURL(const std::string& url) { return IsWebScheme(SchemeOf(url)); }

bool IsRedirectStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool RedirectAllowed(const std::string& fromURL, const std::string& toURL, bool allowHttpsToHttp) {
    // Without "://" the engine would put "http://" in front of whatever
    // scheme the text names.
    if (toURL.find("://") == std::string::npos || !IsWebURL(toURL)) return false;
    const bool downgrade = LowerCase(SchemeOf(fromURL)) == "https" && LowerCase(SchemeOf(toURL)) == "http";
    return !downgrade || allowHttpsToHttp;
}

bool LoginAllowed(const std::string& loginHost, int loginPort, const std::string& host, int port) {
    if (loginHost.empty()) return true;
    return LowerCase(loginHost) == LowerCase(host) && loginPort == port;
}

TauCacheOptions TransferCacheOptions(TauCacheOptions configured, bool infoFile) {
    if (infoFile) {
        configured.Include(coPragmaNoCache);
    } else {
        configured.Include(coAlwaysReload);
        configured.Include(coNoCacheWrite);
        // A body that cannot be cached would otherwise be written to a
        // temporary file of the cache all the same.
        configured.Exclude(coCreateTempFilesIfCantCache);
    }
    return configured;
}

} // namespace qm
