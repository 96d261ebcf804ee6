#pragma once
// What the upgrader lets the network decide: which URLs it fetches or opens,
// where a redirect may lead, which host may see the stored login, and what a
// cache may answer for it. Pure, so that every rule is a table test.
#include <string>

#include "upgrader/http/http_options.h"

namespace qm {

// "http" or "https", without regard to case.
bool IsWebScheme(const std::string& scheme);
// The scheme the engine would use for url: the text before the first "://",
// "http" when there is none (as the engine fills it in).
std::string SchemeOf(const std::string& url);
// A URL the engine fetches over http or https, never a local file or any
// other protocol.
bool IsWebURL(const std::string& url);

// 301, 302, 303, 307 and 308: the answers that name the resource elsewhere.
bool IsRedirectStatus(int status);
// Whether a redirect from fromURL to toURL (absolute, as resolved against
// fromURL) is followed: only to an http or https URL that names its scheme,
// and from https back to http only when allowed (it would send the rest of
// the transfer in the clear).
bool RedirectAllowed(const std::string& fromURL, const std::string& toURL, bool allowHttpsToHttp);

// Whether the stored login may go with a request to host:port. An empty
// loginHost lets it go everywhere (the engine on its own); otherwise only the
// same host name (without regard to case) and port receive it.
bool LoginAllowed(const std::string& loginHost, int loginPort, const std::string& host, int port);

// The engine's cache options for the upgrader's transfers, from its
// CacheOptions setting: an info file adds the no-cache request; a release
// file is always fetched anew from the server and never written to the
// cache, not even as a temporary file (a cached copy could be an old or
// planted one, and a release file need not fill the user's cache).
TauCacheOptions TransferCacheOptions(TauCacheOptions configured, bool infoFile);

} // namespace qm
