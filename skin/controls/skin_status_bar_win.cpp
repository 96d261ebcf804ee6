/*
 * Paints a status bar wholly from the skin, but only while the skin's StatusBar section has an
 * image; otherwise every message goes on and the bar draws itself. Draw builds the whole bar in an
 * off-screen bitmap and copies it to the screen in one BitBlt. A simple bar, or one with no parts,
 * becomes one panel. Otherwise each part becomes its own panel, with its bevel taken from the
 * part's type flags. AfterMessage repaints after any message that changes text, parts or simple
 * mode.
 */
#include "skin/controls/skin_status_bar_win.h"

#include <commctrl.h>

#include "base/text_win.h"
#include "framework/bitmap_win.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

// The panel frames of the strip: sunken, flat, raised.
int BevelFrame(UINT type) {
    // SBT_NOBORDERS is tested first, so a panel with both it and SBT_POPOUT gets frame 2.
    if (type & SBT_NOBORDERS) return 2;
    if (type & SBT_POPOUT) return 3;
    return 1;
}

// The control's font without bold, italic or lines.
FontHandle RegularFont(HFONT font) {
    LOGFONTW lf{};
    // A null font, or one GetObjectW cannot describe, falls back to the description of
    // DEFAULT_GUI_FONT before the style is stripped.
    if (!font || !GetObjectW(font, sizeof lf, &lf)) GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = lf.lfUnderline = lf.lfStrikeOut = 0;
    return FontHandle(CreateFontIndirectW(&lf));
}

} // namespace

// Draw and DrawPanel dereference StatusBar() without a check, so they may run only after this has
// returned true.
bool TSkinStatusBar::HasImage() const {
    const auto* edges = Skin().StatusBar();
    return edges && !edges->Bitmap.Empty();
}

bool TSkinStatusBar::Filter(TMessage& m) {
    if (!TSkinControlBase::Filter(m)) return false;
    // No image: the message goes on untouched and the native bar paints as usual.
    if (!HasImage()) return true;
    return PaintAlone(m);
}

void TSkinStatusBar::AfterMessage(TMessage& m) {
    switch (m.msg) {
    case WM_PAINT:
        break;  // painted in the filter
    case SB_SETTEXTA:
    case SB_SETTEXTW:
    case SB_SIMPLE:
    case SB_SETPARTS:
        // Text and layout changes can touch every panel, so the whole bar is repainted.
        Repaint();
        break;
    default:
        TSkinControlBase::AfterMessage(m);
        break;
    }
}

bool TSkinStatusBar::Simple() const {
    // SB_GETPARTS with a zero count returns the number of parts, so a bar with no parts is also
    // drawn as one panel.
    return SendMessageW(Control(), SB_ISSIMPLE, 0, 0) != 0 || SendMessageW(Control(), SB_GETPARTS, 0, 0) <= 0;
}

void TSkinStatusBar::Draw(HDC dc, const RECT& rect) {
    if (!HasImage()) return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return;
    // The inner scope ends the memory DC before the bitmap is selected into the source DC, because
    // a bitmap can be selected into only one DC at a time.
    TBitmap canvas(width, height);
    if (canvas.Empty()) return;
    {
        BitmapDC memory(canvas);
        FillFace(memory, rect);
        FontHandle font = RegularFont(TextFont());
        ScopedSelectObject selectFont(memory, font.Get());
        const int colour = Skin().StatusBar()->NormalColour;
        // A negative skin colour means none is set; the button text colour is used instead.
        SetTextColor(memory, colour >= 0 ? static_cast<COLORREF>(colour) : Skin().Colour(ciButtonText));
        SetBkMode(memory, TRANSPARENT);
        if (Simple()) {
            std::wstring text;
            // The published SimpleText property wins when the control object has it; otherwise the
            // window text is shown.
            if (const auto simple = PublishedText(ControlObject(), "SimpleText")) text = Widen(*simple);
            else text = Text();
            DrawPanel(memory, rect, text, 0);
        } else {
            const int parts = static_cast<int>(SendMessageW(Control(), SB_GETPARTS, 0, 0));
            for (int i = 0; i < parts; ++i) {
                RECT r{};
                SendMessageW(Control(), SB_GETRECT, i, reinterpret_cast<LPARAM>(&r));
                // The last panel always runs to the canvas's right edge, whatever width the
                // control reports for it.
                if (i == parts - 1) r.right = width;
                // The low word holds the text length and the high word holds the SBT_* type flags.
                const LRESULT info = SendMessageW(Control(), SB_GETTEXTLENGTHW, i, 0);
                const UINT type = HIWORD(info);
                // Owner-drawn panels get only the face fill, since their content belongs to the
                // owner.
                if (type & SBT_OWNERDRAW) continue;
                // One extra character holds the terminator SB_GETTEXTW writes; the resize then
                // drops it.
                std::wstring text(static_cast<size_t>(LOWORD(info)) + 1, L'\0');
                SendMessageW(Control(), SB_GETTEXTW, i, reinterpret_cast<LPARAM>(text.data()));
                text.resize(LOWORD(info));
                DrawPanel(memory, r, text, type);
            }
        }
        if (GetWindowLongW(Control(), GWL_STYLE) & SBARS_SIZEGRIP) DrawSizeGrip(memory, rect);
    }
    BitmapDC source(canvas);
    BitBlt(dc, rect.left, rect.top, width, height, source, 0, 0, SRCCOPY);
}

// The text is taken by value so that its leading tabs can be stripped. At most two tabs count:
// "\t\tOK" is right-aligned, and "\t\t\tX" is drawn right-aligned as "\tX".
void TSkinStatusBar::DrawPanel(HDC dc, const RECT& r, std::wstring text, UINT type) const {
    DrawFaceByState(dc, r, *Skin().StatusBar(), BevelFrame(type));
    // A tab before the text centres it, two right-align it.
    UINT align = DT_LEFT;
    size_t tabs = 0;
    while (tabs < text.size() && tabs < 2 && text[tabs] == L'\t') ++tabs;
    text.erase(0, tabs);
    if (tabs == 1) align = DT_CENTER;
    if (tabs == 2) align = DT_RIGHT;
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    // Right-to-left reading swaps left and right alignment and leaves centred text as it is.
    if (type & SBT_RTLREADING) {
        if (align == DT_LEFT) align = DT_RIGHT;
        else if (align == DT_RIGHT) align = DT_LEFT;
        flags |= DT_RTLREADING;
    }
    if (text.empty()) text = L" ";
    RECT textRect = r;
    // The 3-pixel inset on each side keeps the text off the panel's bevel.
    InflateRect(&textRect, -3, 0);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect, flags | align);
}

void TSkinStatusBar::DrawSizeGrip(HDC dc, const RECT& rect) const {
    const auto* extra = Skin().ExtraImages();
    if (!extra || extra->Bitmap.Empty()) return;
    // The strip holds five equal frames; an 80-pixel-wide strip gives 16-pixel frames. The fifth
    // frame is centred in a frame-sized corner at the bottom right.
    const int frameWidth = extra->Bitmap.Width() / 5;
    const int frameHeight = extra->Bitmap.Height();
    const RECT corner{rect.right - frameWidth, rect.bottom - frameHeight, rect.right, rect.bottom};
    DrawCenteredGlyph(dc, corner, StripFrame{&extra->Bitmap, 5, 5, false}, PieceStyle{{}, false, extra->Trans == 1});
}

} // namespace qm
