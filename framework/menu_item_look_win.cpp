// The standard look of owner-drawn menu items, as the system draws its own:
// a glyph column (picture, check mark or bullet), the caption with its access
// key underlined, the shortcut at the far side; mirrored for right-to-left menus.
#include "base/handles_win.h"
#include "framework/image_list_win.h"
#include "framework/menus_win.h"
#include "base/text_win.h"

namespace qm {
namespace {

// These gaps add up to the item width: glyph gap, glyph, text gap, caption and end gap, with the
// shortcut gap and shortcut text added when a shortcut is set.
constexpr int kGlyphGap = 4;      // around the glyph column
constexpr int kTextGap = 6;       // between the glyph column and the caption
constexpr int kShortCutGap = 24;  // between the caption and the shortcut
constexpr int kEndGap = 10;       // after the shortcut or caption
constexpr int kLineHeight = 8;    // a separator

// The glyph column is at least 16 pixels wide. Images 24 wide give 24, and images 12 wide still
// give 16.
int GlyphSize(const TMenuItem& item) {
    const TMenu* menu = item.GetParentMenu();
    const TImageList* images = menu ? menu->Images() : nullptr;
    return images ? std::max(images->Width(), 16) : 16;
}

bool IsRightToLeft(const TMenuItem& item) {
    const TMenu* menu = item.GetParentMenu();
    return menu && menu->RightToLeft();
}

// A bold copy of the menu font for the default item.
HFONT BoldMenuFont() {
    // Built once, on the first call, from whatever MenuFont returns then, and reused after that.
    static FontHandle bold;
    if (!bold) {
        LOGFONTW lf{};
        GetObjectW(MenuFont(), sizeof(lf), &lf);
        lf.lfWeight = FW_BOLD;
        bold.Reset(CreateFontIndirectW(&lf));
    }
    return bold.Get();
}

SIZE TextSize(HDC dc, const std::wstring& text, UINT format) {
    RECT r{0, 0, 0, 0};
    // An empty caption is measured as one space so that it still gets a line height. DT_CALCRECT
    // grows the zero rect to fit the text without drawing it.
    DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &r, format | DT_CALCRECT | DT_SINGLELINE);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

void DrawCheck(HDC dc, const RECT& box, bool radio, COLORREF colour) {
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    PenHandle pen(CreatePen(PS_SOLID, 1, colour));
    BrushHandle brush(CreateSolidBrush(colour));
    ScopedSelectObject selectPen(dc, pen.Get());
    ScopedSelectObject selectBrush(dc, brush.Get());
    if (radio) {
        Ellipse(dc, cx - 3, cy - 3, cx + 3, cy + 3);
        return;
    }
    // A tick three pixels thick.
    for (int d = 0; d < 3; ++d) {
        // Each pass draws one stroke down from (cx-4, cy-1) to (cx-1, cy+2) and then up to (cx+5,
        // cy-4). Each further pass shifts the stroke down by one pixel.
        MoveToEx(dc, cx - 4, cy - 1 + d, nullptr);
        LineTo(dc, cx - 1, cy + 2 + d);
        LineTo(dc, cx + 5, cy - 4 + d);
    }
}

} // namespace

void TMenuItem::StandardMeasure(HDC dc, int& width, int& height) {
    if (IsLine()) {
        width = 0;
        // A separator asks for no width of its own, so the menu's width comes from the other
        // items.
        height = kLineHeight;
        return;
    }
    ScopedSelectObject font(dc, default_ ? BoldMenuFont() : MenuFont());
    const SIZE caption = TextSize(dc, Widen(caption_), 0);
    const int glyph = GlyphSize(*this);
    // For a 16-pixel glyph and a 40-pixel caption, the width is 4 + 16 + 6 + 40 + 10 = 76. A
    // 35-pixel shortcut text adds 24 + 35, giving 135.
    width = kGlyphGap + glyph + kTextGap + caption.cx + kEndGap;
    if (shortCut_ != scNone) width += kShortCutGap + TextSize(dc, Widen(ShortCutText()), DT_NOPREFIX).cx;
    // The height is the taller of the caption and the glyph, plus 4, but at least SM_CYMENU - 1. A
    // caption 15 high with a 16-pixel glyph gives 20, unless the system metric is larger.
    height = std::max<int>(std::max<LONG>(caption.cy, glyph) + 4, GetSystemMetrics(SM_CYMENU) - 1);
}

void TMenuItem::StandardDraw(HDC dc, const RECT& rect, bool selected) {
    // Separators are never painted highlighted.
    selected = selected && !IsLine();
    FillRect(dc, &rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    if (IsLine()) {
        RECT line = rect;
        // The etched line sits at the middle of the rect. For the 8-pixel separator height, its
        // top moves down by 3.
        line.top += (rect.bottom - rect.top) / 2 - 1;
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    const bool rtl = IsRightToLeft(*this);
    const int glyph = GlyphSize(*this);
    RECT box;
    // The box is centred vertically. A 20-pixel row with a 16-pixel glyph puts its top 2 pixels
    // down.
    box.top = rect.top + (rect.bottom - rect.top - glyph) / 2;
    box.bottom = box.top + glyph;
    box.left = rtl ? rect.right - kGlyphGap - glyph : rect.left + kGlyphGap;
    box.right = box.left + glyph;

    const TMenu* menu = GetParentMenu();
    const TImageList* images = menu ? menu->Images() : nullptr;
    const COLORREF textColour =
        !enabled_ ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    if (images && images->ValidIndex(imageIndex_)) {
        // A checked item that has a picture shows a sunken frame one pixel outside the box instead
        // of a tick.
        if (checked_) {
            RECT frame = box;
            InflateRect(&frame, 1, 1);
            DrawEdge(dc, &frame, BDR_SUNKENOUTER, BF_RECT);
        }
        // Images narrower or shorter than the glyph column are centred in the box. enabled_ is
        // passed so a disabled item's image can be drawn differently.
        images->Draw(dc, box.left + (glyph - images->Width()) / 2, box.top + (glyph - images->Height()) / 2,
                     imageIndex_, enabled_);
    } else if (checked_) {
        DrawCheck(dc, box, radioItem_, textColour);
    }

    ScopedSelectObject font(dc, default_ ? BoldMenuFont() : MenuFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, textColour);
    RECT text = rect;
    // The caption and the shortcut share one text rect and are aligned to its opposite sides. The
    // rect runs from the glyph column to kEndGap short of the far edge.
    if (rtl) {
        text.right = box.left - kTextGap;
        text.left += kEndGap;
    } else {
        text.left = box.right + kTextGap;
        text.right -= kEndGap;
    }
    const UINT align = rtl ? DT_RIGHT | DT_RTLREADING : DT_LEFT;
    // The caption is drawn without DT_NOPREFIX so that "&" underlines the access key. The shortcut
    // uses DT_NOPREFIX so that any "&" in it stays literal.
    DrawTextW(dc, Widen(caption_).c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | align);
    if (shortCut_ != scNone) {
        const UINT farSide = rtl ? DT_LEFT : DT_RIGHT;
        DrawTextW(dc, Widen(ShortCutText()).c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | farSide);
    }
}

} // namespace qm
