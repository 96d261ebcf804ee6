/*
 * Skins a tool bar through its custom-draw notification. Filter picks out the tool bar's own
 * NM_CUSTOMDRAW, whether sent or reflected, and hands it to CustomDraw. CustomDraw paints the
 * background at the pre-paint stage and asks for a notification per button, and each button is
 * then drawn by DrawButton with the skin's button face. Both drawing steps give way to the tool
 * bar's own look when the skin options say so or the skin has no image.
 */
#include "skin/controls/skin_tool_bar_win.h"

#include "framework/private_messages.h"
#include "skin/controls/tool_bar_rules.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_data.h"
#include "skin/skin_objects_win.h"

namespace qm {

bool TSkinToolBar::Filter(TMessage& m) {
    if (!TSkinBoxH::Filter(m)) return false;
    // A reflected CN_NOTIFY whose lParam is the skin's mark carries no NMHDR, so it must not be
    // read as one.
    const bool notify = m.msg == WM_NOTIFY || (m.msg == CN_NOTIFY && m.lParam != kSkinMessageMark);
    if (!notify || !m.lParam) return true;
    auto* header = reinterpret_cast<NMHDR*>(m.lParam);
    if (header->hwndFrom != Control() || header->code != static_cast<UINT>(NM_CUSTOMDRAW)) return true;
    m.result = CustomDraw(*reinterpret_cast<NMTBCUSTOMDRAW*>(m.lParam));
    return false;
}

LRESULT TSkinToolBar::CustomDraw(NMTBCUSTOMDRAW& draw) {
    try {
        switch (draw.nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            DrawBackground(draw.nmcd.hdc, draw.nmcd.rc);
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT:
            return DrawButton(draw);
        default:
            return CDRF_DODEFAULT;
        }
    } catch (...) {
        return CDRF_DODEFAULT;
    }
}

void TSkinToolBar::DrawBackground(HDC dc, const RECT& rect) {
    if (Data().Options() & Bit(xoToolbarBK)) return;
    const TDataSkinObject* image = Skin().Toolbar();
    if (!image || image->Bitmap.Empty()) return;
    RECT client{};
    GetClientRect(Control(), &client);
    DrawStripFrame(dc, IsRectEmpty(&rect) ? client : rect, StripFrame{&image->Bitmap, 1, 1, false}, PieceStyle{});
}

LRESULT TSkinToolBar::DrawButton(NMTBCUSTOMDRAW& draw) {
    if (Data().Options() & Bit(xoToolbarButton)) return CDRF_DODEFAULT;
    const int frame = ToolBarButtonFrame(draw.nmcd.uItemState);
    const TDataSkinButton* face = Skin().Button.get();
    if (frame == 0 || !face || face->Bitmap.Empty()) return CDRF_DODEFAULT;
    RECT r = draw.nmcd.rc;
    // Shrinks the button by one pixel per side, e.g. {0, 0, 24, 22} becomes {1, 1, 23, 21}.
    InflateRect(&r, -1, -1);
    DrawFaceByState(draw.nmcd.hdc, r, *face, frame);
    const int colour = frame == 2 ? face->PressedColour : frame == 4 ? face->MouseOverColour : face->NormalColour;
    // A negative colour keeps the tool bar's own text colour.
    if (colour >= 0) draw.clrText = static_cast<COLORREF>(colour);
    // The face is the skin's: the tool bar adds its image and text only.
    return TBCDRF_NOEDGES | TBCDRF_NOOFFSET | TBCDRF_NOBACKGROUND | TBCDRF_NOMARK;
}

} // namespace qm
