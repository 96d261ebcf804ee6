#pragma once
// Commands as the registry stores them for file associations, e.g.
//   "C:\Program Files\Browser\browser.exe" -url "%1"
//   C:\WINDOWS\system32\rundll32.exe shell32.dll,OpenAs_RunDLL %1
#include <string>

namespace qm {

// Splits command into the program (left in command) and its parameters.
// An empty command leaves parameters unchanged.
void SplitCommandLine(std::string& command, std::string& parameters);

} // namespace qm
