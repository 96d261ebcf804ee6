/*
 * Skins header controls when the skin has a header image: the filter hands painting to the skin,
 * and Draw lays a face over each item rectangle the control reports, then the item's image and
 * text, and covers the strip right of the last item. Mouse moves choose the hot item through
 * HeaderHotItem and ask for a mouse-leave notice, and leaving clears it. Draw and DrawItem read
 * the same hot_ to pick the face frame and the text colour. Without the image only hot tracking
 * runs and the control paints itself.
 */
#include "skin/controls/skin_header_win.h"

#include <commctrl.h>
#include <algorithm>
#include <windowsx.h>

#include "base/late_comctl_win.h"
#include "skin/controls/header_geometry.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {
constexpr int kItemTextLimit = 260;
constexpr int kImageGap = 4;
} // namespace

bool TSkinHeader::HasImage() const {
    const auto* header = Skin().Header();
    return header && !header->Bitmap.Empty();
}

bool TSkinHeader::Filter(TMessage& m) {
    if (!TSkinControlBase::Filter(m)) return false;
    // Without the image the message goes on to the control's own handling.
    if (!HasImage()) return true;
    return PaintAlone(m);
}

void TSkinHeader::AfterMessage(TMessage& m) {
    switch (m.msg) {
    case WM_MOUSEMOVE:
        SetHot(HeaderHotItem(ItemRects(), GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)));
        TrackMouseLeave();
        break;
    case WM_MOUSELEAVE:
        SetHot(-1);
        break;
    case WM_PAINT:  // drawn in the filter, or left to the control without the image
        break;
    default:
        TSkinControlBase::AfterMessage(m);
        break;
    }
}

void TSkinHeader::SetHot(int item) {
    // Nothing happens when the item is unchanged, so mouse moves within one item cause no repaint.
    if (item == hot_) return;
    hot_ = item;
    if (HasImage()) Repaint();
}

std::vector<SliceRect> TSkinHeader::ItemRects() const {
    std::vector<SliceRect> rects;
    const int count = Header_GetItemCount(Control());
    for (int i = 0; i < count; ++i) {
        RECT r{};
        Header_GetItemRect(Control(), i, &r);
        rects.push_back(ToSliceRect(r));
    }
    return rects;
}

void TSkinHeader::Draw(HDC dc, const RECT& rect) {
    const TDataSkinObject& face = *Skin().Header();
    const std::vector<SliceRect> items = ItemRects();
    const int saved = SaveDC(dc);
    SelectObject(dc, TextFont());
    SetBkMode(dc, TRANSPARENT);
    // right follows the farthest item edge; the area past it, up to the control's right edge, gets
    // the face's first frame.
    int right = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const RECT r{items[i].left, items[i].top, items[i].right, items[i].bottom};
        DrawFaceByState(dc, r, face, static_cast<int>(i) == hot_ ? 2 : 1);
        DrawItem(dc, r, static_cast<int>(i));
        right = std::max(right, items[i].right);
    }
    if (right < rect.right) DrawFaceByState(dc, RECT{right, 0, rect.right, rect.bottom}, face, 1);
    RestoreDC(dc, saved);
}

void TSkinHeader::DrawItem(HDC dc, const RECT& r, int index) {
    // The buffer has one char more than the limit so a text of kItemTextLimit chars still fits
    // with its terminator; cchTextMax gives the control the full size.
    wchar_t buffer[kItemTextLimit + 1] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_FORMAT | HDI_IMAGE;
    item.pszText = buffer;
    item.cchTextMax = kItemTextLimit + 1;
    SendMessageW(Control(), HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    RECT textRect{r.left + kImageGap, r.top, r.right - kImageGap, r.bottom};
    HIMAGELIST images = Header_GetImageList(Control());
    // An image is drawn only when the header has an image list, the item asks for an image and its
    // index is not negative. The text then moves right by the icon width plus the gap; for
    // example, an item starting at 0 with a 16-pixel icon gets its image at 4 and its text at 24.
    if (images && (item.fmt & HDF_IMAGE) && item.iImage >= 0) {
        int w = 0, h = 0;
        late::ImageList_GetIconSize(images, &w, &h);
        late::ImageList_Draw(images, item.iImage, dc, textRect.left, r.top + (r.bottom - r.top - h) / 2, ILD_TRANSPARENT);
        textRect.left += w + kImageGap;
    }
    const TDataSkinObject& face = *Skin().Header();
    // The skin's colours are ints, and a negative value means none is set, so the control's own
    // text colour is used.
    const int colour = index == hot_ ? face.MouseOverColour : face.NormalColour;
    SetTextColor(dc, colour >= 0 ? static_cast<COLORREF>(colour) : TextColour());
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    // The justification bits are compared whole; left alignment is the DrawText default.
    if ((item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER) flags |= DT_CENTER;
    else if ((item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT) flags |= DT_RIGHT;
    if (item.pszText) DrawTextW(dc, item.pszText, -1, &textRect, flags);
}

} // namespace qm
