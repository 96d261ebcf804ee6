/*
 * Paints an up-down control wholly by the skin: Filter passes the painting to PaintAlone, and Draw
 * composes both halves on an off-screen bitmap before copying it to the target in one BitBlt. Each
 * half takes its state from SpinHalfState, using the hot and pressed flags that AfterMessage keeps
 * from mouse messages, and its frame from SpinHalfFrame. Without a skin image, DrawPlainHalf draws
 * an outlined button with an arrow instead.
 */
#include "skin/controls/skin_up_down_win.h"

#include <commctrl.h>

#include "framework/bitmap_win.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

bool TSkinUpDown::Filter(TMessage& m) {
    if (!TSkinControlBase::Filter(m)) return false;
    return PaintAlone(m);
}

void TSkinUpDown::AfterMessage(TMessage& m) {
    switch (m.msg) {
    case WM_PAINT:
        break;  // painted in the filter
    case WM_MOUSEMOVE:
        // Asks for WM_MOUSELEAVE only on the first move, while the control is not yet hot.
        if (!Hot()) TrackMouseLeave();
        SetState(kHot, true);
        Repaint();  // the half under the cursor may have changed
        break;
    case WM_MOUSELEAVE:
        SetState(kHot, false);
        break;
    default:
        if (!TrackPressed(m.msg)) TSkinControlBase::AfterMessage(m);
        break;
    }
}

bool TSkinUpDown::Horizontal() const {
    // Variant 1 is horizontal whatever the UDS_HORZ style says.
    return variant_ == 1 || (GetWindowLongW(Control(), GWL_STYLE) & UDS_HORZ) != 0;
}

const TDataSkinBorder* TSkinUpDown::Object() const {
    TDataSkinBorder* const object = Horizontal() ? Skin().UpDownHorz() : Skin().UpDownVert();
    // Null when the strip is missing or empty, which sends DrawHalf to the plain drawing.
    return object && !object->Bitmap.Empty() ? object : nullptr;
}

void TSkinUpDown::Draw(HDC dc, const RECT& rect) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return;
    TBitmap canvas(width, height);
    if (canvas.Empty()) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    // The cursor is made relative to windowRect_'s corner so it can be tested against the halves,
    // which are laid out from 0, 0.
    cursor.x -= windowRect_.left;
    cursor.y -= windowRect_.top;
    {
        // The memory DC lives only in this block, so the canvas is out of it before source selects
        // it again; GDI lets a bitmap sit in only one DC at a time.
        BitmapDC memory(canvas);
        FillFace(memory, rect);
        if (Horizontal()) {
            // An odd size gives the extra pixel to the second half: width 15 makes 0..7 and 7..15.
            DrawHalf(memory, {0, 0, width / 2, height}, SpinDirection::Left, cursor);
            DrawHalf(memory, {width / 2, 0, width, height}, SpinDirection::Right, cursor);
        } else {
            DrawHalf(memory, {0, 0, width, height / 2}, SpinDirection::Up, cursor);
            DrawHalf(memory, {0, height / 2, width, height}, SpinDirection::Down, cursor);
        }
    }
    BitmapDC source(canvas);
    BitBlt(dc, rect.left, rect.top, width, height, source, 0, 0, SRCCOPY);
}

void TSkinUpDown::DrawHalf(HDC dc, const RECT& half, SpinDirection direction, POINT cursor) const {
    SpinHalfInput in;
    in.disabled = (GetWindowLongW(Control(), GWL_STYLE) & WS_DISABLED) != 0;
    in.cursorInHalf = PtInRect(&half, cursor) != FALSE;
    in.pressed = Pressed();
    in.hot = Hot();
    const int state = SpinHalfState(in);
    const TDataSkinBorder* object = Object();
    if (!object) {
        DrawPlainHalf(dc, half, direction, state);
        return;
    }
    // E.g. the Down half while hot, state 4, gives frame 4 + 4 = 8.
    const int frame = SpinHalfFrame(direction, state);
    const PieceStyle trans{{}, false, true};
    DrawStripFrame(dc, half, StripFrame{&object->Bitmap, 8, frame, false}, trans);
    if (!object->Bitmap2.Empty()) DrawCenteredGlyph(dc, half, StripFrame{&object->Bitmap2, 8, frame, false}, trans);
}

void TSkinUpDown::DrawPlainHalf(HDC dc, const RECT& half, SpinDirection direction, int state) const {
    const COLORREF fill = Skin().Colour(state == 1 || state == 3 ? ciButtonFace : ciButtonShadow);
    BrushHandle brush(CreateSolidBrush(fill));
    PenHandle outline(CreatePen(PS_SOLID, 1, Skin().Colour(ciButtonDkShadow)));
    PenHandle arrow(CreatePen(PS_SOLID, 1, Skin().Colour(ciButtonText)));
    ScopedSelectObject selectBrush(dc, brush.Get());
    ScopedSelectObject selectPen(dc, outline.Get());
    Rectangle(dc, half.left, half.top, half.right, half.bottom);
    SelectObject(dc, arrow.Get());
    const int cx = (half.left + half.right) / 2;
    int cy = (half.top + half.bottom) / 2;
    const bool vertical = direction == SpinDirection::Up || direction == SpinDirection::Down;
    // Vertical arrows are four rows tall, so moving up by 2 centres rows cy..cy+3 on the middle.
    if (vertical) cy -= 2;
    // Lines of growing length make a small triangle pointing the half's way.
    for (int i = 0; i < 4; ++i) {
        switch (direction) {
        case SpinDirection::Up:
            // LineTo leaves out its end point, so row i covers cx-i to cx+i: 1, 3, 5 and 7 pixels,
            // apex on top.
            MoveToEx(dc, cx - i, cy + i, nullptr);
            LineTo(dc, cx + i + 1, cy + i);
            break;
        case SpinDirection::Down:
            MoveToEx(dc, cx - 3 + i, cy + i, nullptr);
            LineTo(dc, cx + 4 - i, cy + i);
            break;
        case SpinDirection::Left:
            MoveToEx(dc, cx - 2 + i, cy - i, nullptr);
            LineTo(dc, cx - 2 + i, cy + i + 1);
            break;
        case SpinDirection::Right:
            MoveToEx(dc, cx + 1 - i, cy - i, nullptr);
            LineTo(dc, cx + 1 - i, cy + i + 1);
            break;
        }
    }
}

} // namespace qm
