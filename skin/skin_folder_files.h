#pragma once
// Reading and writing unpacked skin folders (see skin_folder.h) on disk.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "skin/skin_check.h"

namespace qm {

bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& out);
bool WriteWholeFile(const std::filesystem::path& path, std::span<const uint8_t> data);

// The archive that the folder describes: the entries of `entryList` (by
// default the folder's entries.txt) in order, laid out as the folder's
// archive-layout.txt says or plainly when there is none.
bool ReadSkinFolder(const std::filesystem::path& folder, const std::filesystem::path& entryList,
                    std::vector<uint8_t>& archive, std::string& error);
bool ReadSkinFolder(const std::filesystem::path& folder, std::vector<uint8_t>& archive, std::string& error);

// The stored stream for an archive read from `folder`: the folder's kept
// original bits when they unpack to exactly this archive (a skin packed by
// another encoder, unchanged since unpacking), otherwise our own packing.
std::vector<uint8_t> PackSkinFolderArchive(const std::filesystem::path& folder,
                                           std::span<const uint8_t> archive);

// Writes the entries of a stored skin into `folder` with entries.txt, and
// with archive-layout.txt and original.lzh when packing the folder again
// needs them to give the same bytes. False with `error` when the stream is
// no skin our reader accepts or a file cannot be written.
bool UnpackSkinToFolder(std::span<const uint8_t> packed, const std::filesystem::path& folder,
                        size_t& entries, std::string& error);

// What the folder's files look like now (names, sizes, write times): two
// equal signatures mean nothing in the folder changed in between, as far as
// the file system tells. Empty when the folder cannot be read.
std::string SkinFolderSignature(const std::filesystem::path& folder);

// The entries of a stored skin or of an unpacked folder, as the reader
// hands them out (lower-case names, archive order).
bool ReadSkinEntries(const std::filesystem::path& skinOrFolder, std::vector<SkinEntryBytes>& entries,
                     std::string& error);

} // namespace qm
