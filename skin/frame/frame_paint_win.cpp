// The skinned frame's paint: the border pieces, the caption band composed
// off-screen (top piece, caption text, caption buttons) and copied in one
// BitBlt, and the menu strip.
#include <exception>

#include "base/text_win.h"
#include "skin/frame/frame_region_win.h"
#include "skin/frame/menu_strip_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

// With DT_CALCRECT, DrawTextW only measures the text into the rect and draws nothing. DT_NOPREFIX
// shows '&' as is. PaintCaptionText and CaptionTextWidth both measure with this format, so their
// widths agree.
constexpr UINT kMeasureFormat = DT_CALCRECT | DT_NOPREFIX | DT_NOCLIP | DT_SINGLELINE;
// DT_END_ELLIPSIS cuts text that overruns the placed rect and ends it with an ellipsis.
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr UINT kCaptionFormatRtl = kCaptionFormat | DT_RIGHT | DT_RTLREADING;

// Nothing is drawn for an empty bitmap or an inverted target, but a zero-width target still
// passes. The strip frame comes from PieceFrame(active, piece.Frame), and trans overrides the
// transparency of the piece's own style.
void DrawPiece(HDC dc, const TDataSkinObject& piece, const RECT& target, bool stacked, bool trans, bool active) {
    if (piece.Bitmap.Empty() || target.right < target.left || target.bottom < target.top) return;
    PieceStyle style = FramePieceStyle(piece, stacked);
    style.trans = trans;
    DrawSliced(dc, target, {&piece.Bitmap, piece.Frame, PieceFrame(active, piece.Frame), stacked}, style);
}

