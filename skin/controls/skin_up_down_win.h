#pragma once
// Up-down buttons, painted by the skin alone: each half shows its direction's
// frame of the [UpDown.Horz] or [UpDown.Vert] strip with the arrow glyph
// centred on it, or, without the image, a plain outlined button with an arrow.
#include <windows.h>

#include "skin/controls/skin_control_win.h"
#include "skin/controls/up_down_rules.h"

namespace qm {

class TDataSkinBorder;

class TSkinUpDown : public TSkinControlBase {
public:
    // Variant 1: the up-down of a spin edit, always laid out horizontally.
    TSkinUpDown(HWND control, int variant = 0) : TSkinControlBase(control), variant_(variant) {}

protected:
    bool Filter(TMessage& m) override;
    void AfterMessage(TMessage& m) override;
    void Draw(HDC dc, const RECT& rect) override;

private:
    bool Horizontal() const;
    void DrawHalf(HDC dc, const RECT& half, SpinDirection direction, POINT cursor) const;
    void DrawPlainHalf(HDC dc, const RECT& half, SpinDirection direction, int state) const;
    const TDataSkinBorder* Object() const;

    int variant_;
};

} // namespace qm
