#pragma once
// The rules a skin is checked by before it ships: the images its INI text
// names, their frame strips, margins and transparent corners, and the
// sections and keys the skin build reads. It reads the skin the way the build
// does (skin_build_rules.h), so a finding is what the engine would meet.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qm {

enum class SkinFindingLevel {
    Error,    // the engine paints something wrong or nothing at all
    Warning,  // probably a mistake
    Note,     // a key left out; the default the engine takes is stated
};

struct SkinFinding {
    SkinFindingLevel level = SkinFindingLevel::Error;
    std::string message;
};

// One entry of a skin: its name (any case) and its bytes.
using SkinEntryBytes = std::pair<std::string, std::vector<uint8_t>>;

std::vector<SkinFinding> CheckSkin(const std::vector<SkinEntryBytes>& entries);

// "error: ...", "warning: ...", "note: ...".
std::string FindingLine(const SkinFinding& finding);
bool HasErrors(const std::vector<SkinFinding>& findings);

} // namespace qm
