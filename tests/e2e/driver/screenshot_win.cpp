/*
 * Captures screen or window pixels into a Picture and writes Pictures out as BMP files. Both
 * capture paths draw into a memory bitmap compatible with the screen, either by copying from the
 * screen or by asking the window to paint itself, and then pass it to ReadBitmap. ReadBitmap asks
 * GDI for 24-bit rows with 4-byte padding and strips that padding, so a Picture's rows are packed.
 * SaveBmp pads the rows again and writes them bottom row first.
 */
#include "tests/e2e/driver/screenshot_win.h"

#include <algorithm>
#include <cstdio>

#include "base/handles_win.h"

namespace e2e {
namespace {

std::optional<Picture> ReadBitmap(HDC dc, HBITMAP bitmap, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // GDI rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, rounded up to
    // a stride of 16.
    size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    std::vector<std::uint8_t> padded(stride * static_cast<size_t>(height));
    // GetDIBits returns the number of rows copied; anything short of the full height is treated as
    // failure.
    if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), padded.data(), &info, DIB_RGB_COLORS) != height) {
        return std::nullopt;
    }
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.bgr.resize(static_cast<size_t>(width) * 3 * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Each row drops its padding: only width * 3 bytes are copied out of every stride.
        std::copy_n(padded.begin() + static_cast<ptrdiff_t>(stride * y), static_cast<size_t>(width) * 3,
                    picture.bgr.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(width) * 3 * y));
    }
    return picture;
}

} // namespace

COLORREF Picture::At(int x, int y) const {
    // Points outside the picture give CLR_INVALID instead of reading past the buffer.
    if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
    size_t at = (static_cast<size_t>(y) * width + x) * 3;
    // Bytes are stored blue, green, red, so they are reordered to build the COLORREF.
    return RGB(bgr[at + 2], bgr[at + 1], bgr[at]);
}

std::optional<Picture> CaptureScreenRect(const RECT& area) {
    int width = area.right - area.left;
    int height = area.bottom - area.top;
    // An empty or inverted rectangle fails here, before any GDI object is created.
    if (width <= 0 || height <= 0) return std::nullopt;
    qm::ScopedGetDC screen(nullptr);
    if (!screen) return std::nullopt;
    qm::MemoryDC memory(CreateCompatibleDC(screen));
    qm::BitmapHandle bitmap(CreateCompatibleBitmap(screen, width, height));
    if (!memory || !bitmap) return std::nullopt;
    {
        qm::ScopedSelectObject selected(memory.Get(), bitmap.Get());
        // CAPTUREBLT also copies layered windows that lie over the area.
        if (!BitBlt(memory.Get(), 0, 0, width, height, screen, area.left, area.top, SRCCOPY | CAPTUREBLT)) {
            return std::nullopt;
        }
    }
    return ReadBitmap(memory.Get(), bitmap.Get(), width, height);
}

std::optional<Picture> CaptureWindow(HWND window, CaptureMethod method) {
    RECT area{};
    if (!GetWindowRect(window, &area)) return std::nullopt;
    if (method == CaptureMethod::Screen) return CaptureScreenRect(area);
    int width = area.right - area.left;
    int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return std::nullopt;
    qm::ScopedGetDC screen(nullptr);
    qm::MemoryDC memory(CreateCompatibleDC(screen));
    qm::BitmapHandle bitmap(CreateCompatibleBitmap(screen, width, height));
    if (!memory || !bitmap) return std::nullopt;
    {
        qm::ScopedSelectObject selected(memory.Get(), bitmap.Get());
        // The window paints into the bitmap even when it is covered; failure to paint yields no
        // picture.
        if (!PrintWindow(window, memory.Get(), 0)) return std::nullopt;
    }
    return ReadBitmap(memory.Get(), bitmap.Get(), width, height);
}

bool SaveBmp(const Picture& picture, const std::wstring& path, std::wstring* error) {
    size_t stride = (static_cast<size_t>(picture.width) * 3 + 3) & ~size_t{3};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = picture.width;
    // A positive height marks bottom-up rows, so the loop below writes the last row first.
    header.biHeight = picture.height; // bottom-up, the form every reader takes
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(stride * picture.height);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    // The pixels start right after the two headers.
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + header.biSizeImage;

    FILE* out = _wfopen(path.c_str(), L"wb");
    if (!out) {
        if (error) *error = L"cannot create " + path;
        return false;
    }
    bool ok = fwrite(&file, sizeof file, 1, out) == 1 && fwrite(&header, sizeof header, 1, out) == 1;
    // The row buffer starts zeroed, and copies only ever fill its first width * 3 bytes, so the
    // padding bytes stay zero in every row.
    std::vector<std::uint8_t> row(stride, 0);
    for (int y = picture.height - 1; ok && y >= 0; --y) {
        std::copy_n(picture.bgr.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(picture.width) * 3 * y),
                    static_cast<size_t>(picture.width) * 3, row.begin());
        ok = fwrite(row.data(), 1, stride, out) == stride;
    }
    // The file is closed even after a failed write, and a failed close also makes the result
    // false.
    ok = (fclose(out) == 0) && ok;
    if (!ok && error) *error = L"cannot write " + path;
    return ok;
}

} // namespace e2e
