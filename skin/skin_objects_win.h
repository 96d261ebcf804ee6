#pragma once
// The skin as the painters read it: one object per image-based element (an
// image strip with its cutting metrics), the colour table and the other
// skin-wide values. TSkinData owns one TSkinObjects; a load replaces its
// contents. An empty slot, or an object with an empty image, means: draw the
// standard look.
#include <windows.h>
#include <commctrl.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/handles_win.h"
#include "framework/bitmap_win.h"
#include "framework/image_list_win.h"  // ImageListHandle
#include "skin/skin_colours.h"
#include "skin/skin_data.h"
#include "skin/skin_fields.h"

namespace qm {

class TDataSkinObject : public SkinObjectFields {
public:
    TDataSkinObject() = default;
    TDataSkinObject(TDataSkinObject&&) = default;
    TDataSkinObject& operator=(TDataSkinObject&&) = default;
    virtual ~TDataSkinObject() = default;
    // Destroying the object frees it; an image that is already gone is just empty.
    TBitmap Bitmap;
};

class TDataSkinBorder : public TDataSkinObject {
public:
    TBitmap Bitmap2;
};

// LeftWidth holds TextShift, TopHeight TextShiftVert, RightWidth
// TextRightClip; Bitmap is the TextBack image.
class TDataSkinTitle : public TDataSkinObject, public SkinTitleFields {};

class TDataSkinButton : public TDataSkinObject, public SkinButtonFields {
public:
    TBitmap CheckBitmap;
    TBitmap RadioBitmap;
};

class TDataSkinSysButton : public TDataSkinObject, public SkinSysButtonFields {};

class TDataSkinBoxLabel : public TDataSkinObject, public SkinBoxLabelFields {};

class TSkinObjects : public TSkinParts {
public:
    TSkinObjects();

    // Created with the component and refilled by every load.
    std::unique_ptr<TDataSkinButton> Button;
    std::unique_ptr<TDataSkinBorder> BorderLeft, BorderRight, BorderTop, BorderBottom;
    std::unique_ptr<TDataSkinTitle> Title;
    // Rebuilt by every load; empty when the skin lacks the section.
    std::vector<std::unique_ptr<TDataSkinSysButton>> SysButtons;
    std::unique_ptr<TDataSkinBorder> Progress;
    std::unique_ptr<TDataSkinObject> ProgressChunk;
    std::unique_ptr<TDataSkinObject> MenuBar;
    std::unique_ptr<TDataSkinObject> GroupBoxEdge;
    std::unique_ptr<TDataSkinBoxLabel> GroupBox;
    std::unique_ptr<TDataSkinBorder> Tab;
    std::unique_ptr<TDataSkinObject> StatusBar;
    std::unique_ptr<TDataSkinObject> TabPane;
    std::unique_ptr<TDataSkinObject> ToolBars;
    std::unique_ptr<TDataSkinBorder> ComboButton;
    std::unique_ptr<TDataSkinObject> SunkEdge;
    std::unique_ptr<TDataSkinObject> ExtraImages;
    std::unique_ptr<TDataSkinObject> Header;
    std::unique_ptr<TDataSkinObject> MenuItem;
    std::unique_ptr<TDataSkinObject> MenuBackground;
    std::unique_ptr<TDataSkinObject> ScrollbarArrow;
    std::unique_ptr<TDataSkinObject> HorzScroll, VertScroll;
    std::unique_ptr<TDataSkinObject> HorzScrollThumb, VertScrollThumb;
    std::unique_ptr<TDataSkinObject> ThumbHorz, ThumbVert, ThumbLeft, ThumbRight, ThumbUp, ThumbDown;
    std::unique_ptr<TDataSkinBorder> UpDownHorz, UpDownVert;
    std::unique_ptr<TDataSkinObject> Track, TrackVert;
    std::unique_ptr<TDataSkinObject> Toolbar;
    std::unique_ptr<TDataSkinObject> ComboxArrow;

    SkinColourTable Colours;
    std::array<uint32_t, 10> CustomColors{};
    std::vector<uint32_t> ColourList;
    BrushHandle FaceBrush;
    std::string SkinName;

    // Set up at run time (TSkinData::Loaded), kept across loads.
    FontHandle CaptionFont;
    TBitmap SmallAppIcon;
    // 16 x 16 menu and caption glyphs.
    ImageListHandle Glyphs;
    // SM_CXMAXIMIZED x SM_CYMAXIMIZED when the component was made.
    SIZE MaximizedSize{};
    // The caption-button hint (caption_hint_win.h).
    WindowHandle Hint;
    bool HintShowing = false;

    // A colour of the table as RGB, system colours resolved.
    COLORREF Colour(int index) const;

    // Takes a freshly built skin: the objects made with the component keep
    // their identity and take the new values; everything else is replaced.
    // The run-time parts (caption font, icon, glyphs) stay.
    void TakeSkinFrom(TSkinObjects&& built);
};

// The component's skin objects, made on first use.
TSkinObjects& SkinObjects(TSkinData& data);
// Null when the engine has not touched the component yet.
const TSkinObjects* FindSkinObjects(const TSkinData& data);

// GetSysColor as the colour maths' lookup.
uint32_t SystemColourRGB(int index);

} // namespace qm
