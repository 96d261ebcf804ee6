#pragma once
// TSkinReader: turns a stored skin stream into its archive and hands out the
// entries by name. It lives for one skin load. It shows nothing itself: a
// refused skin is reported through Error()/ErrorText() and the caller decides
// how to tell the user.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "skin/lzh.h"
#include "skin/skin_archive.h"

namespace qm {

class TSkinReader {
public:
    // Unpacks the stored stream (4-byte size, then LZH bits) and reads the
    // archive. False when the skin is refused; the entries are then empty.
    bool LoadSkin(std::span<const uint8_t> packed, int64_t maxUnpacked = lzh::kMaxUnpackedSize);
    // The same for an archive that is already unpacked.
    bool LoadArchive(std::span<const uint8_t> archive);

    SkinArchiveError Error() const { return error_; }
    // The text for the user when a skin is refused: an unknown format and a
    // damaged archive read the same to the user, who can only replace the skin.
    std::string ErrorText() const;
    // What exactly was wrong, for logs.
    const std::string& ErrorDetail() const { return detail_; }

    // `out` receives the first entry named exactly `name` (compared in lower
    // case); it stays empty when there is none.
    void ExtractEntry(std::string_view name, std::vector<uint8_t>& out) const;
    // Like ExtractEntry for the first entry whose lower-case name contains
    // `fragment`; gives that entry's name, or "" when none matched.
    std::string ExtractEntryContaining(std::string_view fragment, std::vector<uint8_t>& out) const;

    const SkinArchiveHeader& Header() const { return archive_.header; }
    const std::vector<std::string>& Names() const { return archive_.names; }
    size_t Count() const { return archive_.names.size(); }
    uint32_t EntrySize(size_t index) const { return archive_.sizes.at(index); }
    size_t UnpackedSize() const { return unpackedSize_; }

private:
    bool Refuse(SkinArchiveError error, std::string detail);
    void CopyEntry(size_t index, std::vector<uint8_t>& out) const;

    SkinArchive archive_;
    std::vector<uint8_t> content_;       // the entries' bytes, from the data start on
    std::vector<size_t> offsets_;        // running offsets into content_
    SkinArchiveError error_ = SkinArchiveError::None;
    std::string detail_;
    size_t unpackedSize_ = 0;
};

} // namespace qm
