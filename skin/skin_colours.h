#pragma once
// The skin's colour table and its other colour lists, as read from the INI
// text. A default written as a system colour is 0xFF000000 plus the system
// colour's index and is resolved when drawn.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "skin/quick_ini.h"

namespace qm {

// The platform's system colour indexes that the defaults name.
namespace sys_colour {
constexpr int Scrollbar = 0;
constexpr int Menu = 4;
constexpr int MenuText = 7;
constexpr int WindowText = 8;
constexpr int CaptionText = 9;
constexpr int Highlight = 13;
constexpr int HighlightText = 14;
constexpr int BtnFace = 15;
constexpr int BtnShadow = 16;
constexpr int BtnText = 18;
constexpr int InactiveCaptionText = 19;
constexpr int BtnHighlight = 20;
constexpr int DkShadow3D = 21;
} // namespace sys_colour

constexpr uint32_t SystemColour(int index) { return 0xFF000000u | static_cast<uint32_t>(index); }

// Indexes into the colour table. 9 and 10 are never read.
enum SkinColourIndex {
    ciWindowText = 0,
    ciTitleTextActive = 1,
    ciTitleTextNoActive = 2,
    ciButtonFace = 3,
    ciButtonText = 4,
    ciButtonHilight = 5,
    ciButtonlight = 6,
    ciButtonShadow = 7,
    ciButtonDkShadow = 8,
    ciHilightText = 11,
    ciHilight = 12,
    ciMenubar = 13,
    ciMenuBarText = 14,
    ciMenuText = 15,
    ciMenu = 16,
    ciToolbarColour = 17,  // computed by the build, never read
    ciScrollbar = 18,
};
constexpr int kSkinColourCount = 19;

struct SkinColourTable {
    std::array<uint32_t, kSkinColourCount> value{};
    std::array<bool, kSkinColourCount> given{};  // the skin gave the colour
};

// [Colours] in the build's key order; absent keys take their defaults.
SkinColourTable ReadSkinColours(const TQuickIni& ini);

// [Customcolors] Color0 .. Color9, white by default.
std::array<uint32_t, 10> ReadCustomColours(const TQuickIni& ini);

// One colour per section whose upper-cased name begins with "COLOUR" and is
// not "COLOURS", in section order: its key color, WindowText by default.
std::vector<uint32_t> ReadColourList(const TQuickIni& ini, const std::vector<std::string>& sections);

// "178 180 191", or "the system's BtnFace colour" for a system colour.
std::string ColourText(uint32_t colour);

// A colour triple when the key has a value, else `def`; `given` tells which.
uint32_t ReadColourTriple(const TQuickIni& ini, const std::string& section, const std::string& key, uint32_t def,
                          bool* given = nullptr);

} // namespace qm