RECT ToRect(const SliceRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// Falls back to the stock DEFAULT_GUI_FONT when the skin has no caption font.
HFONT CaptionFontOf(const TSkinObjects& skin) {
    return skin.CaptionFont ? skin.CaptionFont.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

} // namespace

// Paints only with skin data loaded, frames enabled, painting on and the form running or
// reapplying. Captionless windows and maximized MDI children are left alone. Any exception is
// swallowed.
void TWinSkinForm::RepaintFrameInto(HDC dc) {
    if (!data_ || !framesEnabled_ || !framePainting_) return;
    if (state_ != fsRunning && state_ != fsReapplying) return;
    if (traits_.Captionless()) return;
    if (traits_.kind == FrameKind::MdiChild && show_ == ShowState::Maximized) return;
    try {
        if (dc) {
            PaintFrame(dc);
        } else {
            // A null dc means the caller has none, so the window DC is taken for the whole frame.
            ScopedWindowDC windowDC(window_);
            if (windowDC) PaintFrame(windowDC);
        }
    } catch (const std::exception&) {
        // A fault while painting leaves the frame as it was.
    } catch (...) {
    }
}

// Order: make sure the frame picture fits, copy the caption band, then the sides and bottom, then
// the menu strip. For a 400x300 window with caption 30 and borders 4, the left copy is x 0..4, y
// 30..300, the right is x 396..400, and the bottom is x 4..396, y 296..300.
void TWinSkinForm::PaintFrame(HDC dc) {
    RECT wr;
    GetWindowRect(window_, &wr);
    const int width = wr.right - wr.left;
    const int height = wr.bottom - wr.top;
    if (width <= 0 || height <= 0) return;
    if (!BuildFramePicture(width, height)) return;
    PaintCaptionBand(dc, width, height);
    // A minimized window's band is its full height, so nothing else is left to copy.
    if (show_ == ShowState::Minimized) return;
    // The sides and the bottom as they lie in the frame picture.
    BitmapDC picture(*currentPicture_);
    const int below = metrics_.caption;
    BitBlt(dc, 0, below, metrics_.left, height - below, picture, 0, below, SRCCOPY);
    BitBlt(dc, width - metrics_.right, below, metrics_.right, height - below, picture, width - metrics_.right, below,
           SRCCOPY);
    BitBlt(dc, metrics_.left, height - metrics_.bottom, width - metrics_.left - metrics_.right, metrics_.bottom,
           picture, metrics_.left, height - metrics_.bottom, SRCCOPY);
    PaintMenuStrip(dc, width);
}

// The frame without caption text and buttons depends only on the window's
// size, its show state and whether it is active: it is composed once for
// those and reused by every paint and every button repaint. The active and
// the inactive picture are kept side by side, so activation only copies.
bool TWinSkinForm::BuildFramePicture(int width, int height) {
    const bool minimized = show_ == ShowState::Minimized;
    // Slot 1 holds the active picture, slot 0 the inactive one.
    FramePicture& p = framePictures_[active_ ? 1 : 0];
    if (p.valid && p.bitmap.Width() == width && p.bitmap.Height() == height && p.minimized == minimized) {
        // The band was copied from the other picture, so changing activation forces it to be
        // recomposed.
        if (&p.bitmap != currentPicture_) bandValid_ = false;
        currentPicture_ = &p.bitmap;
        return true;
    }
    // Marked invalid before rebuilding, so an early failure below never leaves a stale picture
    // counted as good.
    p.valid = false;
    bandValid_ = false;
    // The bitmap is recreated only when the size changes; otherwise it is redrawn in place.
    if (p.bitmap.Width() != width || p.bitmap.Height() != height) {
        if (!p.bitmap.Create(width, height)) return false;
    }
    const TSkinObjects& s = Skin();
    // Pixels the pieces key out lie outside the window region; without a
    // region they show the face colour.
    p.bitmap.Fill(s.Colour(ciButtonFace));
    {
        BitmapDC picture(p.bitmap);
        if (!picture.Valid()) return false;
        // Only the top piece can be drawn transparent here; the sides and bottom always get trans
        // false.
        const bool topTrans = s.BorderTop->Trans == 1;
        if (minimized) {
            // Minimized, only the top piece is drawn, stretched over the caption height.
            DrawPiece(picture, *s.BorderTop, {0, 0, width, metrics_.caption}, true, topTrans, active_);
        } else {
            const PieceRects r = FramePieceRects(width, height, metrics_);
            DrawPiece(picture, *s.BorderLeft, ToRect(r.left), false, false, active_);
            DrawPiece(picture, *s.BorderRight, ToRect(r.right), false, false, active_);
            DrawPiece(picture, *s.BorderBottom, ToRect(r.bottom), true, false, active_);
            // The top piece is drawn last, so where its rect meets the others its pixels lie on
            // top.
            DrawPiece(picture, *s.BorderTop, ToRect(r.top), true, topTrans, active_);
        }
    }
    // Validity and the minimized flag are set only once every piece is drawn.
    p.valid = true;
    p.minimized = minimized;
    currentPicture_ = &p.bitmap;
    return true;
}

// The bitmaps are kept, so the next BuildFramePicture reuses their storage when the size still
// matches.
void TWinSkinForm::ForgetFramePictures() {
    for (FramePicture& p : framePictures_) p.valid = false;
    currentPicture_ = nullptr;
    bandValid_ = false;
}

void TWinSkinForm::PaintCaptionBand(HDC dc, int width, int height) {
    const bool minimized = show_ == ShowState::Minimized;
    // Minimized, the band is the whole window height; otherwise it is the caption height.
    const int bandHeight = minimized ? height : metrics_.caption;
    // Called again because PaintCaptionButton comes here directly; after PaintFrame it is a cache
    // hit.
    if (bandHeight <= 0 || !BuildFramePicture(width, height)) return;
    // A new band size drops the old band.
    if (captionBitmap_.Width() != width || captionBitmap_.Height() != bandHeight) {
        bandValid_ = false;
        if (!captionBitmap_.Create(width, bandHeight)) return;
    }
    {
        BitmapDC band(captionBitmap_);
        if (!band.Valid()) return;
        // The band of the last paint serves again while nothing it shows
        // has changed (a paint of the frame alone, as after a move).
        ReadMdiChildMaximized();
        // The key holds the padded caption text, the maximized-MDI-child flag and each button's
        // state, in button order.
        CaptionBandKey key{CaptionText(), mdiChildMaximized_, {}};
        bool asksWindow = false;
        for (const auto& button : buttons_) {
            key.buttonStates.push_back(button->StateValue);
            const int v = button->Data().Visibility;
            // A button whose Visibility lies in 1000..2000 inclusive turns reuse off: the band is
            // recomposed on every paint.
            asksWindow = asksWindow || (v >= 1000 && v <= 2000);
        }
        if (!bandValid_ || asksWindow || !(key == bandKey_)) {
            {
                // Starting from the top rows of the frame picture wipes the previous text and
                // buttons.
                BitmapDC picture(*currentPicture_);
                BitBlt(band, 0, 0, width, bandHeight, picture, 0, 0, SRCCOPY);
            }
            // Buttons are updated before the text is drawn and placed after it.
            UpdateCaptionButtons();
            PaintCaptionText(band, width, key.text);
            PlaceCaptionButtons(width);
            for (auto& button : buttons_) {
                // Menu-strip-aligned buttons are skipped here; the menu bar draws them.
                if (!button->Visible || button->Data().Align == kAlignMenuStrip) continue;
                DrawCaptionButton(band, *button,
                                  CaptionButtonFrame(button->StateValue, button->Data().Frame, active_,
                                                     button->Enabled, false));
            }
            // Flushes the thread's batched GDI calls so the drawing into the band is finished
            // before it is copied and kept.
            GdiFlush();
            // The key is stored only after a full composition, so a failed pass never matches next
            // time.
            bandKey_ = std::move(key);
            bandValid_ = true;
        }
        BitBlt(dc, 0, 0, width, bandHeight, band, 0, 0, SRCCOPY);
    }
    SetBkMode(dc, OPAQUE);
}

// Measures the text with the caption font and hands the size and the title piece's margins to
// PlaceCaptionText. It draws the title back, sliced horizontally (frame 1 of 2 active, 2
// inactive), then the text in the placed rect.
void TWinSkinForm::PaintCaptionText(HDC dc, int width, const std::wstring& text) {
    const TSkinObjects& s = Skin();
    const TDataSkinTitle& title = *s.Title;
    ScopedSelectObject font(dc, CaptionFontOf(s));
    SetTextColor(dc, s.Colour(active_ ? ciTitleTextActive : ciTitleTextNoActive));
    // Transparent so the text lies over the back; the old mode is restored at the end.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    RECT measured{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, kMeasureFormat);

    CaptionTextInput in;
    in.windowWidth = width;
    in.captionHeight = metrics_.caption;
    in.textWidth = measured.right - measured.left;
    in.textHeight = measured.bottom - measured.top;
    in.alignment = title.TextAlignment;
    in.textShift = title.LeftWidth;
    in.textShiftVert = title.TopHeight;
    in.textRightClip = title.RightWidth;
    in.backLeft = title.TXTBackleft;
    in.backRight = title.TXTBackRight;
    in.rightReserve = rightReserve_;
    in.rightToLeft = traits_.rightToLeft;
    in.popup = (style_ & WS_POPUP) != 0;
    in.dialogFrame = traits_.border == BorderKind::DialogFrame;
    const CaptionTextPlace place = PlaceCaptionText(in);
    // captionTextRect_ spans the back horizontally and the text vertically.
    captionTextRect_ = {place.back.left, place.text.top, place.back.right, place.text.bottom};

    if (!title.Bitmap.Empty() && place.back.right > place.back.left)
        DrawHorzSliced(dc, ToRect(place.back), {&title.Bitmap, 2, active_ ? 1 : 2, true},
                       {{title.TXTBackleft, 0, title.TXTBackRight, 0}, false, true});
    RECT textRect = ToRect(place.text);
    // With no width left for the text, it is skipped.
    if (textRect.right > textRect.left)
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
                  traits_.rightToLeft ? kCaptionFormatRtl : kCaptionFormat);
    SetBkMode(dc, oldMode);
}

