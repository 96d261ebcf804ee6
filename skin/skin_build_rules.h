#pragma once
// How the skin build reads each kind of skin object from the INI text: the
// keys, their defaults and clamps, which image entries it names, and the
// frame counts it settles on. The Windows side loads the named images and
// puts the values into the skin objects; nothing here needs the images
// themselves, only their sizes where a rule depends on them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skin/quick_ini.h"
#include "skin/skin_fields.h"

namespace qm {

// The archive entry an image key names: its file-name part when that ends in
// ".bmp" (compared exactly, so ".BMP" is no image); "" otherwise.
std::string SkinImageEntry(std::string_view value);

// One skin object as read: its values and the archive entries of its images.
struct SkinObjectRecipe {
    SkinObjectFields fields;
    std::string image;
    std::string image2;  // Bitmap2 of a bordered object, CheckBitmap of the button
    std::string image3;  // RadioBitmap of the button
};

struct SkinTitleRecipe : SkinObjectRecipe {
    SkinTitleFields title;
};
struct SkinButtonRecipe : SkinObjectRecipe {
    SkinButtonFields button;
};
struct SkinSysButtonRecipe : SkinObjectRecipe {
    SkinSysButtonFields sys;
};
struct SkinBoxLabelRecipe : SkinObjectRecipe {
    SkinBoxLabelFields box;
};

// The readers. `buttonText` is the colour table's ButtonText, the default of
// the *Colour2 keys. Readers that give an optional give none when the section
// names no image at all (the slot then stays empty).
SkinObjectRecipe ReadSideBorder(const TQuickIni& ini, std::string_view side, uint32_t buttonText);
SkinTitleRecipe ReadTitle(const TQuickIni& ini, uint32_t buttonText);
SkinButtonRecipe ReadButtons(const TQuickIni& ini, uint32_t buttonText);
std::optional<SkinObjectRecipe> ReadGeneric(const TQuickIni& ini, std::string_view section, uint32_t buttonText);
// Like generic without Frame; Bitmap2 from `secondKey` when that is given.
std::optional<SkinObjectRecipe> ReadBordered(const TQuickIni& ini, std::string_view section,
                                             std::string_view secondKey, uint32_t buttonText);
std::optional<SkinBoxLabelRecipe> ReadBoxLabel(const TQuickIni& ini, std::string_view section, uint32_t buttonText);
std::optional<SkinObjectRecipe> ReadProgress(const TQuickIni& ini, uint32_t buttonText);
std::optional<SkinObjectRecipe> ReadMenuBar(const TQuickIni& ini, uint32_t buttonText);

// Caption buttons, steps one to three: the kept sections in file order with
// their keys read, and the coordinates that a later Action 4 button takes
// over from an Action 1 / Visibility 2 one.
std::vector<SkinSysButtonRecipe> ReadCaptionButtons(const TQuickIni& ini, const std::vector<std::string>& sections,
                                                    uint32_t buttonText);
// Step four, once the image is loaded: a Frame of 0 is settled from the
// image's shape. Gives true when the button must drop its image.
bool SettleCaptionButtonFrame(SkinObjectFields& fields, const SkinSysButtonFields& sys, int imageWidth,
                              int imageHeight);
// The three MDI buttons (Action 7, 8, 9) appended after the sections.
std::vector<SkinSysButtonRecipe> MdiCaptionButtons(uint32_t buttonText);
// [MDICONTROLS] Image cut into 12 columns of width w: button i takes columns
// 4i to 4i + 3 and sits at XCoord (w + 4) * (3 - i).
struct MdiButtonCut {
    int srcX = 0;
    int width = 0;
    int xCoord = 0;
};
MdiButtonCut CutMdiButton(int imageWidth, int index);

// RadioButtonFrame / CheckButtonFrame when the skin leaves them at 0: frames
// of 13 pixels (16 from a height of 16 up), at least 4.
int GlyphFramesOf(int frame, int imageWidth, int imageHeight);

// Tab.Pane's margins are capped at this.
constexpr int kTabPaneMarginCap = 4;

} // namespace qm
