#pragma once
// The values of the skin data objects apart from their images. The skin
// objects of the Windows side (skin_objects_win.h) carry them beside their
// bitmaps; keeping them here lets the reading of a skin be tested natively.
#include <cstdint>
#include <string>

namespace qm {

// A title colour that the skin does not give.
constexpr uint32_t kNoTitleColour = 0x1FFFFFFF;

struct SkinObjectFields {
    // The fixed margins of a nine-slice; a title keeps its text metrics here.
    int LeftWidth = 0;
    int TopHeight = 0;
    int RightWidth = 0;
    int BottomHeight = 0;
    int Trans = 0;  // 1: magenta is transparent
    // 1: the middle is tiled, not stretched. A frame piece (the four borders)
    // holds the skin's Stretch key here instead: 1 stretches its middle, 0
    // tiles it.
    int Tile = 0;
    std::string Name;
    int Frame = 0;  // frames in the image strip
    int Style = 0;
    // Text colours of the three states as integers; -1: not given.
    int NormalColour = -1;
    int MouseOverColour = -1;
    int PressedColour = -1;
    // Text colours as colour triples; the skin's ButtonText when not given.
    uint32_t NormalColour2 = 0;
    uint32_t MouseOverColour2 = 0;
    uint32_t PressedColour2 = 0;
};

struct SkinTitleFields {
    int TextAlignment = 0;
    int Textbackground = 0;
    int FontHeight = 14;
    int TXTBackleft = 0;
    int TXTBackRight = 0;
    uint32_t ActiveTextColour = kNoTitleColour;
    uint32_t InActiveTextColour = kNoTitleColour;
};

struct SkinButtonFields {
    int RadioButtonFrame = 0;
    int CheckButtonFrame = 0;
    bool NormalColour2Given = false;
    bool MouseOverColour2Given = false;
    bool PressedColour2Given = false;
};

struct SkinSysButtonFields {
    int Action = 0;
    int Align = 0;
    int XCoord = 0;
    int YCoord = 0;
    int CombineOp = 0;
    int Visibility = 0;
    int Visibility1 = 0;
};

struct SkinBoxLabelFields {
    int BackgroundLeftShift = 0;
    int BackgroundRightShift = 0;
    int BackgroundAlignment = 0;
};

} // namespace qm
