// The stored login record and the engine's rules over text that comes from
// a stored form or a server: decoding never reads past its input, and what
// decodes encodes back to the same record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "upgrader/http/http_rules.h"
#include "upgrader/http/login_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const qm::Bytes record(data, data + size);
    std::string user, password;
    if (qm::DecodeLoginInfo(record, user, password)) {
        if (user.size() + password.size() > qm::kLoginInfoMaxPair) __builtin_trap();
        // Every valid record is what the writer makes of its pair.
        if (qm::EncodeLoginInfo(user, password) != record && !(user.empty() && password.empty())) __builtin_trap();
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    const qm::Bytes again = qm::EncodeLoginInfo(text, text);
    if (again.size() > 128) __builtin_trap();
    qm::RealmOf(text);
    qm::HeaderNumber(text);
    // A resumed body's start, as a server's Content-Range names it.
    if (qm::ContentRangeStart(text) < -1) __builtin_trap();
    const std::string encoded = qm::EncodeURLExtra(text);
    for (char c : encoded)
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) >= 0x80) __builtin_trap();
    qm::URLFileNameOf(text);
    qm::WithDefaultScheme(text);
    return 0;
}
