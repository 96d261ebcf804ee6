/*
 * Cracks a URL with WinInet into fixed local buffers and copies each part out as narrow text.
 */
#include "upgrader/http/url_split_win.h"

#include <windows.h>
#include <wininet.h>

#include "base/late_wininet_win.h"
#include "base/text_win.h"
#include "upgrader/http/http_rules.h"

namespace qm {

URLParts SplitURL(const std::string& url) {
    const std::wstring wide = Widen(WithDefaultScheme(url));
    // Each buffer holds one character more than the limit the header names, which leaves room for
    // the terminating null.
    wchar_t scheme[33], host[257], user[129], password[129], path[2049], extra[2049];
    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof(parts);
    parts.lpszScheme = scheme;
    parts.dwSchemeLength = 33;
    parts.lpszHostName = host;
    parts.dwHostNameLength = 257;
    parts.lpszUserName = user;
    parts.dwUserNameLength = 129;
    parts.lpszPassword = password;
    parts.dwPasswordLength = 129;
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = 2049;
    parts.lpszExtraInfo = extra;
    parts.dwExtraInfoLength = 2049;
    URLParts out;
    // On failure, including a part too long for its buffer, every field keeps its default: empty
    // text and port 0.
    if (!late::InternetCrackUrlW(wide.c_str(), static_cast<DWORD>(wide.size()), ICU_ESCAPE, &parts)) return out;
    // On success each length field counts the characters written without the null, so Narrow
    // copies exactly that part.
    out.scheme = Narrow(scheme, static_cast<int>(parts.dwSchemeLength));
    out.host = Narrow(host, static_cast<int>(parts.dwHostNameLength));
    out.port = parts.nPort;
    out.user = Narrow(user, static_cast<int>(parts.dwUserNameLength));
    out.password = Narrow(password, static_cast<int>(parts.dwPasswordLength));
    out.path = Narrow(path, static_cast<int>(parts.dwUrlPathLength));
    out.extra = Narrow(extra, static_cast<int>(parts.dwExtraInfoLength));
    return out;
}

} // namespace qm
