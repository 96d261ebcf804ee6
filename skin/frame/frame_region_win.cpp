// The window region of a skinned frame: the client area and the frame pieces,
// each piece whole or, where the skin marks it transparent, only its
// non-magenta pixels, so the desktop shows through the rounded corners.
#include "skin/frame/frame_region_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

// The opaque pixels of a piece as drawn at its place: the region follows the
// picture the frame paints for the active window.
RegionHandle PieceRegion(const TDataSkinObject& piece, const SliceRect& rect, bool stacked) {
    const RECT target{0, 0, rect.Width(), rect.Height()};
    const TBitmap drawn = DrawSlicedBitmap(target, {&piece.Bitmap, piece.Frame, 1, stacked}, FramePieceStyle(piece, stacked));
    if (drawn.Empty()) return RegionHandle(CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom));
    return BitmapToRegion(drawn, rect.left, rect.top, ChannelTolerance{}, kSkinMagenta);
}

} // namespace

PieceStyle FramePieceStyle(const TDataSkinObject& piece, bool stacked) {
    PieceStyle style;
    style.margins = stacked ? SliceMargins{piece.LeftWidth, 0, piece.RightWidth, 0}
                            : SliceMargins{0, piece.TopHeight, 0, piece.BottomHeight};
    style.tile = piece.Tile != 1;
    return style;
}

RegionHandle BuildFrameRegion(const TSkinObjects& skin, int width, int height, const FrameMetrics& metrics,
                              bool captionless) {
    const PieceTransparency trans{skin.BorderLeft->Trans == 1 && !skin.BorderLeft->Bitmap.Empty(),
                                  skin.BorderRight->Trans == 1 && !skin.BorderRight->Bitmap.Empty(),
                                  skin.BorderTop->Trans == 1 && !skin.BorderTop->Bitmap.Empty(),
                                  skin.BorderBottom->Trans == 1 && !skin.BorderBottom->Bitmap.Empty()};
    const RegionPlan plan = PlanWindowRegion(width, height, metrics, captionless, trans);
    RegionHandle region(CreateRectRgn(0, 0, 0, 0));
    if (!region) return region;
    const TDataSkinObject* pieces[] = {nullptr, skin.BorderLeft.get(), skin.BorderRight.get(), skin.BorderTop.get(),
                                       skin.BorderBottom.get()};
    for (int i = 0; i < plan.count; ++i) {
        const RegionPart& part = plan.parts[i];
        RegionHandle piece =
            part.fromImage ? PieceRegion(*pieces[part.piece], part.rect, part.piece >= 3)
                           : RegionHandle(CreateRectRgn(part.rect.left, part.rect.top, part.rect.right, part.rect.bottom));
        if (piece) CombineRgn(region.Get(), region.Get(), piece.Get(), RGN_OR);
    }
    return region;
}

bool TWinSkinForm::BuildRegion(bool force) {
    if (!data_ || !framesEnabled_ || show_ == ShowState::Minimized) return false;
    if (traits_.kind == FrameKind::MdiChild && show_ != ShowState::Normal) return false;
    RECT wr;
    GetWindowRect(window_, &wr);
    const SIZE size{wr.right - wr.left, wr.bottom - wr.top};
    const bool sameSize = regionSet_ && size.cx == regionSize_.cx && size.cy == regionSize_.cy;
    if (sameSize && !force && traits_.kind != FrameKind::MdiChild && state_ != fsReapplying) return false;
    return SetRegion(size, true);
}

bool TWinSkinForm::SetRegion(SIZE size, bool redraw) {
    RegionHandle region = BuildFrameRegion(Skin(), size.cx, size.cy, metrics_, traits_.Captionless());
    if (!region) return false;
    // The window owns the region once it is set, and deletes the one before.
    if (!SetWindowRgn(window_, region.Get(), redraw)) return false;
    region.Release();
    regionSet_ = true;
    regionSize_ = size;
    return true;
}

void TWinSkinForm::ClearRegion() {
    if (regionSet_ && IsWindow(window_)) SetWindowRgn(window_, nullptr, TRUE);
    regionSet_ = false;
    regionSize_ = {};
}

} // namespace qm
