/*
 * Turns a button glyph strip into a masked image list and paints one picture of it beside a
 * caption. GlyphStrip::For keeps one list per strip and rebuilds it only when the picture's
 * revision or the picture count changes. ImageListGlyph wraps one picture of an existing
 * TImageList in the same GlyphImages form. DrawGlyphAndCaption takes either result through
 * GlyphSettings, measures the caption, lays glyph and caption along one axis and centres both on
 * the other.
 */
#include "framework/glyph_painter_win.h"

#include <algorithm>

#include <commctrl.h>

#include "base/handles_win.h"
#include "base/late_comctl_win.h"
#include "framework/image_list_win.h"
#include "framework/static_controls_win.h"

namespace qm {

const StringVector kButtonLayoutNames = {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"};

namespace {

// Gives an empty handle when the picture yields no bitmap. The image list cuts the strip into
// width-wide pictures and treats the colour of the bottom-left pixel as transparent.
ImageListHandle MakeGlyphList(const TPicture& glyph, int count, int width, int height) {
    BitmapHandle strip(CreateBitmapFromPicture(glyph));
    if (!strip) return {};
    COLORREF key = 0;
    {
        // The strip is selected into a memory DC only to read that pixel. It is deselected when
        // this scope closes, before the bitmap goes to the image list.
        MemoryDC dc(CreateCompatibleDC(nullptr));
        ScopedSelectObject select(dc.Get(), strip.Get());
        key = GetPixel(dc.Get(), 0, height - 1);
    }
    ImageListHandle list(late::ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, count, 0));
    if (list) late::ImageList_AddMasked(list.Get(), strip.Get(), key);
    return list;
}

} // namespace

GlyphImages GlyphStrip::For(const TPicture& glyph, int count) {
    // A count of zero or below counts as one picture.
    count = std::max(count, 1);
    // The cache key is the revision plus the count. A later call with the same revision and count
    // reuses the list already built.
    if (glyph.Revision() != revision_ || count != count_) {
        revision_ = glyph.Revision();
        count_ = count;
        // Integer division drops leftover columns: a 70-wide strip with count 4 gives 17-wide
        // pictures.
        width_ = glyph.Width() / count;
        height_ = glyph.Height();
        list_.Reset();
        // An empty picture, a zero size or a failed build leaves list_ empty. Calls then give no
        // glyph until the revision or count changes.
        if (!glyph.Empty() && width_ > 0 && height_ > 0) list_ = MakeGlyphList(glyph, count, width_, height_);
    }
    if (!list_) return {};
    return {list_.Get(), 0, count_, width_, height_};
}

GlyphImages ImageListGlyph(const TImageList* images, int index) {
    if (!images || !images->ValidIndex(index)) return {};
    return {images->Handle(), index, 1, images->Width(), images->Height()};
}

void DrawGlyphAndCaption(HDC dc, RECT rect, const GlyphSettings& s, const std::wstring& caption, GlyphState state) {
    const GlyphImages& glyph = s.glyph;
    const int count = std::max(glyph.count, 1);
    // Without a list the glyph takes no room, so only the caption is laid out.
    const int gw = glyph.list ? glyph.width : 0, gh = glyph.list ? glyph.height : 0;
    RECT measured{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    SIZE text{0, 0};
    if (!caption.empty()) {
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &measured, DT_CALCRECT | DT_SINGLELINE);
        text = {measured.right - measured.left, measured.bottom - measured.top};
    }
    const bool horizontal = s.layout == blGlyphLeft || s.layout == blGlyphRight;
    const int size = horizontal ? rect.right - rect.left : rect.bottom - rect.top;
    const int glyphLen = horizontal ? gw : gh, textLen = horizontal ? text.cx : text.cy;
    // Spacing applies only when both glyph and caption take room on the main axis. Negative
    // spacing counts as zero.
    const int spacing = (glyphLen && textLen) ? std::max(s.spacing, 0) : 0;
    // A negative margin centres the pair. Example: a 100-wide rect, 16-wide glyph, spacing 4 and
    // 40-wide caption give (100-16-4-40)/2 = 20.
    const int margin = s.margin < 0 ? (size - glyphLen - spacing - textLen) / 2 : s.margin;
    // Offsets along the main axis from the rect's start.
    const bool glyphFirst = s.layout == blGlyphLeft || s.layout == blGlyphTop;
    int glyphAt, textAt;
    if (glyphFirst) {
        glyphAt = margin;
        textAt = margin + glyphLen + spacing;
    } else {
        // When the glyph comes after the caption, the layout runs from the far end: the glyph sits
        // margin from the end and the caption sits before it.
        glyphAt = size - margin - glyphLen;
        textAt = glyphAt - spacing - textLen;
    }
    const int cross = horizontal ? rect.bottom - rect.top : rect.right - rect.left;
    if (glyph.list) {
        // The state indexes into the strip, clamped to the last picture. A one-picture glyph
        // therefore shows picture `first` in every state.
        const int picture = glyph.first + std::min(static_cast<int>(state), count - 1);
        const int x = rect.left + (horizontal ? glyphAt : (cross - gw) / 2);
        const int y = rect.top + (horizontal ? (cross - gh) / 2 : glyphAt);
        // A single picture has no disabled picture of its own, so the disabled state draws it
        // blended at half strength.
        const UINT style = state == gsDisabled && count == 1 ? ILD_TRANSPARENT | ILD_BLEND50 : ILD_TRANSPARENT;
        late::ImageList_Draw(glyph.list, picture, dc, x, y, style);
    }
    if (textLen) {
        RECT t;
        t.left = rect.left + (horizontal ? textAt : (cross - text.cx) / 2);
        t.top = rect.top + (horizontal ? (cross - text.cy) / 2 : textAt);
        t.right = t.left + text.cx;
        t.bottom = t.top + text.cy;
        // The caption is drawn without a background so the face drawn earlier shows through.
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &t, DT_SINGLELINE | DT_NOCLIP);
    }
}

} // namespace qm
