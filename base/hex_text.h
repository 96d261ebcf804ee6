#pragma once
// Bytes written as hexadecimal digits: how keys, signatures and hashes travel
// in the text files of a release and in the helper's queue.
#include <cstddef>
#include <cstdint>
#include <string>

namespace qm {

// The blanks allowed around hex text: space, tab and line breaks.
bool IsHexBlank(char c);
// Exactly size bytes written as 2 × size hex digits (either case), with
// blanks and line breaks allowed only before and after.
bool ParseHexBytes(const std::string& text, uint8_t* out, size_t size);
// The bytes as lower-case hex digits.
std::string HexText(const uint8_t* bytes, size_t size);

} // namespace qm
