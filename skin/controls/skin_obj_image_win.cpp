/*
 * Gives add-on check and radio items skin glyphs. AssignGlyphs copies kObjImageSlots frames from
 * the skin's check or radio strip into one bitmap, side by side. It loads that bitmap into the
 * item's "CustomGlyphs" picture, sets "transparentcolor" to magenta, and toggles "UseCustomGlyphs"
 * so the item reloads. On the first assignment it saves the item's own picture bytes, transparent
 * colour and use flag; RestoreGlyphs puts these back on unskin or destruction. Assignment runs on
 * attach and on every skin change.
 */
#include "skin/controls/skin_obj_image_win.h"

#include <algorithm>
#include <string>

#include "framework/bitmap_win.h"
#include "framework/persistent.h"
#include "framework/picture.h"
#include "skin/controls/obj_image_rules.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

constexpr const char* kGlyphs = "CustomGlyphs";
constexpr const char* kTransparent = "transparentcolor";
constexpr const char* kUseGlyphs = "UseCustomGlyphs";

TPicture* GlyphsOf(TControl* control) {
    return control ? dynamic_cast<TPicture*>(GetObjectProp(*control, kGlyphs)) : nullptr;
}

// Magenta as the item's property takes it: decimal text, or the number.
PropValue MagentaFor(const TControl& control) {
    const PropInfo* info = FindProperty(control, kTransparent);
    constexpr int64_t magenta = 0xFF00FF;
    // A string property gets the decimal text of 0xFF00FF; any other kind gets the number.
    if (info && info->kind == PropKind::String) return PropValue(std::to_string(magenta));
    return PropValue(magenta);
}

} // namespace

void TSkinObjImage::AssignGlyphs() {
    TControl* control = ControlObject();
    TPicture* glyphs = GlyphsOf(control);
    const TDataSkinButton* button = Skin().Button.get();
    if (!glyphs || !button) return;
    // Variant 2 uses the radio strip; any other variant uses the check strip.
    const TBitmap& strip = variant_ == 2 ? button->RadioBitmap : button->CheckBitmap;
    const int frames = variant_ == 2 ? button->RadioButtonFrame : button->CheckButtonFrame;
    if (strip.Empty() || frames <= 0) return;
    // The frame width is the strip width divided by the frame count; with 12-pixel frames, slot 3
    // lands at x 24 in the new strip.
    const int fw = strip.Width() / frames;
    const int fh = strip.Height();
    TBitmap six(fw * kObjImageSlots, fh);
    if (six.Empty()) return;
    {
        BitmapDC target(six);
        BitmapDC source(strip);
        if (!target.Valid() || !source.Valid()) return;
        for (int slot = 1; slot <= kObjImageSlots; ++slot) {
            // A strip with fewer frames gives its last one.
            const int frame = std::min(ObjImageSlotFrame(slot), frames);
            BitBlt(target, (slot - 1) * fw, 0, fw, fh, source, (frame - 1) * fw, 0, SRCCOPY);
        }
    }
    // Saving happens only once, so a later skin change does not save the skin's glyphs as the
    // item's own.
    if (!saved_) {
        savedGlyphs_ = glyphs->Data();
        PropValue v;
        if (GetPropValue(*control, kTransparent, v)) savedTransparent_ = v;
        savedUse_ = PublishedTrue(control, kUseGlyphs);
        saved_ = true;
    }
    glyphs->LoadFromBytes(six.SaveToBytes());
    SetPropValue(*control, kTransparent, MagentaFor(*control));
    ReloadGlyphs(true);
}

void TSkinObjImage::ReloadGlyphs(bool use) {
    TControl* control = ControlObject();
    if (!control || !HasPublished(control, kUseGlyphs)) return;
    // The flag is switched off and then, only when use is set, on again; an item that does not
    // publish it is left alone.
    SetPropValue(*control, kUseGlyphs, PropValue(false));
    if (use) SetPropValue(*control, kUseGlyphs, PropValue(true));
}

void TSkinObjImage::RestoreGlyphs() {
    if (!saved_) return;
    // The flag clears first, so a second call, such as from the destructor after an unskin, does
    // nothing.
    saved_ = false;
    TControl* control = ControlObject();
    TPicture* glyphs = GlyphsOf(control);
    if (!glyphs) return;
    // Empty saved bytes mean the item had no picture, so the picture is cleared.
    if (savedGlyphs_.empty()) glyphs->Clear();
    else glyphs->LoadFromBytes(savedGlyphs_);
    if (savedTransparent_) SetPropValue(*control, kTransparent, *savedTransparent_);
    ReloadGlyphs(savedUse_);
}

void TSkinObjImage::Unskin() {
    // The glyphs go back before the base class unskins.
    RestoreGlyphs();
    TSkinControlBase::Unskin();
}

void TSkinObjImage::SkinChanged() {
    AssignGlyphs();
    TSkinControlBase::SkinChanged();
}

} // namespace qm
