/*
 * Implements owner-drawn push buttons that show a glyph beside the caption, and a button that
 * opens a drop-down menu. TBitBtn publishes its properties to the description reader and switches
 * its window to BS_OWNERDRAW. It paints itself on CN_DRAWITEM: the frame first, then the glyph and
 * caption through DrawGlyphAndCaption. The glyph comes from the Glyph picture, split into
 * NumGlyphs images, or else from the image list. TMenuButton opens its popup menu on a click
 * instead of clicking.
 */
#include "framework/glyph_buttons_win.h"

#include <algorithm>

#include "base/text_win.h"
#include "framework/image_list_win.h"
#include "framework/menus_win.h"

namespace qm {

namespace {
const StringVector kBitBtnKindNames = {"bkCustom", "bkOK",    "bkCancel", "bkHelp",   "bkYes", "bkNo",
                                       "bkClose",  "bkAbort", "bkRetry",  "bkIgnore", "bkAll"};

// The result of a button that answers "yes to all".
constexpr TModalResult kModalAll = mrNo + 1;

// Rows of kKindLooks are indexed by the TBitBtnKind value in SetKind, so they must keep the enum's
// order; bkHelp and bkClose set no modal result.
struct KindLook {
    const char* caption;
    TModalResult result;
};
// Captions and results of the standard kinds, by kind.
const KindLook kKindLooks[] = {
    {"", mrNone},      {"OK", mrOk},          {"Cancel", mrCancel}, {"&Help", mrNone},
    {"&Yes", mrYes},   {"&No", mrNo},         {"&Close", mrNone},   {"Abort", mrAbort},
    {"&Retry", mrRetry}, {"&Ignore", mrIgnore}, {"&All", kModalAll},
};
} // namespace

const ClassInfo& TBitBtn::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TBitBtn", &TButton::StaticClassInfo(), [](TComponent* o) { return new TBitBtn(o); });
        using P = Published<TBitBtn>;
        c.Add(P::Object("Glyph", [](TBitBtn& b) { return &b.glyph_; }));
        c.Add(P::Enum("Kind", kBitBtnKindNames, &TBitBtn::Kind, &TBitBtn::SetKind, bkCustom));
        c.Add(P::Enum("Layout", kButtonLayoutNames, &TBitBtn::Layout, &TBitBtn::SetLayout, blGlyphLeft));
        c.Add(P::Integer("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin, -1));
        c.Add(P::Integer("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs, 1));
        c.Add(P::Reference<TImageList>("Images", &TBitBtn::Images, &TBitBtn::SetImages));
        c.Add(P::Integer("ImageIndex", &TBitBtn::ImageIndex, &TBitBtn::SetImageIndex, -1));
        c.Add(P::Integer("DisabledIndex", &TBitBtn::DisabledIndex, &TBitBtn::SetDisabledIndex, -1));
        c.Add(P::Integer("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing, 4));
        return c;
    }();
    return info;
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {}

void TBitBtn::SetNumGlyphs(int v) {
    // Out-of-range counts are pulled in rather than rejected: 0 becomes 1 and 7 becomes 4.
    numGlyphs_ = std::clamp(v, 1, 4);
    Invalidate();
}

void TBitBtn::SetKind(TBitBtnKind v) {
    kind_ = v;
    // While the description is being read, only the kind is recorded; the caption and modal result
    // are left to what the description itself sets.
    if (v == bkCustom || IsLoading()) return;
    SetCaption(kKindLooks[v].caption);
    SetModalResult(kKindLooks[v].result);
    // These only ever switch Default or Cancel on; picking another kind later does not clear them.
    if (v == bkOK || v == bkYes) SetDefault(true);
    if (v == bkCancel || v == bkNo) SetCancel(true);
}

void TBitBtn::CreateParamsFor(CreateParams& p) {
    TButton::CreateParamsFor(p);
    // Button types share the low style bits, so the push-button types are cleared before the
    // owner-draw type is set.
    p.style = (p.style & ~(BS_DEFPUSHBUTTON | BS_PUSHBUTTON)) | BS_OWNERDRAW;
}

bool TBitBtn::Dispatch(TMessage& m) {
    static const MessageEntry<TBitBtn> table[] = {{CN_DRAWITEM, &TBitBtn::CnDrawItem}};
    return DispatchIn(this, table, m) || TButton::Dispatch(m);
}

GlyphImages TBitBtn::ShownGlyph(bool disabled) {
    if (!glyph_.Empty()) return strip_.For(glyph_, numGlyphs_);
    // Without a glyph, the image list's picture stands in as a one-picture glyph.
    const TImageList* images = Images();
    if (!images) return {};
    // The disabled picture is used only when its index is valid in the list; otherwise the normal
    // index is drawn.
    return ImageListGlyph(images, disabled && images->ValidIndex(disabledIndex_) ? disabledIndex_ : imageIndex_);
}

void TBitBtn::CnDrawItem(TMessage& m) {
    const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(m.lParam);
    RECT r = d->rcItem;
    const bool pressed = d->itemState & ODS_SELECTED;
    const bool disabled = d->itemState & ODS_DISABLED;
    const bool focused = d->itemState & ODS_FOCUS;
    // A default or focused button gets a one-pixel dark outline, and everything else is drawn one
    // pixel inside it.
    if (Default() || focused) {
        FrameRect(d->hDC, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    DrawFrameControl(d->hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    ScopedSelectObject font(d->hDC, FontHandle());
    SetTextColor(d->hDC, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    RECT content = r;
    InflateRect(&content, -3, -3);
    // The content shifts by one pixel right and down so that the button looks pushed in.
    if (pressed) OffsetRect(&content, 1, 1);
    const GlyphSettings s{ShownGlyph(disabled), layout_, margin_, spacing_};
    DrawGlyphAndCaption(d->hDC, content, s, Widen(Caption()), disabled ? gsDisabled : pressed ? gsPressed : gsUp);
    if (focused) {
        InflateRect(&r, -3, -3);
        DrawFocusRect(d->hDC, &r);
    }
    m.result = TRUE;
}

// TMenuButton

const ClassInfo& TMenuButton::StaticClassInfo() {
    static const ClassInfo info("TMenuButton", &TBitBtn::StaticClassInfo(),
                                [](TComponent* o) { return new TMenuButton(o); });
    return info;
}

TMenuButton::TMenuButton(TComponent* owner) : TBitBtn(owner) {}

void TMenuButton::Click() {
    // With no menu, or no window to place the menu under, the button acts as an ordinary TBitBtn
    // click.
    if (!menu_ || !HandleAllocated()) {
        TBitBtn::Click();
        return;
    }
    RECT r;
    GetWindowRect(Handle(), &r);
    // The popup component is set before the menu opens, so the menu is told which button opened
    // it.
    menu_->SetPopupComponent(this);
    // The menu opens at the button's bottom-left corner, in screen coordinates taken from
    // GetWindowRect.
    menu_->Popup(r.left, r.bottom);
}

} // namespace qm
