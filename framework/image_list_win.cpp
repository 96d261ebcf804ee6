#include "framework/image_list_win.h"

namespace qm {

const ClassInfo& TImageList::StaticClassInfo() {
    static const ClassInfo info("TImageList", &TComponent::StaticClassInfo());
    return info;
}

TImageList::TImageList(TComponent* owner, int width, int height)
    : TComponent(owner), width_(width), height_(height) {
    list_.Reset(late::ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, 8, 8));
}

int TImageList::Count() const { return list_ ? late::ImageList_GetImageCount(list_.Get()) : 0; }

int TImageList::AddMasked(const TBitmap& strip, COLORREF mask) {
    if (!list_ || strip.Empty()) return -1;
    // The image list keeps copies; the strip stays the caller's. A DIB section
    // selected nowhere can be handed over as it is.
    return late::ImageList_AddMasked(list_.Get(), strip.Handle(), mask);
}

TBitmap TImageList::Picture(int index, COLORREF background) const {
    TBitmap picture;
    if (!ValidIndex(index) || !picture.Create(width_, height_)) return picture;
    picture.Fill(background);
    {
        BitmapDC dc(picture);
        if (dc.Valid()) late::ImageList_Draw(list_.Get(), index, dc, 0, 0, ILD_TRANSPARENT);
    }
    return picture;
}

void TImageList::Draw(HDC dc, int x, int y, int index, bool enabled) const {
    if (!ValidIndex(index)) return;
    if (enabled) {
        late::ImageList_Draw(list_.Get(), index, dc, x, y, ILD_TRANSPARENT);
        return;
    }
    // Greyed as the system greys a disabled picture: its shape embossed in
    // the highlight and shadow colours.
    IconHandle icon(late::ImageList_GetIcon(list_.Get(), index, ILD_TRANSPARENT));
    if (icon) DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon.Get()), 0, x, y, width_, height_,
                         DST_ICON | DSS_DISABLED);
}

} // namespace qm
