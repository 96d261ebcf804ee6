/*
 * Adapts the byte-based skin parsers to framework streams: input streams are read into a vector
 * and vector results are written back into memory streams. Some functions rewind the input first,
 * while the INI load reads from the current position.
 */
#include "skin/skin_streams.h"

#include <vector>

namespace qm {

namespace {
Bytes ReadRest(TStream& s) {
    // A position past the end gives a negative remainder, which is clamped to an empty buffer.
    const int64_t left = s.Size() - s.Position();
    Bytes out(static_cast<size_t>(left > 0 ? left : 0));
    // The buffer is cut to what Read returned, so a short read yields fewer bytes, not trailing
    // zeros.
    if (!out.empty()) out.resize(static_cast<size_t>(s.Read(out.data(), static_cast<int64_t>(out.size()))));
    return out;
}

void Replace(TMemoryStream& out, const std::vector<uint8_t>& bytes) {
    // Clearing happens even for an empty result, so a missing entry leaves `out` empty at position
    // 0.
    out.Clear();
    if (!bytes.empty()) out.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    out.SetPosition(0);
}
} // namespace

LzhStreamStatus UnpackLzhStream(TStream& input, TStream& output, int64_t maxSize) {
    input.SetPosition(0);
    output.SetPosition(0);
    // Only a memory stream can be cleared; any other output is written over from 0 and keeps
    // whatever lay beyond the new data.
    if (auto* memory = dynamic_cast<TMemoryStream*>(&output)) memory->Clear();
    const LzhStreamResult r = UnpackLzhStream(ReadRest(input), maxSize);
    if (!r.data.empty()) output.WriteBuffer(r.data.data(), static_cast<int64_t>(r.data.size()));
    return r.status;
}

bool LoadSkinFromStream(TSkinReader& reader, TStream& packed) {
    // Rewinding makes the whole stream count, whatever position the caller left it at.
    packed.SetPosition(0);
    return reader.LoadSkin(ReadRest(packed));
}

void ExtractEntryToStream(const TSkinReader& reader, std::string_view name, TMemoryStream& out) {
    std::vector<uint8_t> bytes;
    reader.ExtractEntry(name, bytes);
    Replace(out, bytes);
}

std::string ExtractEntryContainingToStream(const TSkinReader& reader, std::string_view fragment, TMemoryStream& out) {
    std::vector<uint8_t> bytes;
    std::string name = reader.ExtractEntryContaining(fragment, bytes);
    Replace(out, bytes);
    return name;
}

void LoadIniFromStream(TQuickIni& ini, TStream* stream) {
    if (!stream) return;
    ini.LoadFromBytes(ReadRest(*stream));
}

} // namespace qm
