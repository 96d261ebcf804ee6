#pragma once
// The "LInfo" record: the server user name and password as the form stores
// them, scrambled so that they do not stand in the description as plain text.
// It is a scrambling, not encryption: anyone with the program can undo it.
//
//   offset 0      N = length(user) + length(password) + 1, as it is
//   offset 1      L = length(user), scrambled
//   offset 2      the L bytes of the user name, scrambled
//   offset 2+L    the N-1-L bytes of the password, scrambled
// where scrambling is XOR with the key K = N XOR C.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/persistent.h"

namespace qm {

// The fixed key byte C. No stored form predates it, so any value would do.
constexpr uint8_t kLoginInfoKey = 0xA7;

// The reader's work area holds the count byte and N bytes in 128 bytes, so a
// record never carries N above 127: user name and password together hold at
// most 126 bytes.
constexpr size_t kLoginInfoMaxPair = 126;

// The record for a user name and password. A pair longer than
// kLoginInfoMaxPair is cut to fit: the user name keeps up to 126 bytes and the
// password gets what is left, each cut at a UTF-8 character boundary. Both
// empty gives an empty record (the property is then not stored).
Bytes EncodeLoginInfo(const std::string& user, const std::string& password);

// Undoes EncodeLoginInfo. False (and both outputs untouched) for a record that
// is empty, whose N is 0 or above 127, whose length is not N + 1, or whose
// user name length does not fit inside N.
bool DecodeLoginInfo(const Bytes& record, std::string& user, std::string& password);

} // namespace qm
