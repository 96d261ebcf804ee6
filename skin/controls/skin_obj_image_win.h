#pragma once
// Add-on check and radio items that draw their own glyphs: the skin hands
// them a six-glyph strip cut from its check strip (variant 1) or radio strip
// (variant 2) through their "CustomGlyphs" picture, keyed on magenta, and
// makes them reload it. Unskinning gives them their own glyphs back.
#include <windows.h>

#include <optional>
#include <vector>

#include "skin/controls/skin_control_win.h"

namespace qm {

class TSkinObjImage : public TSkinControlBase {
public:
    TSkinObjImage(HWND control, int variant) : TSkinControlBase(control), variant_(variant) {}
    ~TSkinObjImage() override { RestoreGlyphs(); }
    void Unskin() override;
    void SkinChanged() override;
    int Variant() const { return variant_; }

protected:
    void Attached() override { AssignGlyphs(); }
    // The item draws itself, from the glyphs the skin gave it.
    void Draw(HDC, const RECT&) override {}

private:
    void AssignGlyphs();
    void RestoreGlyphs();
    // "UseCustomGlyphs" off and on again: the item reads its glyphs anew.
    void ReloadGlyphs(bool use);

    int variant_;
    bool saved_ = false;
    std::vector<uint8_t> savedGlyphs_;
    std::optional<PropValue> savedTransparent_;
    bool savedUse_ = false;
};

} // namespace qm
