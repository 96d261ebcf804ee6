#pragma once
// An unpacked skin folder: the entries as files plus `entries.txt`, the list
// that gives their archive order. Everything else an archive holds (header
// words, the skipped block, the name table as written, bytes after the last
// entry) goes to `archive-layout.txt` when it differs from what packing the
// list would write, so that unpacking and packing again gives the same bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "skin/skin_archive.h"

namespace qm {

extern const char kSkinEntryListName[];    // "entries.txt"
extern const char kSkinLayoutName[];       // "archive-layout.txt"
extern const char kSkinOriginalBitsName[]; // "original.lzh"

// The parts of an archive that are neither entry names nor entry contents.
struct SkinArchiveLayout {
    SkinArchiveHeader header;
    std::vector<uint8_t> skipped;    // the format-dependent block after the header
    std::string nameTable;           // exactly as stored, case and line ends kept
    std::vector<uint8_t> trailing;   // bytes after the last entry
};

// The layout that WriteSkinArchive gives for these names.
SkinArchiveLayout StandardLayout(const std::vector<std::string>& names);
// The layout of a parsed archive (`parsed` from ParseSkinArchive over `archive`).
SkinArchiveLayout LayoutOf(std::span<const uint8_t> archive, const SkinArchive& parsed);
bool operator==(const SkinArchiveLayout& a, const SkinArchiveLayout& b);

// Builds the archive from a layout and the entries' contents in order. Throws
// std::invalid_argument when the layout does not fit (a skipped block of the
// wrong size for its format, a name table with another number of lines).
std::vector<uint8_t> WriteSkinArchive(const SkinArchiveLayout& layout,
                                      const std::vector<std::vector<uint8_t>>& contents);

// archive-layout.txt: "key value" lines; binary values in hexadecimal.
std::string LayoutText(const SkinArchiveLayout& layout);
// Empty optional and `error` set when the text does not parse.
std::optional<SkinArchiveLayout> ParseLayoutText(std::string_view text, std::string& error);

// The entry list: one file name per line; blank lines and lines starting
// with '#' are skipped, trailing blanks and CR are dropped.
std::vector<std::string> ParseEntryList(std::string_view text);

// File names for the entries of an archive: the name as stored where that
// is a safe, unique file name, otherwise "entry-<n>.bin". Entry names come
// from the skin file, so none of them may leave the folder.
std::vector<std::string> EntryFileNames(std::string_view nameTable);

// What a pick in an "open skin" file dialog names: a stored skin file as it
// is; for a folder's definition text (any "*.ini", any case) the folder it
// lies in, without a closing separator, as a file dialog picks no folders.
std::string SkinPathOfPick(std::string_view picked);

} // namespace qm
