/*
 * Skins group boxes: a framework box is painted by the skin alone, while a window without a
 * control object paints natively first and the skin draws over it. Draw sets a rounded frame in
 * the shadow colour below the top of the caption and writes the caption over it on the face
 * colour. For native boxes, AfterMessage repaints after enabling or renaming, because the native
 * box draws its caption again then.
 */
#include "skin/controls/skin_group_box_win.h"

#include "base/text_win.h"
#include "skin/controls/check_rules.h"
#include "skin/skin_objects_win.h"

namespace qm {

bool TSkinGroupBox::Filter(TMessage& m) {
    if (!TSkinControlBase::Filter(m)) return false;
    // The framework's group boxes are drawn by the skin alone; a window
    // without a control object paints first and the skin draws over it.
    if (IsForeign()) return true;
    return PaintAlone(m);
}

void TSkinGroupBox::AfterMessage(TMessage& m) {
    TSkinControlBase::AfterMessage(m);
    // A native group box draws its caption again on its own when enabled or renamed.
    if (IsForeign() && (m.msg == WM_ENABLE || m.msg == WM_SETTEXT)) Repaint();
}

void TSkinGroupBox::Draw(HDC dc, const RECT& rect) {
    std::wstring text = WindowTextWide(Control());
    // The window text comes first; the control object's Text() is used only when the window text
    // is empty.
    if (text.empty() && ControlObject()) text = Text();
    // Only a framework box gets its face filled; a foreign box keeps its native background, and
    // only its frame is covered below.
    if (!IsForeign()) FillFace(dc, rect);
    const int savedDC = SaveDC(dc);
    SelectObject(dc, TextFont());
    SetTextColor(dc, TextColour());
    SIZE zero{};
    GetTextExtentPoint32W(dc, L"0", 1, &zero);
    // The frame's top comes from the height of a single "0" in the caption font.
    const int top = GroupBoxFrameTop(zero.cy);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Two face-coloured rings, one inside the other, cover the native frame lines before the
    // rounded frame is drawn.
    if (IsForeign()) {
        BrushHandle face(CreateSolidBrush(Skin().Colour(ciButtonFace)));
        RECT frame{0, top, width, height};
        FrameRect(dc, &frame, face.Get());
        InflateRect(&frame, -1, -1);
        FrameRect(dc, &frame, face.Get());
    }
    PenHandle pen(CreatePen(PS_SOLID, 1, Skin().Colour(ciButtonShadow)));
    SelectObject(dc, pen.Get());
    // With the null brush, RoundRect draws only the outline, inset one pixel at the left, right
    // and bottom, with 5-pixel corners.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    RoundRect(dc, 1, top, width - 1, height - 1, 5, 5);
    DrawCaption(dc, rect, text);
    RestoreDC(dc, savedDC);
}

void TSkinGroupBox::DrawCaption(HDC dc, const RECT& rect, const std::wstring& text) {
    if (text.empty()) return;
    SetBkColor(dc, Skin().Colour(ciButtonFace));
    // The opaque face-coloured background blanks the frame line where it runs behind the caption.
    SetBkMode(dc, OPAQUE);
    RECT textRect = rect;
    UINT flags = DT_EXPANDTABS;
    // WS_EX_RIGHT right-aligns the caption 8 pixels in from the right edge; otherwise it starts 8
    // pixels in from the left.
    if (GetWindowLongW(Control(), GWL_EXSTYLE) & WS_EX_RIGHT) {
        textRect.right -= 8;
        flags |= DT_RIGHT;
        if (RightToLeft()) flags |= DT_RTLREADING;
    } else {
        textRect.left += 8;
    }
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect, flags);
}

} // namespace qm
