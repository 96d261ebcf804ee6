#pragma once
// Turns a parsed skin (its INI text and the archive's images) into skin
// objects, in the build's fixed order. Errors of the Windows side policy:
// nothing here fails the build; an image that cannot be read is empty.
#include "skin/quick_ini.h"
#include "skin/skin_objects_win.h"
#include "skin/skin_reader.h"

namespace qm {

// Fills `out`, a fresh TBuiltSkin, from the skin.
void BuildSkin(const TQuickIni& ini, const TSkinReader& reader, TBuiltSkin& out);

// The images the build derives from the others (steps after the frame counts).
// The combo box composite: ComboButton and SunkEdge become 50-pixel frames of
// a whole combo box (edit part keyed out), SunkEdge its mirror.
void BuildComboComposite(TBuiltSkin& skin, int arrowWidth);
// The combo arrow: cut out of the composite, or ComboButton on button face.
void BuildComboxArrow(TBuiltSkin& skin);
// The tool-bar colour sampled from the top border, and the 10 x 40 gradient.
void BuildToolbarGradient(TBuiltSkin& skin);

} // namespace qm
