/*
 * Bitmap transforms, gradient and disabled-glyph painting, and text and user32 helpers for the
 * skin code. The four geometric transforms share Remap, which copies each pixel into a new 24-bit
 * bitmap at the place a lambda gives and then replaces the original. GradientFill takes its line
 * colours from one process-wide GradientTableCache and paints only the lines the clip box lets
 * through. The optional user32 functions are looked up by name once, on the first query, and each
 * wrapper returns false when its function is absent.
 */
#include "skin/image_utils_win.h"

#include <algorithm>
#include <utility>

#include "base/handles_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The NT family is taken to be any system whose GetVersion result has its top bit clear;
// DrawTextWide chooses DrawTextW or the code-page path on this.
bool IsNtFamily() { return (GetVersion() & 0x80000000u) == 0; }

// Copies bitmap into a new width-by-height 24-bit bitmap, pixel (x, y) landing at map(x, y), then
// moves the copy into bitmap. The map must send every source pixel inside the new size, so callers
// swap width and height for the rotations. An empty source or a failed allocation leaves bitmap as
// it was.
template <class Map>
void Remap(TBitmap& bitmap, int width, int height, Map map) {
    if (bitmap.Empty()) return;
    // GdiFlush completes this thread's batched GDI calls before the pixels are read.
    GdiFlush();
    TBitmap out(width, height, 24);
    if (out.Empty()) return;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const auto [tx, ty] = map(x, y);
            out.SetPixel(tx, ty, bitmap.Pixel(x, y));
        }
    }
    bitmap = std::move(out);
}

// The optional user32 functions, looked up once.
struct OptionalUser32 {
    using GetScrollBarInfoFn = BOOL(WINAPI*)(HWND, LONG, PSCROLLBARINFO);
    using TrackMouseEventFn = BOOL(WINAPI*)(LPTRACKMOUSEEVENT);
    using GetComboBoxInfoFn = BOOL(WINAPI*)(HWND, PCOMBOBOXINFO);
    GetScrollBarInfoFn getScrollBarInfo = nullptr;
    TrackMouseEventFn trackMouseEvent = nullptr;
    GetComboBoxInfoFn getComboBoxInfo = nullptr;

    OptionalUser32() {
        if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
            getScrollBarInfo =
                reinterpret_cast<GetScrollBarInfoFn>(reinterpret_cast<void*>(GetProcAddress(user32, "GetScrollBarInfo")));
            trackMouseEvent =
                reinterpret_cast<TrackMouseEventFn>(reinterpret_cast<void*>(GetProcAddress(user32, "TrackMouseEvent")));
            getComboBoxInfo =
                reinterpret_cast<GetComboBoxInfoFn>(reinterpret_cast<void*>(GetProcAddress(user32, "GetComboBoxInfo")));
        }
    }
};
const OptionalUser32& User32() {
    static const OptionalUser32 functions;
    return functions;
}

GradientTableCache& GradientCache() {
    static GradientTableCache cache;
    return cache;
}
} // namespace

void ReplaceMagenta(TBitmap& bitmap, COLORREF colour) {
    if (!bitmap.SetBitCount(24)) return;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (bitmap.Pixel(x, y) == kMagenta) bitmap.SetPixel(x, y, colour);
        }
    }
}

void MirrorBitmap(TBitmap& bitmap) {
    const int w = bitmap.Width();
    Remap(bitmap, w, bitmap.Height(), [w](int x, int y) { return std::pair(w - 1 - x, y); });
}

void FlipBitmap(TBitmap& bitmap) {
    const int h = bitmap.Height();
    Remap(bitmap, bitmap.Width(), h, [h](int x, int y) { return std::pair(x, h - 1 - y); });
}

void RotateLeft(TBitmap& bitmap) {
    const int w = bitmap.Width();
    // For a bitmap 3 wide and 2 high the result is 2 wide and 3 high, and the top-left pixel (0,
    // 0) goes to (0, 2), the bottom-left corner.
    Remap(bitmap, bitmap.Height(), w, [w](int x, int y) { return std::pair(y, w - 1 - x); });
}

void RotateRight(TBitmap& bitmap) {
    const int h = bitmap.Height();
    Remap(bitmap, h, bitmap.Width(), [h](int x, int y) { return std::pair(h - 1 - y, x); });
}

void GradientFill(HDC dc, const RECT& rect, uint32_t colour1, bool vertical, uint32_t colour2) {
    if (!RectVisible(dc, &rect)) return;
    const uint32_t c1 = ResolveColour(colour1, SystemColourRGB);
    const uint32_t c2 = ResolveColour(colour2, SystemColourRGB);
    const int n = vertical ? rect.bottom - rect.top : rect.right - rect.left;
    if (n <= 0) return;
    // Lines outside the clip box would be drawn for nothing.
    RECT clip;
    int first = 0, last = n;
    // Example: rect.top 10 and rect.bottom 110 (n = 100) with a clip box from 50 to 200 give first
    // 40 and last 100. When GetClipBox fails every line is painted.
    if (GetClipBox(dc, &clip) != ERROR) {
        const int lo = vertical ? clip.top - rect.top : clip.left - rect.left;
        const int hi = vertical ? clip.bottom - rect.top : clip.right - rect.left;
        first = std::clamp(lo, 0, n);
        last = std::clamp(hi, 0, n);
    }
    // The table is read by line offset from the rect's start, 0 to n - 1, one colour per one-pixel
    // line.
    const std::vector<uint32_t>& table = GradientCache().Get(n, c1, c2);
    for (int i = first; i < last; ++i) {
        const RECT line = vertical ? RECT{rect.left, rect.top + i, rect.right, rect.top + i + 1}
                                   : RECT{rect.left + i, rect.top, rect.left + i + 1, rect.bottom};
        BrushHandle brush(CreateSolidBrush(table[static_cast<size_t>(i)]));
        FillRect(dc, &line, brush.Get());
    }
}

