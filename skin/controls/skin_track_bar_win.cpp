#include "skin/controls/skin_track_bar_win.h"

#include "framework/private_messages.h"
#include "skin/controls/track_bar_geometry.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

bool TSkinTrackBar::Filter(TMessage& m) {
    if (!TSkinControlBase::Filter(m)) return false;
    // The parent reflects the notification to the control; the same number
    // with the skin's mark is not a notification.
    const bool notify = m.msg == WM_NOTIFY || (m.msg == CN_NOTIFY && m.lParam != kSkinMessageMark);
    if (!notify || !m.lParam) return true;
    const auto* header = reinterpret_cast<const NMHDR*>(m.lParam);
    if (header->hwndFrom != Control() || header->code != static_cast<UINT>(NM_CUSTOMDRAW)) return true;
    m.result = CustomDraw(*reinterpret_cast<const NMCUSTOMDRAW*>(m.lParam));
    return false;
}

void TSkinTrackBar::AfterMessage(TMessage& m) {
    // The control paints itself (asking for each part); nothing to add after it.
    if (m.msg == WM_PAINT) return;
    TSkinControlBase::AfterMessage(m);
}

void TSkinTrackBar::SkinChanged() {
    TSkinControlBase::SkinChanged();
    // The control redraws its parts only when it thinks its look changed:
    // taking the focus and giving it back makes it ask again.
    HWND before = GetFocus();
    if (before == Control() || !IsWindowVisible(Control()) || !IsWindowEnabled(Control())) return;
    SetFocus(Control());
    SetFocus(before);
}

bool TSkinTrackBar::Vertical() const { return (GetWindowLongW(Control(), GWL_STYLE) & TBS_VERT) != 0; }

LRESULT TSkinTrackBar::CustomDraw(const NMCUSTOMDRAW& draw) {
    if (draw.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
    try {
        switch (draw.dwItemSpec) {
        case TBCD_CHANNEL: {
            RECT channel{};
            SendMessageW(Control(), TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
            // The control reports a vertical channel lying down; the rect it
            // hands with the notification is the one it draws.
            if (Vertical()) channel = draw.rc;
            return DrawChannel(draw.hdc, channel) ? CDRF_SKIPDEFAULT : CDRF_DODEFAULT;
        }
        case TBCD_THUMB: {
            RECT thumb{};
            SendMessageW(Control(), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
            DrawThumb(draw.hdc, thumb);
            return CDRF_SKIPDEFAULT;
        }
        default:  // the tics keep the control's own look
            return CDRF_DODEFAULT;
        }
    } catch (...) {
        return CDRF_DODEFAULT;
    }
}

bool TSkinTrackBar::DrawChannel(HDC dc, const RECT& channel) {
    const bool vertical = Vertical();
    const TDataSkinObject* object = vertical ? Skin().TrackVert() : Skin().Track();
    if (!object || object->Bitmap.Empty()) return false;
    const TBitmap& image = object->Bitmap;
    const SliceRect target =
        TrackChannelTarget(ToSliceRect(channel), vertical ? image.Width() : image.Height(), vertical);
    const auto plan = PlanTrackChannel(target, image.Width(), image.Height(),
                                       vertical ? object->TopHeight : object->LeftWidth,
                                       vertical ? object->BottomHeight : object->RightWidth, vertical);
    BitmapDC source(image);
    if (!source.Valid()) return false;
    ExecutePlan(dc, source, plan);
    return true;
}

void TSkinTrackBar::DrawThumb(HDC dc, const RECT& thumb) {
    const TDataSkinObject* object = Vertical() ? Skin().ThumbVert() : Skin().ThumbHorz();
    if (object && !object->Bitmap.Empty()) {
        const StripFrame frame{&object->Bitmap, kTrackThumbFrames, kTrackThumbFrame, false};
        DrawStripFrame(dc, thumb, frame, PieceStyle{{}, false, true});
        return;
    }
    BrushHandle made;
    FillRect(dc, &thumb, Skin().Brush(ciButtonShadow, made));
}

} // namespace qm
