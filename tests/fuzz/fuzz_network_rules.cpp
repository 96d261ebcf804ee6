// The network rules over text an info file or a server's redirect may carry:
// the quoted argument never lets a blank, quote or control byte through, and
// a redirect is only ever allowed to a URL that names http(s).
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/shell.h"
#include "upgrader/http/network_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string quoted = qm::QuotedURLArgument(text);
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') __builtin_trap();
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
        const auto c = static_cast<unsigned char>(quoted[i]);
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '\\') __builtin_trap();
    }
    const size_t half = size / 2;
    const std::string from = text.substr(0, half), to = text.substr(half);
    if (qm::RedirectAllowed(from, to, true) && (!qm::IsWebURL(to) || to.find("://") == std::string::npos))
        __builtin_trap();
    if (qm::IsWebURL(text) && !qm::IsWebScheme(qm::SchemeOf(text))) __builtin_trap();
    qm::LoginAllowed(from, static_cast<int>(size), to, static_cast<int>(half));
    return 0;
}
