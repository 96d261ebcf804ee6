#pragma once
// Which skin kind a control of another library's class gets: the skin data's
// Skin3rd lines ("class=kind") looked up by class name. The form skin asks
// this before it picks a control skin for a child window.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Kinds are at most this long; the rest of a line is ignored.
constexpr size_t kSkin3rdKindLength = 50;

// The kind of the first line that, lower-cased, begins with the lower-cased
// class name and "=": the text after the first "=", at most 50 characters,
// lower-cased (the letter case of a kind does not matter). None when no line
// matches. The kind "nil" means: never skin this class.
std::optional<std::string> Skin3rdKind(const std::vector<std::string>& lines, std::string_view className);

// True when the lines say the class is never skinned.
bool Skin3rdNeverSkins(const std::vector<std::string>& lines, std::string_view className);

} // namespace qm
