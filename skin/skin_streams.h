#pragma once
// The skin load works on the framework's streams (the store hands over a
// memory stream, entries go into a scratch stream); these adapters keep the
// parsers themselves on plain bytes.
#include <string>
#include <string_view>

#include "framework/stream.h"
#include "skin/lzh.h"
#include "skin/quick_ini.h"
#include "skin/skin_reader.h"

namespace qm {

// Positions both streams at 0, reads the 4-byte size and unpacks that many
// bytes into `output` (which is cleared first when it is a memory stream).
// The stream's framing problems (no size, size <= 0, above the bound) give no
// output. Throws ElzhException when the tables cannot be allocated.
LzhStreamStatus UnpackLzhStream(TStream& input, TStream& output, int64_t maxSize = lzh::kMaxUnpackedSize);

// TSkinReader::LoadSkin over the whole of `packed`, from its start.
bool LoadSkinFromStream(TSkinReader& reader, TStream& packed);

// Clears `out`, writes the entry and rewinds `out` to 0.
void ExtractEntryToStream(const TSkinReader& reader, std::string_view name, TMemoryStream& out);
std::string ExtractEntryContainingToStream(const TSkinReader& reader, std::string_view fragment, TMemoryStream& out);

// TQuickIni::LoadFromStream: from the stream's position to its end; a missing
// stream changes nothing.
void LoadIniFromStream(TQuickIni& ini, TStream* stream);

} // namespace qm
