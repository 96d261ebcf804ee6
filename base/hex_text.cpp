/*
 * Converts between bytes and hexadecimal text, two digits per byte with the high four bits first.
 */
#include "base/hex_text.h"

namespace qm {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

bool IsHexBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool ParseHexBytes(const std::string& text, uint8_t* out, size_t size) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsHexBlank(text[begin])) ++begin;
    while (end > begin && IsHexBlank(text[end - 1])) --end;
    // Blanks are trimmed first, so "  0aFF\n" with size 2 passes and gives 0x0a, 0xff; bytes
    // before a bad digit are already written when false is returned.
    if (end - begin != 2 * size) return false;
    for (size_t i = 0; i < size; ++i) {
        const int high = HexDigit(text[begin + 2 * i]);
        const int low = HexDigit(text[begin + 2 * i + 1]);
        if (high < 0 || low < 0) return false;
        out[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return true;
}

std::string HexText(const uint8_t* bytes, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * size);
    for (size_t i = 0; i < size; ++i) {
        // 0xAB becomes "a" from the high four bits, then "b".
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

} // namespace qm
