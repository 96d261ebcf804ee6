/*
 * Publishes the two tab pictures as object properties and paints the tabs itself: the
 * TCS_OWNERDRAWFIXED style makes each tab's drawing arrive as a reflected CN_DRAWITEM. Each
 * picture has its own PictureBitmap, decoded again only when that picture's revision changes.
 * PicturesChanged invalidates the whole window so the tabs are drawn anew.
 */
#include "framework/picture_page_control_win.h"

#include <commctrl.h>

#include "base/text_win.h"
#include "framework/bitmap_win.h"
#include "framework/private_messages.h"

namespace qm {

const ClassInfo& TPicturePageControl::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TPicturePageControl", &TPageControl::StaticClassInfo(),
                    [](TComponent* o) { return new TPicturePageControl(o); });
        using P = Published<TPicturePageControl>;
        c.Add(P::Object("TabBackGround", [](TPicturePageControl& p) { return &p.tabBackGround_; }));
        c.Add(P::Object("TabBackGroundActive", [](TPicturePageControl& p) { return &p.tabBackGroundActive_; }));
        return c;
    }();
    return info;
}

TPicturePageControl::TPicturePageControl(TComponent* owner) : TPageControl(owner) {}

void TPicturePageControl::PicturesChanged() {
    if (HandleAllocated()) InvalidateRect(Handle(), nullptr, TRUE);
}

void TPicturePageControl::CreateParamsFor(CreateParams& p) {
    TPageControl::CreateParamsFor(p);
    p.style |= TCS_OWNERDRAWFIXED;
}

bool TPicturePageControl::Dispatch(TMessage& m) {
    static const MessageEntry<TPicturePageControl> table[] = {
        {CN_DRAWITEM, &TPicturePageControl::CnDrawItem},
    };
    // The table is tried first; any other message goes to the page control's own dispatch.
    return DispatchIn(this, table, m) || TPageControl::Dispatch(m);
}

void TPicturePageControl::CnDrawItem(TMessage& m) {
    const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(m.lParam);
    // Answers TRUE even for a missing struct or an item ID of -1, which get no drawing.
    m.result = TRUE;
    if (!d || d->itemID == static_cast<UINT>(-1)) return;
    const bool active = static_cast<int>(d->itemID) == TabIndex();
    // The selected tab uses the active picture only when that one has data; otherwise the normal
    // picture.
    const TBitmap& image =
        active && !tabBackGroundActive_.Empty() ? activeImage_.Of(tabBackGroundActive_) : image_.Of(tabBackGround_);
    const RECT& r = d->rcItem;
    if (!image.Empty()) {
        BitmapDC source(image);
        SetStretchBltMode(d->hDC, COLORONCOLOR);
        StretchBlt(d->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, source, 0, 0, image.Width(),
                   image.Height(), SRCCOPY);
    } else {
        FillRect(d->hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
    }
    // A tab ID at or past the page count gets its background but no caption.
    if (static_cast<int>(d->itemID) >= PageCount()) return;
    const std::wstring text = Widen(Pages(static_cast<int>(d->itemID))->Caption());
    RECT textRect = r;
    // Restoring the saved state gives back the font, background mode and text colour the tab
    // control had set.
    const int saved = SaveDC(d->hDC);
    SelectObject(d->hDC, FontHandle());
    SetBkMode(d->hDC, TRANSPARENT);
    SetTextColor(d->hDC, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(d->hDC, text.c_str(), static_cast<int>(text.size()), &textRect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    RestoreDC(d->hDC, saved);
}

} // namespace qm
