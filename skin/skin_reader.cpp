/*
 * Loads a packed skin or a bare archive into TSkinReader and serves its entries by name. LoadSkin
 * unpacks the LZH stream, turns every stream failure into a Damaged refusal and passes the data to
 * LoadArchive. LoadArchive parses the table, copies the data area and works out each entry's start
 * offset. Refuse clears all loaded state, so after a failed load no entry of an earlier skin can
 * be extracted.
 */
#include "skin/skin_reader.h"

#include "base/strings.h"

namespace qm {

namespace {
// A sound stream ends inside its last byte; the decoder's look-ahead may then
// ask for at most two bytes that are not there. More than that means the
// stream was cut short and the tail of the archive is made up.
constexpr uint64_t kLookAheadBytes = 2;
} // namespace

bool TSkinReader::Refuse(SkinArchiveError error, std::string detail) {
    archive_ = SkinArchive{};
    content_.clear();
    offsets_.clear();
    error_ = error;
    detail_ = std::move(detail);
    return false;
}

// maxUnpacked bounds the unpacked size. Both the decoder's exception and each non-Ok status become
// Damaged, each with its own detail.
bool TSkinReader::LoadSkin(std::span<const uint8_t> packed, int64_t maxUnpacked) {
    LzhStreamResult unpacked;
    try {
        unpacked = UnpackLzhStream(packed, maxUnpacked);
    } catch (const ElzhException& e) {
        return Refuse(SkinArchiveError::Damaged, e.what());
    }
    switch (unpacked.status) {
    case LzhStreamStatus::Ok: break;
    case LzhStreamStatus::Empty: return Refuse(SkinArchiveError::Damaged, "stream declares no data");
    case LzhStreamStatus::MissingHeader: return Refuse(SkinArchiveError::Damaged, "stream shorter than its size field");
    case LzhStreamStatus::TooLarge: return Refuse(SkinArchiveError::Damaged, "stream declares an implausible size");
    }
    // A stream whose decoding wanted 2 bytes beyond its end is accepted; one that wanted 3 is
    // refused.
    if (unpacked.stats.bytesMissing > kLookAheadBytes) {
        return Refuse(SkinArchiveError::Damaged, "stream ends before its declared size");
    }
    return LoadArchive(unpacked.data);
}

bool TSkinReader::LoadArchive(std::span<const uint8_t> archive) {
    std::string detail;
    SkinArchive parsed;
    const SkinArchiveError error = ParseSkinArchive(archive, parsed, &detail);
    if (error != SkinArchiveError::None) return Refuse(error, std::move(detail));

    archive_ = std::move(parsed);
    // Only the bytes from dataStart on are kept, and the entry offsets count from the start of
    // this copy.
    content_.assign(archive.begin() + static_cast<std::ptrdiff_t>(archive_.dataStart), archive.end());
    offsets_.clear();
    size_t offset = 0;
    // Offsets are a running sum: sizes 5, 3 and 8 give offsets 0, 5 and 8.
    for (uint32_t size : archive_.sizes) {
        offsets_.push_back(offset);
        offset += size;
    }
    unpackedSize_ = archive.size();
    error_ = SkinArchiveError::None;
    detail_.clear();
    return true;
}

std::string TSkinReader::ErrorText() const {
    // Every refusal gives the same kOlderSkinMessage; the specific reason stays in detail_.
    return error_ == SkinArchiveError::None ? std::string() : std::string(kOlderSkinMessage);
}

void TSkinReader::CopyEntry(size_t index, std::vector<uint8_t>& out) const {
    // `index` must lie within the loaded table, since it is used unchecked.
    const auto begin = content_.begin() + static_cast<std::ptrdiff_t>(offsets_[index]);
    out.assign(begin, begin + archive_.sizes[index]);
}

void TSkinReader::ExtractEntry(std::string_view name, std::vector<uint8_t>& out) const {
    out.clear();
    // The request is lower-cased before it is compared with the stored names. The first match
    // wins, and a missing name leaves `out` empty.
    const std::string wanted = LowerCase(name);
    for (size_t i = 0; i < archive_.names.size(); i++) {
        if (archive_.names[i] == wanted) {
            CopyEntry(i, out);
            return;
        }
    }
}

// The fragment is matched as given, without lower-casing, and the first entry in archive order
// that contains it wins. The result is that entry's stored name, or empty with `out` cleared when
// no entry contains it.
std::string TSkinReader::ExtractEntryContaining(std::string_view fragment, std::vector<uint8_t>& out) const {
    out.clear();
    for (size_t i = 0; i < archive_.names.size(); i++) {
        if (archive_.names[i].find(fragment) != std::string::npos) {
            CopyEntry(i, out);
            return archive_.names[i];
        }
    }
    return {};
}

} // namespace qm
