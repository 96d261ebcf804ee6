#pragma once
// Image and platform utilities shared by the skin build and the control
// painters. The bitmap utilities work on 24-bit bitmaps. The colour mixing
// itself (Blend) is pure: image_math.h, with SystemColourRGB as its lookup.
#include <windows.h>

#include <string>

#include "framework/bitmap_win.h"
#include "skin/image_math.h"

namespace qm {

// Switches the bitmap to 24 bits and paints every magenta pixel in `colour`.
void ReplaceMagenta(TBitmap& bitmap, COLORREF colour);
// Left-right mirror and top-bottom flip, in place.
void MirrorBitmap(TBitmap& bitmap);
void FlipBitmap(TBitmap& bitmap);
// 90 degrees counter-clockwise: (x, y) goes to (y, W - 1 - x).
void RotateLeft(TBitmap& bitmap);
// 90 degrees clockwise: (x, y) goes to (H - 1 - y, x).
void RotateRight(TBitmap& bitmap);

// A linear gradient, one line at a time, from colour1 (top or left) to
// colour2; only the lines inside the DC's clip box are painted. The line
// colours come from a process-wide cache of 16 tables.
void GradientFill(HDC dc, const RECT& rect, uint32_t colour1, bool vertical, uint32_t colour2);
// How often the cache had to compute a table (for tests).
int GradientCacheMisses();

// The embossed look of a disabled glyph, as a new bitmap of the same size
// and depth: button face, with the glyph's dark pixels in highlight at
// (1, 1) and in shadow at (0, 0). White and magenta are the glyph's background.
TBitmap DisabledGlyph(const TBitmap& glyph);

// DrawTextW on the NT family; elsewhere the text goes through the system code page.
int DrawTextWide(HDC dc, const std::wstring& text, RECT& rect, UINT format);
// The system code page's text as UTF-16.
std::wstring AnsiToWide(const std::string& text);

// GetScrollBarInfo when the system offers it; false otherwise.
bool QueryScrollBarInfo(HWND window, LONG objectId, SCROLLBARINFO& info);
bool HasScrollBarInfo();
// GetComboBoxInfo when the system offers it; false otherwise.
bool QueryComboBoxInfo(HWND combo, COMBOBOXINFO& info);
// Asks for WM_MOUSELEAVE when the system offers TrackMouseEvent.
bool TrackMouseLeave(HWND window);

} // namespace qm
