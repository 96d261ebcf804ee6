/*
 * Packs a user name and password into a count-prefixed record and XORs every byte after the count
 * with a key derived from that count. Decoding reverses this after checking the count and the user
 * length.
 */
#include "upgrader/http/login_info.h"

#include <array>

namespace qm {
namespace {

constexpr size_t kReadArea = 128;   // count byte + N bytes, N <= 127
constexpr size_t kWriteArea = 256;  // N is one byte: never more than 1 + 255

// The longest prefix of text within limit bytes that does not end inside a
// UTF-8 sequence.
std::string CutUtf8(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    size_t end = limit;
    while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

} // namespace

Bytes EncodeLoginInfo(const std::string& user, const std::string& password) {
    if (user.empty() && password.empty()) return {};
    const std::string u = CutUtf8(user, kLoginInfoMaxPair);
    // The password gets only what the user name left, so u plus p is at most 126 and n is at most
    // 127.
    const std::string p = CutUtf8(password, kLoginInfoMaxPair - u.size());
    const size_t n = u.size() + p.size() + 1;
    static_assert(kLoginInfoMaxPair + 2 <= kReadArea && kReadArea <= kWriteArea);

    std::array<uint8_t, kWriteArea> area{};
    area[0] = static_cast<uint8_t>(n);
    area[1] = static_cast<uint8_t>(u.size());
    size_t at = 2;
    for (char c : u) area[at++] = static_cast<uint8_t>(c);
    for (char c : p) area[at++] = static_cast<uint8_t>(c);
    // For example, "ab" and "xyz" give n = 6 and a 7-byte record whose bytes 1 to 6 are XORed with
    // 6 ^ kLoginInfoKey. Byte 0 stays plain so the reader can rebuild the key.
    const uint8_t key = static_cast<uint8_t>(n) ^ kLoginInfoKey;
    for (size_t i = n; i >= 1; --i) area[i] ^= key;
    return Bytes(area.begin(), area.begin() + static_cast<std::ptrdiff_t>(n + 1));
}

bool DecodeLoginInfo(const Bytes& record, std::string& user, std::string& password) {
    if (record.empty()) return false;
    const size_t n = record[0];
    if (n == 0 || n + 1 > kReadArea || record.size() != n + 1) return false;

    std::array<uint8_t, kReadArea> area{};
    for (size_t i = 0; i <= n; ++i) area[i] = record[i];
    const uint8_t key = static_cast<uint8_t>(n) ^ kLoginInfoKey;
    for (size_t i = 1; i <= n; ++i) area[i] ^= key;
    const size_t l = area[1];
    // n is at least 1 here, so n - 1 cannot wrap.
    if (l > n - 1) return false;
    const char* text = reinterpret_cast<const char*>(area.data());
    user.assign(text + 2, l);
    password.assign(text + 2 + l, n - 1 - l);
    return true;
}

} // namespace qm
