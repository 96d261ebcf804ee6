#pragma once
// The skin engine's own pictures, built into the program as bitmap resources
// (resources/skin_builtin.rc): the fallback track images and the menu and
// caption glyphs.
#include <windows.h>
#include <commctrl.h>

#include "framework/bitmap_win.h"

namespace qm {

// Resource names.
extern const wchar_t kTrackResource[];      // 16 x 4
extern const wchar_t kTrackVertResource[];  // 4 x 16
extern const wchar_t kGlyphsResource[];     // 64 x 16: four 16 x 16 glyphs on white

// A bitmap resource of the program as a TBitmap; empty when it is missing.
TBitmap LoadBuiltinBitmap(const wchar_t* name);
// The glyph image list (white is the mask colour); null when it is missing.
HIMAGELIST LoadBuiltinGlyphs();

} // namespace qm