int GradientCacheMisses() { return GradientCache().Misses(); }

TBitmap DisabledGlyph(const TBitmap& glyph) {
    TBitmap out;
    // An empty glyph or a failed Create returns an empty bitmap; if the mask bitmap or its DC
    // fail, the created but unpainted out is returned.
    if (glyph.Empty() || !out.Create(glyph.Width(), glyph.Height(), glyph.BitCount())) return out;
    const int w = glyph.Width();
    const int h = glyph.Height();
    // The mask: 1 on the glyph's drawing, 0 where it shows its background
    // (white or magenta). A colour-to-monochrome copy gives 1 for the
    // source's background colour, hence the inversions.
    BitmapHandle mask(CreateBitmap(w, h, 1, 1, nullptr));
    MemoryDC maskDC(CreateCompatibleDC(nullptr));
    if (!mask || !maskDC) return out;
    ScopedSelectObject maskSelected(maskDC.Get(), mask.Get());
    {
        constexpr DWORD kDSna = 0x00220326;  // target AND NOT source
        BitmapDC source(glyph);
        SetBkColor(source, RGB(255, 255, 255));
        // With white as the source's background the copy gives 1 for white pixels; NOTSRCCOPY
        // inverts that, so white becomes 0 and every other colour 1.
        BitBlt(maskDC.Get(), 0, 0, w, h, source, 0, 0, NOTSRCCOPY);
        SetBkColor(source, kMagenta);
        // Now magenta converts to 1, and target AND NOT source clears the mask wherever the glyph
        // is magenta.
        BitBlt(maskDC.Get(), 0, 0, w, h, source, 0, 0, kDSna);
    }
    BitmapDC target(out);
    const RECT all{0, 0, w, h};
    FillRect(target, &all, GetSysColorBrush(COLOR_BTNFACE));
    // These colours decide how the monochrome mask expands when it is blitted onto the colour
    // target.
    SetTextColor(target, RGB(0, 0, 0));
    SetBkColor(target, RGB(255, 255, 255));
    // DSPDxax: where the mask is 1 the brush is painted, elsewhere the target stays.
    constexpr DWORD kDSPDxax = 0x00E20746;
    {
        ScopedSelectObject brush(target, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        // The highlight goes down first, one pixel right and down; the shadow at (0, 0) is drawn
        // after it, so where the two overlap the shadow wins.
        BitBlt(target, 1, 1, w, h, maskDC.Get(), 0, 0, kDSPDxax);
    }
    {
        ScopedSelectObject brush(target, GetSysColorBrush(COLOR_BTNSHADOW));
        BitBlt(target, 0, 0, w, h, maskDC.Get(), 0, 0, kDSPDxax);
    }
    return out;
}

int DrawTextWide(HDC dc, const std::wstring& text, RECT& rect, UINT format) {
    if (IsNtFamily()) return DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    // Other systems get the text converted to the ANSI code page: the first call measures the
    // bytes, the second fills them.
    const int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string ansi(static_cast<size_t>(std::max(n, 0)), '\0');
    if (n > 0) {
        WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), ansi.data(), n, nullptr, nullptr);
    }
    // Length -1 lets DrawTextA stop at the terminating null that std::string keeps after its data.
    return DrawTextA(dc, ansi.c_str(), -1, &rect, format);
}

std::wstring AnsiToWide(const std::string& text) {
    // Empty input returns at once; a failed size query (n <= 0) also yields an empty string.
    if (text.empty()) return {};
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(std::max(n, 0)), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

bool HasScrollBarInfo() { return User32().getScrollBarInfo != nullptr; }

bool QueryScrollBarInfo(HWND window, LONG objectId, SCROLLBARINFO& info) {
    if (!User32().getScrollBarInfo) return false;
    // cbSize must be set before the call; the function reads it to know the structure it fills.
    info.cbSize = sizeof(SCROLLBARINFO);
    return User32().getScrollBarInfo(window, objectId, &info) != FALSE;
}

bool QueryComboBoxInfo(HWND combo, COMBOBOXINFO& info) {
    // Cleared first, so a false result leaves info zeroed apart from cbSize.
    info = COMBOBOXINFO{};
    info.cbSize = sizeof(COMBOBOXINFO);
    return User32().getComboBoxInfo && User32().getComboBoxInfo(combo, &info) != FALSE;
}

bool TrackMouseLeave(HWND window) {
    if (!User32().trackMouseEvent) return false;
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(TRACKMOUSEEVENT);
    // TME_LEAVE is one-shot: after each WM_MOUSELEAVE the window has to ask again.
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window;
    return User32().trackMouseEvent(&track) != FALSE;
}

} // namespace qm
