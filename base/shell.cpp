/*
 * Text-only helpers for the shell code: picking a verb, adding a scheme and quoting a URL.
 */
#include "base/shell.h"

#include "base/strings.h"

namespace qm {

int ChooseOpenVerb(const std::vector<std::string>& verbs) {
    for (size_t i = 0; i < verbs.size(); ++i)
        if (LowerCase(verbs[i]).find("open") != std::string::npos) return static_cast<int>(i);
    return -1;
}

std::string WithScheme(const std::string& url) {
    return url.find("://") == std::string::npos ? "http://" + url : url;
}

std::string QuotedURLArgument(const std::string& url) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (char ch : url) {
        const auto b = static_cast<unsigned char>(ch);
        // Example: "a b" becomes "a%20b" in quotes. Bytes above 0x7F pass unchanged.
        if (b <= 0x20 || b == 0x7F || b == '"' || b == '\\') {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0x0F];
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

} // namespace qm
