/*
 * Implements TBitmap over a top-down DIB section whose pixel memory the process reads and writes
 * directly, and BitmapDC, which selects such a bitmap into a memory DC. Create is the one place a
 * section is made; the sized constructor, LoadFromBytes, SetBitCount and Clone all go through it,
 * and Clear returns every field to the empty state. Width, height, bit count and stride must agree
 * with the section, because ScanLine, Pixel and SetPixel index the bits with them. Code that reads
 * or overwrites the bits calls GdiFlush first, so that GDI drawing still batched has reached
 * memory.
 */
#include "framework/bitmap_win.h"

#include <cstring>
#include <utility>

#include "framework/bmp_layout.h"

namespace qm {

namespace {
// Bytes per row, rounded up to whole 32-bit words as DIB rows are: width 3 at 24 bits gives (72 +
// 31) / 32 = 3 words, so 12 bytes rather than 9.
int StrideOf(int width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }
} // namespace

// Starts from the default empty state and takes the other's fields through move assignment, which
// leaves the other empty.
TBitmap::TBitmap(TBitmap&& other) noexcept { *this = std::move(other); }

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
    // Moving onto itself changes nothing; otherwise the handle's ownership moves and each plain
    // field of the source is reset, so the source reads as empty.
    if (this != &other) {
        handle_ = std::move(other.handle_);
        bits_ = std::exchange(other.bits_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        bitCount_ = std::exchange(other.bitCount_, 0);
        stride_ = std::exchange(other.stride_, 0);
    }
    return *this;
}

bool TBitmap::Create(int width, int height, int bitCount) {
    // The old section is dropped first, so a failed call leaves the bitmap empty rather than still
    // holding the old image.
    Clear();
    if (width <= 0 || height <= 0 || (bitCount != 24 && bitCount != 32)) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down: row 0 is the top row
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bitCount);
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    BitmapHandle handle(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // The handle stays local until both it and the bit pointer are known good, so on failure it is
    // released and no field has changed.
    if (!handle || !bits) return false;
    handle_ = std::move(handle);
    bits_ = static_cast<uint8_t*>(bits);
    width_ = width;
    height_ = height;
    bitCount_ = bitCount;
    stride_ = StrideOf(width, bitCount);
    return true;
}

std::vector<uint8_t> TBitmap::SaveToBytes() const {
    if (Empty()) return {};
    // Pixel bytes are stride times height, e.g. 12 x 2 = 24 for a 3 by 2 image at 24 bits, placed
    // after 14 + 40 bytes of headers.
    const size_t rows = static_cast<size_t>(stride_) * static_cast<size_t>(height_);
    const size_t headers = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    std::vector<uint8_t> out(headers + rows);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfSize = static_cast<DWORD>(out.size());
    file.bfOffBits = static_cast<DWORD>(headers);
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width_;
    // A positive height marks the file as bottom-up, unlike the top-down section in memory.
    info.biHeight = height_;
    info.biPlanes = 1;
    info.biBitCount = static_cast<WORD>(bitCount_);
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(rows);
    std::memcpy(out.data(), &file, sizeof file);
    std::memcpy(out.data() + sizeof file, &info, sizeof info);
    GdiFlush();
    // Memory row y goes to file row height-1-y, so the top row is written last, where a bottom-up
    // file keeps it.
    for (int y = 0; y < height_; ++y)
        std::memcpy(out.data() + headers + static_cast<size_t>(height_ - 1 - y) * stride_, ScanLine(y),
                    static_cast<size_t>(stride_));
    return out;
}

bool TBitmap::LoadFromBytes(std::span<const uint8_t> bmp) {
    Clear();
    BmpLayout layout;
    // The layout has already checked that the header, colour table and every row lie inside the
    // bytes, before anything here reads them.
    if (!ParseBmpLayout(bmp, layout)) return false;
    if (!Create(layout.width, layout.height, layout.bitCount == 32 ? 32 : 24)) return false;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(bmp.data() + layout.infoOffset);
    // Rows already in our own pixel format are copied as they are: a skin
    // loads dozens of them at start-up, and each trip through the platform
    // costs a screen DC and a flush.
    if (layout.bitCount == 24 && info->bmiHeader.biCompression == BI_RGB) {
        // Rows can be copied as they are because a 24-bit uncompressed file rounds its rows to
        // 32-bit words, just as the section does, so both strides match.
        CopyRows(bmp.data() + layout.bitsOffset, layout.topDown);
        return true;
    }
    // Other depths, palettes and bitfields are converted into the section by the platform;
    // SetDIBits needs a DC, and the screen's serves.
    ScopedGetDC screen(nullptr);
    const int rows = SetDIBits(screen, handle_.Get(), 0, static_cast<UINT>(layout.height),
                               bmp.data() + layout.bitsOffset, info, DIB_RGB_COLORS);
    GdiFlush();
    // SetDIBits returns the number of rows it set; anything short of all of them counts as
    // failure, and the partly filled image is dropped.
    if (rows != layout.height) {
        Clear();
        return false;
    }
    return true;
}

void TBitmap::CopyRows(const uint8_t* rows, bool topDown) {
    // A section just made has no drawing pending: no flush is due.
    for (int y = 0; y < height_; ++y) {
        // For image row y, the source row is the same index when top-down and is counted from the
        // end otherwise: with height 4, row 0 comes from source row 3.
        const uint8_t* row = rows + static_cast<size_t>(topDown ? y : height_ - 1 - y) * stride_;
        std::memcpy(ScanLine(y), row, static_cast<size_t>(stride_));
    }
}

TBitmap TBitmap::Clone() const {
    TBitmap copy;
    // An empty source, or a Create that fails, gives an empty copy.
    if (Empty() || !copy.Create(width_, height_, bitCount_)) return copy;
    GdiFlush();
    // One block copy is enough, since both sections share width, depth and therefore stride.
    std::memcpy(copy.bits_, bits_, static_cast<size_t>(stride_) * height_);
    return copy;
}

void TBitmap::Clear() {
    handle_.Reset();
    bits_ = nullptr;
    width_ = height_ = bitCount_ = stride_ = 0;
}

COLORREF TBitmap::Pixel(int x, int y) const {
    if (Empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
    // A pixel takes bitCount / 8 bytes, 3 or 4, stored blue, green, red, so the bytes are read in
    // reverse into the colour reference.
    const uint8_t* p = ScanLine(y) + static_cast<size_t>(x) * (bitCount_ / 8);
    return RGB(p[2], p[1], p[0]);
}

void TBitmap::SetPixel(int x, int y, COLORREF colour) {
    if (Empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = ScanLine(y) + static_cast<size_t>(x) * (bitCount_ / 8);
    p[0] = GetBValue(colour);
    p[1] = GetGValue(colour);
    p[2] = GetRValue(colour);
    if (bitCount_ == 32) p[3] = 0;
}

bool TBitmap::SetBitCount(int bitCount) {
    if (bitCount != 24 && bitCount != 32) return false;
    if (Empty()) return false;
    if (bitCount == bitCount_) return true;
    // A new section of the target depth is filled pixel by pixel through Pixel and SetPixel, which
    // handle each depth's layout; if it cannot be made, this image is left untouched.
    TBitmap converted(width_, height_, bitCount);
    if (converted.Empty()) return false;
    GdiFlush();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) converted.SetPixel(x, y, Pixel(x, y));
    }
    *this = std::move(converted);
    return true;
}

void TBitmap::Fill(COLORREF colour) {
    if (Empty()) return;
    GdiFlush();
    // The first row pixel by pixel, every other row a copy of it: a window's
    // frame picture is filled whole at every size change.
    uint8_t* first = ScanLine(0);
    const size_t bytes = static_cast<size_t>(bitCount_ / 8);
    for (int x = 0; x < width_; ++x) {
        uint8_t* p = first + static_cast<size_t>(x) * bytes;
        p[0] = GetBValue(colour);
        p[1] = GetGValue(colour);
        p[2] = GetRValue(colour);
        if (bytes == 4) p[3] = 0;
    }
    const size_t rowBytes = static_cast<size_t>(width_) * bytes;
    // Only width times bytes are copied per row, so the row padding keeps its value: width 3 at 24
    // bits copies 9 of the 12 bytes.
    for (int y = 1; y < height_; ++y) std::memcpy(ScanLine(y), first, rowBytes);
}

BitmapDC::BitmapDC(const TBitmap& bitmap) : dc_(CreateCompatibleDC(nullptr)) {
    // When the DC fails or the bitmap is empty, nothing is selected; old_ stays null and Valid
    // reports false.
    if (dc_ && !bitmap.Empty()) old_ = SelectObject(dc_.Get(), bitmap.Handle());
}

BitmapDC::~BitmapDC() {
    // The flush puts drawing done through this DC into the bits; restoring the previous object
    // then frees the bitmap to be selected into another DC.
    GdiFlush();
    if (old_) SelectObject(dc_.Get(), old_);
}

} // namespace qm
