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

// One image as the build reads it: where its name comes from and how it is
// cut, with the object's own frame count and margins.
struct SkinImageUse {
    struct Margins {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    std::string where;     // "[Section] Key", for messages and labels
    std::string section;
    std::string transKey;  // the key that says whether magenta is keyed out
    std::string value;     // the key's text as written
    std::string entry;     // the archive entry it names
    int frames = 1;
    bool cut = true;       // false: frames and margins do not apply (glyph images)
    bool stacked = false;  // frames one above the other
    Margins margins;       // fixed margins of one frame
    bool trans = false;
};

// Every image key the build reads that names something, in build order
// (the same walk as CheckSkin; unnamed images are left out).
std::vector<SkinImageUse> SkinImageUses(const std::vector<SkinEntryBytes>& entries);

// "error: ...", "warning: ...", "note: ...".
std::string FindingLine(const SkinFinding& finding);
bool HasErrors(const std::vector<SkinFinding>& findings);

} // namespace qm