// The strip lies between the side borders just under the caption. With width 400, borders 4,
// caption 30 and menu 20 it is {4,30,396,50}. Without a menu bar it is filled with the face brush.
void TWinSkinForm::PaintMenuStrip(HDC dc, int width) {
    if (menuHeight_ <= 0) return;
    const RECT strip{metrics_.left, metrics_.caption, width - metrics_.right, metrics_.caption + menuHeight_};
    if (menuBar_) {
        menuBar_->Paint(dc, strip);
        return;
    }
    FillRect(dc, &strip, Skin().FaceBrush.Get());
}

void TWinSkinForm::DrawCaptionButton(HDC dc, TWinSysButton& button, int frame) {
    const TDataSkinSysButton& d = button.Data();
    // A system-icon button with no bitmap of its own shows the window icon scaled to its rect, or
    // else iconBitmap_ with magenta keyed out.
    if (IsSystemIconAction(d.Action) && d.Bitmap.Empty()) {
        const RECT& r = button.Rect;
        if (HICON icon = WindowIcon())
            DrawIconEx(dc, r.left, r.top, icon, r.right - r.left, r.bottom - r.top, 0, nullptr, DI_NORMAL);
        else if (!iconBitmap_.Empty())
            TransparentBlit(dc, r, iconBitmap_, kSkinMagenta);
        return;
    }
    // Other buttons without a bitmap draw nothing; frame indexes the button's strip.
    if (d.Bitmap.Empty()) return;
    DrawStripFrame(dc, button.Rect, {&d.Bitmap, d.Frame, frame, false}, {{}, false, true});
}

