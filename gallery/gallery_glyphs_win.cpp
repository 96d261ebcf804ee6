/*
 * Draws the gallery's menu pictures with GDI into one strip bitmap, 16 pixels to a glyph side by
 * side, and turns the strip into a masked image list. MakeGalleryGlyphs fills the strip with
 * magenta, then lets DrawGlyph paint each GalleryGlyph index in its own 16-pixel column through
 * small helpers for boxes, discs, lines, pages and little windows. The strip is then added with
 * magenta as the transparent colour. Each helper makes and selects its own pen or brush for its
 * one call, so no drawing state carries from one shape to the next.
 */
#include "gallery/gallery_glyphs_win.h"

#include "base/handles_win.h"
#include "framework/image_list_win.h"

namespace qm {
namespace {

constexpr int kSize = 16;
// Any pixel still this colour after drawing becomes transparent, so no glyph may use it as a
// drawing colour.
constexpr COLORREF kMask = RGB(255, 0, 255);

// Rectangle or Ellipse, filled and outlined in the given colours.
using ShapeDraw = BOOL(WINAPI*)(HDC, int, int, int, int);
// The brush fills the inside and the pen draws the one-pixel outline. Rectangle and Ellipse share
// this signature, so either one can be passed in.
void Shape(HDC dc, ShapeDraw draw, int l, int t, int r, int b, COLORREF fill, COLORREF edge) {
    BrushHandle brush(CreateSolidBrush(fill));
    PenHandle pen(CreatePen(PS_SOLID, 1, edge));
    ScopedSelectObject b1(dc, brush.Get()), p1(dc, pen.Get());
    draw(dc, l, t, r, b);
}

void Box(HDC dc, int l, int t, int r, int b, COLORREF fill, COLORREF edge) {
    Shape(dc, Rectangle, l, t, r, b, fill, edge);
}

void Disc(HDC dc, int l, int t, int r, int b, COLORREF fill, COLORREF edge) {
    Shape(dc, Ellipse, l, t, r, b, fill, edge);
}

void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour, int width = 1) {
    PenHandle pen(CreatePen(PS_SOLID, width, colour));
    ScopedSelectObject p1(dc, pen.Get());
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// A white sheet 10 wide and 14 high, with text rules at rows 4, 7 and 10 (the loop stops before
// 13).
void Page(HDC dc, int x, int y) {
    Box(dc, x + 3, y + 1, x + 13, y + 15, RGB(255, 255, 255), RGB(64, 64, 64));
    for (int row = 4; row < 13; row += 3) Line(dc, x + 5, y + row, x + 11, y + row, RGB(128, 128, 160));
}

void Window(HDC dc, int x, int y, COLORREF caption) {
    Box(dc, x, y, x + 10, y + 9, RGB(255, 255, 255), RGB(64, 64, 64));
    Box(dc, x, y, x + 10, y + 3, caption, RGB(64, 64, 64));
}

void DrawGlyph(HDC dc, int index) {
    // Each glyph owns the columns index * 16 to index * 16 + 15; for example ggCopy (3) draws from
    // x = 48 to 63.
    const int x = index * kSize, y = 0;
    switch (index) {
    case ggNewWindow:
        Page(dc, x, y);
        Line(dc, x + 11, y + 1, x + 15, y + 5, RGB(230, 180, 0), 2);
        Line(dc, x + 15, y + 1, x + 11, y + 5, RGB(230, 180, 0), 2);
        break;
    case ggOpen:
        Box(dc, x + 1, y + 4, x + 15, y + 14, RGB(240, 200, 80), RGB(120, 90, 20));
        Box(dc, x + 1, y + 2, x + 7, y + 5, RGB(240, 200, 80), RGB(120, 90, 20));
        break;
    case ggCut:
        Line(dc, x + 3, y + 2, x + 12, y + 11, RGB(60, 60, 60), 2);
        Line(dc, x + 12, y + 2, x + 3, y + 11, RGB(60, 60, 60), 2);
        Box(dc, x + 1, y + 11, x + 6, y + 15, RGB(200, 40, 40), RGB(120, 0, 0));
        Box(dc, x + 10, y + 11, x + 15, y + 15, RGB(200, 40, 40), RGB(120, 0, 0));
        break;
    case ggCopy:
        // Shifted by two pixels each way: the first sheet spans x+1 to x+11 and the second spans
        // x+5 to x+15, so both stay inside the glyph's column.
        Page(dc, x - 2, y - 1);
        Page(dc, x + 2, y + 1);
        break;
    case ggPaste:
        Box(dc, x + 2, y + 2, x + 14, y + 15, RGB(180, 130, 70), RGB(100, 60, 20));
        Box(dc, x + 5, y + 1, x + 11, y + 4, RGB(200, 200, 200), RGB(80, 80, 80));
        Box(dc, x + 5, y + 6, x + 12, y + 14, RGB(255, 255, 255), RGB(64, 64, 64));
        break;
    case ggSkin:
        Disc(dc, x + 1, y + 2, x + 15, y + 14, RGB(200, 210, 225), RGB(70, 90, 130));
        Box(dc, x + 4, y + 5, x + 7, y + 8, RGB(220, 40, 40), RGB(220, 40, 40));
        Box(dc, x + 8, y + 4, x + 11, y + 7, RGB(40, 160, 40), RGB(40, 160, 40));
        Box(dc, x + 9, y + 8, x + 12, y + 11, RGB(40, 80, 220), RGB(40, 80, 220));
        break;
    case ggAbout:
        Disc(dc, x + 1, y + 1, x + 15, y + 15, RGB(40, 90, 200), RGB(20, 50, 130));
        Line(dc, x + 8, y + 7, x + 8, y + 12, RGB(255, 255, 255), 2);
        Line(dc, x + 8, y + 4, x + 8, y + 5, RGB(255, 255, 255), 2);
        break;
    case ggCascade:
        Window(dc, x + 1, y + 1, RGB(150, 170, 200));
        Window(dc, x + 5, y + 6, RGB(60, 100, 180));
        break;
    case ggTile:
        Window(dc, x + 0, y + 3, RGB(60, 100, 180));
        Window(dc, x + 8, y + 3, RGB(150, 170, 200));
        break;
    // ggCount and any other index draw nothing, so that column stays magenta and shows as fully
    // transparent.
    default: break;
    }
}

} // namespace

TImageList* MakeGalleryGlyphs(TComponent* owner) {
    auto* images = new TImageList(owner, kSize, kSize);
    // One row with room for every glyph: 16 * 9 = 144 pixels wide.
    TBitmap strip(kSize * ggCount, kSize);
    strip.Fill(kMask);
    {
        BitmapDC dc(strip);
        for (int i = 0; i < ggCount; ++i) DrawGlyph(dc, i);
    }
    // The list was made with 16 by 16 images, so the strip is cut into one image per column and
    // glyph i lands at index i.
    images->AddMasked(strip, kMask);
    return images;
}

} // namespace qm
