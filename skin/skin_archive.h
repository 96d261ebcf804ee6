#pragma once
// The unpacked skin archive: a 16-byte header, a format-dependent block that
// is skipped, the entry names as text lines, one 32-bit size per entry, then
// the entries' bytes back to back. Every field is checked against the bytes
// actually present; an archive that does not add up is refused whole.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Shown by the caller (a message box in the program) when a skin is refused.
extern const char kOlderSkinMessage[];

constexpr int32_t kSkinFormatWritten = 40000;
constexpr int kMaxSkinEntries = 1001;
constexpr size_t kSkinHeaderSize = 16;

struct SkinArchiveHeader {
    int32_t format = 0;
    int32_t nameTableLength = 0;
    int32_t reserved1 = 0;
    int32_t reserved2 = 0;
};

enum class SkinArchiveError {
    None,
    UnknownFormat,  // a format number we do not know: an older skin
    Damaged,        // sizes or offsets that do not fit the data
};

struct SkinArchive {
    SkinArchiveHeader header;
    std::vector<std::string> names;  // lower case, in archive order
    std::vector<uint32_t> sizes;
    size_t dataStart = 0;            // offset of the first entry's bytes
};

// Bytes skipped after the header for a format number, or -1 if unknown.
int SkinFormatSkip(int32_t format);

// Name-table lines: CR LF, a lone LF or a lone CR ends a line; a final line
// end does not make an empty entry (an empty line in the middle does).
std::vector<std::string> SplitNameTable(std::string_view text);

// Parses and checks `bytes`. On failure `detail` (when given) says what was
// wrong, for logs; it is not meant for the user.
SkinArchiveError ParseSkinArchive(std::span<const uint8_t> bytes, SkinArchive& out,
                                  std::string* detail = nullptr);

// Builds an archive of format 40000 (for the tools). Names are stored as given.
struct SkinArchiveEntry {
    std::string name;
    std::vector<uint8_t> data;
};
std::vector<uint8_t> WriteSkinArchive(const std::vector<SkinArchiveEntry>& entries);

} // namespace qm
