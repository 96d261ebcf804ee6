#pragma once
// TImageList: small pictures of one size, kept by the system's image list,
// for menus and other controls that show a picture by index.
#include <windows.h>
#include <commctrl.h>

#include "framework/bitmap_win.h"
#include "framework/component.h"
#include "base/handles_win.h"
#include "base/late_comctl_win.h"

namespace qm {

struct ImageListTraits {
    using Handle = HIMAGELIST;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { late::ImageList_Destroy(h); }
};
using ImageListHandle = UniqueHandle<ImageListTraits>;

class TImageList : public TComponent {
    QM_CLASS_INFO
public:
    TImageList(TComponent* owner, int width = 16, int height = 16);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const;
    HIMAGELIST Handle() const { return list_.Get(); }
    bool ValidIndex(int index) const { return index >= 0 && index < Count(); }

    // Adds the pictures of a strip of Width-wide images; pixels of colour
    // `mask` are transparent. Gives the index of the first one, -1 on failure.
    int AddMasked(const TBitmap& strip, COLORREF mask);
    // Draws picture `index` with its top-left at (x, y), greyed when not enabled.
    void Draw(HDC dc, int x, int y, int index, bool enabled) const;
    // Picture `index` on a bitmap of its size filled with `background`;
    // empty for an index the list lacks.
    TBitmap Picture(int index, COLORREF background) const;

private:
    int width_;
    int height_;
    ImageListHandle list_;
};

} // namespace qm
