#pragma once
// Turns a parsed skin (its INI text and the archive's images) into skin
// objects, in the build's fixed order. Errors of the Windows side policy:
// nothing here fails the build; an image that cannot be read is empty.
#include "skin/quick_ini.h"
#include "skin/skin_objects_win.h"
#include "skin/skin_reader.h"

namespace qm {

// What the elements of the table are made from, kept by the built skin.
struct SkinSource {
    TQuickIni ini;
    TSkinReader reader;
    // ButtonText, the default of every *Colour2 value.
    uint32_t buttonText = 0;
    // The combo box's arrow part, from the scroll-bar width at the load.
    int comboArrowWidth = 0;
    // The skin-wide values the derived images read.
    uint32_t buttonFace = 0;
    COLORREF buttonFaceRGB = 0;
    uint32_t toolbarColour = 0;
};

// Fills `out`, a fresh TBuiltSkin, from the skin: the borders, title, caption
// buttons, push buttons and the skin-wide values now; the objects of the
// element table when first asked for.
void BuildSkin(TQuickIni ini, TSkinReader reader, TBuiltSkin& out);

// The images the build derives from the others (after the frame counts).
// The combo box composite: ComboButton and SunkEdge become 50-pixel frames of
// a whole combo box (edit part keyed out), SunkEdge its mirror.
void BuildComboComposite(TDataSkinObject& edge, TDataSkinBorder& button, const TDataSkinObject* extraImages,
                         int arrowWidth);
// The combo arrow: cut out of the composite, or ComboButton on button face;
// null when neither applies.
std::unique_ptr<TDataSkinObject> MakeComboxArrow(const TDataSkinBorder& button, const TDataSkinObject* sunkEdge,
                                                 const SkinSource& source);
// The tool-bar colour sampled from the top border, into the colour table.
void SettleToolbarColour(TBuiltSkin& skin);
// The 10 x 40 tool-bar gradient.
std::unique_ptr<TDataSkinObject> MakeToolbarGradient(const SkinSource& source);

} // namespace qm
