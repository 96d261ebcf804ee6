#pragma once
// Fonts that come with a release, put where the system looks for them.
#include <string>

namespace qm {

// Installs the TrueType (".TTF") and OpenType (".OTF") files of fontFolder:
// each one not yet in the Windows "Fonts" folder is moved there, registered
// under HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\Fonts
// as "<face> (TrueType)" / "<face> (OpenType)" → its file name, added to the
// system's font table, and announced to the top-level windows. Then the
// folder is deleted with whatever is left in it.
void InstallFonts(const std::string& fontFolder);

// The face name the font file reports as a font resource; the file name
// without extension when the platform cannot say.
std::string FontFaceName(const std::string& fontFile);

} // namespace qm
