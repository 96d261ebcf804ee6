// Other stored settings for a copy of the program: the main dialog's stored
// description is rewritten in the copy's resources, as a maker would ship the
// program with other settings. The program itself is not changed otherwise.
#pragma once

#include <string>
#include <vector>

namespace e2e {

// One line put into a block of the stored description (the first block opened
// by a line whose text is `block`, blanks aside): in place of the block's own
// line for the same property, else right after the opening line.
struct StoredSetting {
  std::string block;  // for example "ZuvuDirodezi: TauZuvuDirodezi {" or "Wizard {"
  std::string line;   // for example "ShowHostURLonError = False"
};

// Adds the settings to the description stored in the program at `path`.
bool AddStoredSettings(const std::wstring& programPath, const std::vector<StoredSetting>& settings,
                       std::string* error);

}  // namespace e2e
