#pragma once
// The control skins whose whole look is the skin's face colour: tab sheets
// and size grips paint themselves with it, dialog windows and tool bars take
// it as their background and keep painting what lies on it.
#include <windows.h>

#include "skin/controls/skin_control_win.h"

namespace qm {

// Background in the face colour; the window paints its own content on it.
class TSkinFaceBackground : public TSkinControlBase {
public:
    using TSkinControlBase::TSkinControlBase;

protected:
    bool Filter(TMessage& m) override;
    void AfterMessage(TMessage& m) override;
    void Draw(HDC dc, const RECT& rect) override { FillFace(dc, rect); }
};

// Tab sheets: the page under the controls in the face colour.
class TSkinTabSheet : public TSkinFaceBackground {
public:
    using TSkinFaceBackground::TSkinFaceBackground;
};

// "#32770" dialog windows and tool bars; moved or resized, they paint again.
// The texts and buttons on them are handed the face colour too, so that no
// box of the system's colour stands on the face.
class TSkinBoxH : public TSkinFaceBackground {
public:
    using TSkinFaceBackground::TSkinFaceBackground;

protected:
    bool Filter(TMessage& m) override;
    void AfterMessage(TMessage& m) override;
};

// Scroll-bar windows used as size grips: the face colour, and the skin's
// grip glyph (the fifth frame of ExtraImages) in the bottom-right corner.
class TSkinSizer : public TSkinControlBase {
public:
    using TSkinControlBase::TSkinControlBase;

protected:
    bool Filter(TMessage& m) override;
    void AfterMessage(TMessage&) override {}
    void Draw(HDC dc, const RECT& rect) override;
};

} // namespace qm
