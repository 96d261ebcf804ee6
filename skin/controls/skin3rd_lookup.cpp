/*
 * Finds a class's Skin3rd kind through a case-insensitive "class=" prefix match, and reads the
 * kind "nil" as never skin.
 */
#include "skin/controls/skin3rd_lookup.h"

#include "base/strings.h"

namespace qm {

std::optional<std::string> Skin3rdKind(const std::vector<std::string>& lines, std::string_view className) {
    if (className.empty()) return std::nullopt;
    const std::string prefix = LowerCase(className) + "=";
    for (const std::string& line : lines) {
        const std::string lower = LowerCase(line);
        if (lower.compare(0, prefix.size(), prefix) != 0) continue;
        // Example: the line "TMyGrid=Grid" and class "tmygrid" give "grid".
        return lower.substr(prefix.size(), kSkin3rdKindLength);
    }
    return std::nullopt;
}

bool Skin3rdNeverSkins(const std::vector<std::string>& lines, std::string_view className) {
    const auto kind = Skin3rdKind(lines, className);
    return kind && *kind == "nil";
}

} // namespace qm
