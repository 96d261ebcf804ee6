// The images the skin build makes itself from the skin's own: the whole
// combo box, its arrow, and the tool-bar background.
#include <algorithm>

#include "skin/image_utils_win.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_build_win.h"

namespace qm {

namespace {
// A strip of n combo frames is 50 * n by 21 pixels, so four frames give 200 by 21.
constexpr int kComboFrameWidth = 50;
constexpr int kComboHeight = 21;
constexpr int kArrowSize = 17;
constexpr int kToolbarWidth = 10;
constexpr int kToolbarHeight = 40;

void FillRectWith(HDC dc, const RECT& r, COLORREF colour) {
    BrushHandle brush(CreateSolidBrush(colour));
    FillRect(dc, &r, brush.Get());
}
} // namespace

// Each frame is painted into work and copied to slot f - 1 of strip: the edge's nine-slice over
// the whole, the button in the rightmost b pixels, an optional extra glyph centred there, and the
// edit interior cleared. Afterwards the button holds the strip with b + 2 as its right margin, and
// the edge holds a mirrored copy with b + 2 as its left margin. The button and the extra glyph are
// drawn at the edge's frame numbers.
void BuildComboComposite(TDataSkinObject& edge, TDataSkinBorder& button, const TDataSkinObject* extra, int b) {
    const int frames = FramesOf(edge);
    TBitmap strip(kComboFrameWidth * frames, kComboHeight);
    TBitmap work(kComboFrameWidth, kComboHeight);
    // When either bitmap could not be made, both objects keep their images and margins unchanged.
    if (strip.Empty() || work.Empty()) return;
    strip.Fill(kSkinMagenta);

    const RECT whole{0, 0, kComboFrameWidth, kComboHeight};
    // With b = 17 the arrow part spans x 33 to 50 and the cleared edit part is {2, 2, 32, 18}.
    const RECT arrowPart{kComboFrameWidth - b, 0, kComboFrameWidth, kComboHeight};
    for (int f = 1; f <= frames; ++f) {
        {
            // Scoped so that work's device context is closed before work is copied from below.
            BitmapDC dc(work);
            // The parts no image covers stay transparent.
            FillRectWith(dc, whole, kSkinMagenta);
            DrawSliced(dc, whole, {.strip = &edge.Bitmap, .frameCount = edge.Frame, .frame = f},
                       {.margins = MarginsOf(edge), .trans = edge.Trans == 1});
            DrawSliced(dc, arrowPart, {.strip = &button.Bitmap, .frameCount = button.Frame, .frame = f},
                       {.margins = MarginsOf(button), .trans = true});
            if (extra) {
                DrawCenteredGlyph(dc, arrowPart, {.strip = &extra->Bitmap, .frameCount = extra->Frame, .frame = f},
                                  {.trans = extra->Trans == 1});
            }
            // The edit part shows the control's own background.
            FillRectWith(dc, {2, 2, kComboFrameWidth - 1 - b, kComboHeight - 3}, kSkinMagenta);
        }
        BitmapDC to(strip);
        BitmapDC from(work);
        // Frame f lands at x = (f - 1) * 50, so frame 3 starts at 100.
        BitBlt(to, (f - 1) * kComboFrameWidth, 0, kComboFrameWidth, kComboHeight, from, 0, 0, SRCCOPY);
    }

    // Cloned before strip is moved into the button.
    TBitmap mirrored = strip.Clone();
    MirrorBitmap(mirrored);
    button.Bitmap = std::move(strip);
    // Style 2 is what MakeComboxArrow checks before it cuts arrows out of this strip.
    button.Style = 2;
    button.TopHeight = edge.TopHeight;
    button.BottomHeight = edge.BottomHeight;
    button.LeftWidth = 2;
    button.RightWidth = b + 2;
    edge.Bitmap = std::move(mirrored);
    edge.LeftWidth = b + 2;
    edge.RightWidth = 2;
}

// Without a sunk edge, the arrow is the button's image with magenta replaced by the button face
// colour. With one, only a composite button (Style 2) is used: a 17-pixel square is cut from each
// frame at x = (i + 1) * w - 19, y = 2, so w = 50 gives 31 to 48. In any other case, or when the
// bitmap cannot be made, the result is null.
std::unique_ptr<TDataSkinObject> MakeComboxArrow(const TDataSkinBorder& button, const TDataSkinObject* sunkEdge,
                                                 const SkinSource& source) {
    auto arrow = std::make_unique<TDataSkinObject>();
    arrow->Name = "ComboxArrow";
    arrow->NormalColour2 = arrow->MouseOverColour2 = arrow->PressedColour2 = source.buttonText;
    if (!sunkEdge) {
        arrow->Bitmap = button.Bitmap.Clone();
        ReplaceMagenta(arrow->Bitmap, source.buttonFaceRGB);
        arrow->Frame = button.Frame;
    } else if (button.Style == 2) {
        const int frames = FramesOf(*sunkEdge);
        const int w = button.Bitmap.Width() / frames;
        if (!arrow->Bitmap.Create(kArrowSize * frames, kArrowSize)) return nullptr;
        BitmapDC to(arrow->Bitmap);
        BitmapDC from(button.Bitmap);
        for (int i = 0; i < frames; ++i) {
            BitBlt(to, kArrowSize * i, 0, kArrowSize, kArrowSize, from, (i + 1) * w - 19, 2, SRCCOPY);
        }
        arrow->Frame = sunkEdge->Frame;
    } else {
        return nullptr;
    }
    return arrow;
}

// Falls back to the button face colour when the active top border has no image, and marks the
// tool-bar colour as given only when it was sampled.
void SettleToolbarColour(TBuiltSkin& s) {
    // The tool-bar colour: a pixel a third into the active top border.
    const TBitmap& top = s.BorderTop->Bitmap;
    uint32_t colour = s.Colours.value[ciButtonFace];
    if (!top.Empty()) {
        const SamplePoint p = ToolbarColourSamplePoint(top.Width(), top.Height(), s.BorderTop->Frame);
        colour = top.Pixel(p.x, p.y);
    }
    s.Colours.value[ciToolbarColour] = colour;
    s.Colours.given[ciToolbarColour] = !top.Empty();
}

// The object is returned even when the 10 by 40 bitmap cannot be made, and it then has no image.
std::unique_ptr<TDataSkinObject> MakeToolbarGradient(const SkinSource& source) {
    const ToolbarGradient g = ToolbarGradientColours(source.toolbarColour, source.buttonFace, SystemColourRGB);
    auto toolbar = std::make_unique<TDataSkinObject>();
    toolbar->Name = "Toolbar";
    toolbar->Frame = 1;
    toolbar->NormalColour2 = toolbar->MouseOverColour2 = toolbar->PressedColour2 = source.buttonText;
    if (toolbar->Bitmap.Create(kToolbarWidth, kToolbarHeight)) {
        BitmapDC dc(toolbar->Bitmap);
        GradientFill(dc, {0, 0, kToolbarWidth, kToolbarHeight}, g.top, true, g.bottom);
    }
    return toolbar;
}

} // namespace qm