// A single button is repainted by recomposing the caption band, whose key now differs in that
// button's state.
void TWinSkinForm::PaintCaptionButton(TWinSysButton& button) {
    if (!button.Visible) return;
    // The whole frame is repainted so the menu bar redraws its buttons.
    if (button.Data().Align == kAlignMenuStrip) {
        // The menu strip's buttons are the menu bar's to draw.
        RepaintFrameInto(nullptr);
        return;
    }
    if (!data_ || !framesEnabled_ || (state_ != fsRunning && state_ != fsReapplying)) return;
    try {
        ScopedWindowDC dc(window_);
        RECT wr;
        GetWindowRect(window_, &wr);
        if (dc) PaintCaptionBand(dc, wr.right - wr.left, wr.bottom - wr.top);
    } catch (...) {
    }
}

// The text is padded with one leading and two trailing spaces, so "Mail" becomes " Mail  ". That
// padding counts in the measured width and in the band key.
std::wstring TWinSkinForm::CaptionText() const {
    std::wstring text;
    if (unicode_) {
        text = WindowTextWide(window_);
    } else {
        char buffer[1000] = {};
        const LRESULT got = SendMessageA(window_, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
        // The first call sizes the wide string and the second converts into it. got is the copied
        // character count without the terminator; zero gives an empty text.
        const int n = MultiByteToWideChar(CP_ACP, 0, buffer, static_cast<int>(got), nullptr, 0);
        text.assign(static_cast<size_t>(n), L'\0');
        MultiByteToWideChar(CP_ACP, 0, buffer, static_cast<int>(got), text.data(), n);
    }
    return L" " + text + L"  ";
}

// Returns 0 when no DC can be had.
int TWinSkinForm::CaptionTextWidth() {
    ScopedGetDC dc(window_);
    if (!dc) return 0;
    ScopedSelectObject font(dc, CaptionFontOf(Skin()));
    const std::wstring text = CaptionText();
    RECT measured{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, kMeasureFormat);
    return measured.right - measured.left;
}

HICON TWinSkinForm::WindowIcon() const {
    // The small icon is preferred; the big one is asked for only when there is none, and the
    // result is null when neither exists.
    auto icon = reinterpret_cast<HICON>(SendMessageW(window_, WM_GETICON, ICON_SMALL, 0));
    if (!icon) icon = reinterpret_cast<HICON>(SendMessageW(window_, WM_GETICON, ICON_BIG, 0));
    return icon;
}

void TWinSkinForm::BuildIconBitmap() {
    // Cleared first, so any failure below leaves the bitmap empty.
    iconBitmap_.Clear();
    HICON source = WindowIcon();
    if (!source) source = reinterpret_cast<HICON>(GetClassLongPtrW(window_, GCLP_HICONSM));
    if (!source) source = reinterpret_cast<HICON>(GetClassLongPtrW(window_, GCLP_HICON));
    const int cx = GetSystemMetrics(SM_CXSMICON);
    const int cy = GetSystemMetrics(SM_CYSMICON);
    if (!source) {
        // With no icon anywhere, the skin's small application icon is cloned; if that is empty
        // too, iconBitmap_ stays empty.
        const TBitmap& appIcon = Skin().SmallAppIcon();
        if (!appIcon.Empty()) iconBitmap_ = appIcon.Clone();
        return;
    }
    // Drawn at the small size straight from the icon, as the caption button
    // draws it: a scaled copy made first only costs the start a round of
    // icon objects.
    if (!iconBitmap_.Create(cx, cy)) return;
    // Magenta under the icon marks its transparent pixels for the TransparentBlit in
    // DrawCaptionButton.
    iconBitmap_.Fill(kSkinMagenta);
    BitmapDC dc(iconBitmap_);
    DrawIconEx(dc, 0, 0, source, cx, cy, 0, nullptr, DI_NORMAL);
}

} // namespace qm
