/*
 * Skins media players. Each button's state comes from a published integer bit set in which bit n
 * stands for button n: "VisibleButtons", "EnabledButtons" and "ColoredButtons". Button rectangles
 * come from MediaButtonSpanOf over the client width. Mouse messages track hot_ and pressed_, and
 * ButtonFrame combines these with the enabled bit into a [Buttons] frame number. Draw composes the
 * panel on an offscreen bitmap kept between paints and copies it to the window once. Glyphs are
 * resource pictures cached by name, or drawn symbols when no picture exists. The filter paints
 * alone only when the skin has a Button bitmap.
 */
#include "skin/controls/skin_media_player_win.h"

#include <span>

#include "base/text_win.h"
#include "framework/media_player_layout.h"
#include "framework/media_player_win.h"
#include "framework/persistent.h"
#include "skin/controls/media_player_rules.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {
constexpr int kGlyphInset = 3;
} // namespace

unsigned TSkinMP::ButtonSet(const char* property) const {
    // A missing property, or a missing control object, reads as 0, meaning no buttons in that set.
    return static_cast<unsigned>(PublishedInteger(ControlObject(), property).value_or(0));
}

RECT TSkinMP::ButtonRect(int button) const {
    RECT client;
    GetClientRect(Control(), &client);
    const MediaButtonSpan span = MediaButtonSpanOf(ButtonSet("VisibleButtons"), button, client.right);
    // An empty or inverted span gives an empty rectangle, which no point can fall inside.
    if (span.right <= span.left) return RECT{};
    return RECT{span.left, 0, span.right, client.bottom};
}

int TSkinMP::ButtonAt(LPARAM point) const {
    // The casts to short keep coordinates left of or above the control negative instead of large
    // positive values.
    const POINT pt{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
    for (int b = 0; b < kMediaButtonCount; ++b) {
        const RECT r = ButtonRect(b);
        if (PtInRect(&r, pt)) return b;
    }
    return -1;
}

bool TSkinMP::ButtonEnabled(int button) const {
    return EnabledLook() && (ButtonSet("EnabledButtons") & (1u << button)) != 0;
}

int TSkinMP::ButtonFrame(int button) const {
    // Frame 0 marks a button outside the range or not in the visible set, and Draw skips it; with
    // VisibleButtons 0b101, button 1 gets 0.
    if (button < 0 || button >= kMediaButtonCount || !(ButtonSet("VisibleButtons") & (1u << button))) return 0;
    MediaButtonFacts f;
    f.enabled = ButtonEnabled(button);
    f.pressed = pressed_ == button;
    f.hot = hot_ == button;
    return MediaButtonFrame(f);
}

bool TSkinMP::Filter(TMessage& m) {
    if (!TSkinControlBase::Filter(m)) return false;
    const TDataSkinButton* face = Skin().Button.get();
    if (!face || face->Bitmap.Empty()) return true;
    return PaintAlone(m);
}

void TSkinMP::AfterMessage(TMessage& m) {
    TSkinControlBase::AfterMessage(m);
    switch (m.msg) {
    case WM_MOUSEMOVE:
        SetHot(ButtonAt(m.lParam));
        TrackMouseLeave();
        break;
    case WM_MOUSELEAVE: SetHot(-1); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const int hit = ButtonAt(m.lParam);
        // A press counts only on an enabled button; pressing a disabled button or a gap clears
        // pressed_.
        pressed_ = hit >= 0 && ButtonEnabled(hit) ? hit : -1;
        Repaint();
        break;
    }
    case WM_LBUTTONUP:
    // Releasing the mouse or losing capture ends the press; a repaint follows only if a press was
    // being shown.
    case WM_CAPTURECHANGED:
        if (pressed_ >= 0) {
            pressed_ = -1;
            Repaint();
        }
        break;
    default: break;
    }
}

void TSkinMP::SetHot(int button) {
    if (button == hot_) return;
    hot_ = button;
    Repaint();
}

void TSkinMP::Draw(HDC dc, const RECT& rect) {
    const TDataSkinButton* face = Skin().Button.get();
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    if (!face || face->Bitmap.Empty() || w <= 0 || h <= 0) return;
    // The offscreen bitmap is recreated only when the size changes.
    if (offscreen_.Width() != w || offscreen_.Height() != h) offscreen_.Create(w, h);
    BitmapDC picture(offscreen_);
    if (!picture.Valid()) return;
    // The face goes down first, so gaps between buttons and hidden buttons show the face colour.
    FillFace(picture, {0, 0, w, h});
    // Client and window rects coincide: the player has no border.
    for (int b = 0; b < kMediaButtonCount; ++b) {
        const int frame = ButtonFrame(b);
        if (frame == 0) continue;
        const RECT r = ButtonRect(b);
        DrawFaceByState(picture, r, *face, frame);
        DrawGlyph(picture, r, b);
    }
    // The finished picture reaches the window in one copy.
    BitBlt(dc, rect.left, rect.top, w, h, picture, 0, 0, SRCCOPY);
}

void TSkinMP::DrawGlyph(HDC dc, const RECT& r, int button) const {
    const bool enabled = ButtonEnabled(button);
    const bool colored = (ButtonSet("ColoredButtons") & (1u << button)) != 0;
    const PropInfo* visible = ControlObject() ? FindProperty(*ControlObject(), "VisibleButtons") : nullptr;
    // The button's name is the entry at the button's index in the property's names list; together
    // with the look, it gives the picture name.
    if (visible && visible->names && static_cast<size_t>(button) < visible->names->size()) {
        const TBitmap& glyph =
            Picture(MediaGlyphName((*visible->names)[static_cast<size_t>(button)], MediaGlyphLook(enabled, colored)));
        if (!glyph.Empty()) {
            const int gw = glyph.Width(), gh = glyph.Height();
            // The glyph is centred; for example, a 30-pixel-wide button with a 16-pixel glyph puts
            // it at left + 7.
            const int x = r.left + ((r.right - r.left) - gw) / 2;
            const int y = r.top + ((r.bottom - r.top) - gh) / 2;
            // The automatic transparent colour: the picture's bottom-left pixel.
            TransparentBlitFrom(dc, {x, y, x + gw, y + gh}, glyph, 0, 0, glyph.Pixel(0, gh - 1), true);
            return;
        }
    }
    // Without a picture, the player's symbol is drawn 3 pixels inside the button on each side.
    RECT symbol = r;
    InflateRect(&symbol, -kGlyphInset, -kGlyphInset);
    const auto kind = static_cast<TMPBtnType>(button);
    DrawMediaSymbol(dc, symbol, kind, MediaSymbolColour(kind, enabled, colored));
}

const TBitmap& TSkinMP::Picture(const std::string& name) const {
    auto found = pictures_.find(name);
    if (found != pictures_.end()) return found->second;
    // The entry is added before loading, so a name with no resource stays cached as an empty
    // bitmap and the lookup is not repeated.
    TBitmap& picture = pictures_[name];
    HMODULE module = GetModuleHandleW(nullptr);
    const std::wstring wide = Widen(name);
    // The lookup searches the process's executable module for an RCDATA resource of that name.
    HRSRC resource = FindResourceW(module, wide.c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const auto* bytes = loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
    if (bytes) picture.LoadFromBytes(std::span<const uint8_t>(bytes, SizeofResource(module, resource)));
    return picture;
}

} // namespace qm
