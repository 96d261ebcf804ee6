#pragma once
// The skin as the painters read it: one object per image-based element (an
// image strip with its cutting metrics), the colour table and the other
// skin-wide values. TSkinData owns one TSkinObjects; a load replaces its
// built part. An empty slot, or an object with an empty image, means: draw the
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
#include "skin/skin_elements.h"
#include "skin/paint/slice_geometry.h"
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

// The frames of an object's strip: a strip that gives no count is one frame.
inline int FramesOf(const TDataSkinObject& o) { return o.Frame > 0 ? o.Frame : 1; }

// An object's four margins as a nine-slice takes them.
inline SliceMargins MarginsOf(const TDataSkinObject& o) {
    return {o.LeftWidth, o.TopHeight, o.RightWidth, o.BottomHeight};
}

class TDataSkinBorder : public TDataSkinObject {
public:
    TBitmap Bitmap2;
};

// The Tabs element. Tab sets hang their tabs from the top edge and show the
// image upside down; the build flips it once, with the image.
class TDataSkinTabs : public TDataSkinBorder {
public:
    TBitmap Flipped;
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

// What an element's build reads: the skin's text and archive (defined with
// the build, skin_build_win.h).
struct SkinSource;

// One element of the table, made on first use.
template <class T>
struct SkinElementSlot {
    bool made = false;
    std::unique_ptr<T> object;
};

// What a load builds from a skin (skin_elements.h names every element once):
// the objects, the colour table and the other skin-wide values. A load
// builds one aside and the component takes it over whole.
//
// The objects of the element table are made when a painter first asks for
// them, from the skin the load kept: most windows need a few of them, and a
// start-up that made every image of the skin would pay for all of them.
class TBuiltSkin {
public:
    TBuiltSkin();
    TBuiltSkin(TBuiltSkin&&) = default;
    TBuiltSkin& operator=(TBuiltSkin&&) = default;
    ~TBuiltSkin();

    // Made with the component and refilled by every load.
#define QM_DECLARE_REFILLED(member, cls, frames) std::unique_ptr<cls> member;
    QM_SKIN_REFILLED_ELEMENTS(QM_DECLARE_REFILLED)
#undef QM_DECLARE_REFILLED
    // The caption buttons of the skin's sections, then the three MDI buttons.
    std::vector<std::unique_ptr<TDataSkinSysButton>> SysButtons;
    // Made anew by every load, on first use; null when the skin lacks the
    // section.
#define QM_DECLARE_ELEMENT(member, cls, section, reader, second, frames) \
    cls* member() const {                                                \
        if (!member##_.made) MakeElement(SkinElementId::member);         \
        return member##_.object.get();                                   \
    }
    QM_SKIN_ELEMENTS(QM_DECLARE_ELEMENT)
#undef QM_DECLARE_ELEMENT

    SkinColourTable Colours;
    std::array<uint32_t, 10> CustomColors{};
    std::vector<uint32_t> ColourList;
    // The face and shadow colours' brushes, made by each load: painters fill
    // and frame with them on every paint.
    BrushHandle FaceBrush;
    BrushHandle ShadowBrush;
    std::string SkinName;

    // A colour of the table as RGB, system colours resolved.
    COLORREF Colour(int index) const;
    // A brush of a colour of the table: the load's own for the face and the
    // shadow, else one made into `made` (which keeps it until it goes).
    HBRUSH Brush(int index, BrushHandle& made) const;

    // The skin the elements are made from; set by the build.
    void SetSource(std::shared_ptr<const SkinSource> source);

protected:
    // Takes the elements of another built skin, made or not, with its source.
    void TakeElementsFrom(TBuiltSkin& built);

private:
    // Makes the element (and those made together with it); a failure leaves
    // it null, the standard look.
    void MakeElement(SkinElementId id) const;
    void MakeComboElements() const;

#define QM_DECLARE_SLOT(member, cls, section, reader, second, frames) mutable SkinElementSlot<cls> member##_;
    QM_SKIN_ELEMENTS(QM_DECLARE_SLOT)
#undef QM_DECLARE_SLOT
    std::shared_ptr<const SkinSource> source_;
};

// The skin as the painters read it: the built skin, and the run-time parts
// that the component sets up once and keeps across loads (fonts, icons, the
// hint window).
class TSkinObjects : public TSkinParts, public TBuiltSkin {
public:
    // Set up at run time (TSkinData::Loaded), kept across loads.
    FontHandle CaptionFont;
    // SM_CXMAXIMIZED x SM_CYMAXIMIZED when the component was made.
    SIZE MaximizedSize{};
    // The caption-button hint (caption_hint_win.h).
    WindowHandle Hint;
    bool HintShowing = false;

    // 16 x 16 menu and caption glyphs, loaded when a menu first shows one:
    // image lists need the common-controls library, which the first dialog
    // otherwise does without.
    HIMAGELIST Glyphs();

    // Takes a freshly built skin whole: the objects made with the component
    // keep their identity and take the new values; everything else is
    // replaced. The run-time parts stay.
    void TakeSkinFrom(TBuiltSkin&& built);

    // The application's small icon on magenta, for windows without an icon
    // of their own. Made on first use: framework forms carry one, so the
    // program's start need not pay for it.
    const TBitmap& SmallAppIcon();

private:
    ImageListHandle glyphs_;
    TBitmap smallAppIcon_;
    bool smallAppIconMade_ = false;
};

// The component's skin objects, made on first use.
TSkinObjects& SkinObjects(TSkinData& data);
// Null when the engine has not touched the component yet.
const TSkinObjects* FindSkinObjects(const TSkinData& data);

// GetSysColor as the colour maths' lookup.
uint32_t SystemColourRGB(int index);

} // namespace qm
