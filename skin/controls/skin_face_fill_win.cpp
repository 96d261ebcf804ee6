/*
 * Fills controls with the skin's face colour. TSkinFaceBackground answers WM_ERASEBKGND with the
 * face and lets the window paint its content; TSkinBoxH also answers its children's colour
 * requests with the face brush and repaints after moves. TSkinSizer takes WM_PAINT itself and
 * draws the face with the grip glyph.
 */
#include "skin/controls/skin_face_fill_win.h"

#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

bool TSkinFaceBackground::Filter(TMessage& m) {
    if (!TSkinControlBase::Filter(m)) return false;
    if (m.msg != WM_ERASEBKGND) return true;
    RECT client{};
    GetClientRect(Control(), &client);
    FillFace(reinterpret_cast<HDC>(m.wParam), client);
    // A nonzero result tells Windows the background is erased.
    m.result = 1;
    return false;
}

// The window's own paint draws its content over the background; the skin
// adds nothing after it.
void TSkinFaceBackground::AfterMessage(TMessage& m) {
    if (m.msg == WM_PAINT) return;
    TSkinControlBase::AfterMessage(m);
}

bool TSkinBoxH::Filter(TMessage& m) {
    if (!TSkinFaceBackground::Filter(m)) return false;
    if (m.msg != WM_CTLCOLORSTATIC && m.msg != WM_CTLCOLORDLG && m.msg != WM_CTLCOLORBTN) return true;
    const HBRUSH face = Skin().FaceBrush.Get();
    // Without a face brush the request goes on and the system colour stays.
    if (!face) return true;
    // The background colour matches the brush so opaque text fills blend with it.
    SetBkColor(reinterpret_cast<HDC>(m.wParam), Skin().Colour(ciButtonFace));
    m.result = reinterpret_cast<LRESULT>(face);
    return false;
}

void TSkinBoxH::AfterMessage(TMessage& m) {
    TSkinFaceBackground::AfterMessage(m);
    if (m.msg == WM_WINDOWPOSCHANGED) Repaint();
}

bool TSkinSizer::Filter(TMessage& m) {
    if (!TSkinControlBase::Filter(m)) return false;
    return PaintAlone(m);
}

void TSkinSizer::Draw(HDC dc, const RECT& rect) {
    FillFace(dc, rect);
    const TDataSkinObject* extra = Skin().ExtraImages();
    constexpr int kGripFrame = 5;
    // The grip needs a strip of at least five frames; otherwise only the face is drawn.
    if (!extra || extra->Bitmap.Empty() || extra->Frame < kGripFrame) return;
    // One frame's width: a 100-wide strip of 5 frames gives a grip 20 wide and as high as the
    // strip, in the bottom-right corner.
    const int w = extra->Bitmap.Width() / extra->Frame;
    const int h = extra->Bitmap.Height();
    const RECT grip{rect.right - w, rect.bottom - h, rect.right, rect.bottom};
    DrawStripFrame(dc, grip, StripFrame{&extra->Bitmap, extra->Frame, kGripFrame, false}, PieceStyle{{}, false, true});
}

} // namespace qm
