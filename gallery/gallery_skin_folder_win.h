#pragma once
// An unpacked skin folder in the gallery: opened like a stored skin and
// loaded again whenever one of its files changes, so that a skin author sees
// an edited bitmap on every window at once.
#include <string>

namespace qm {

// True for a folder (rather than a stored skin file).
bool IsSkinFolder(const std::string& path);

// How often the folder is looked at; a change shows within about this time
// plus the load.
constexpr unsigned kSkinFolderPollMs = 400;

} // namespace qm
