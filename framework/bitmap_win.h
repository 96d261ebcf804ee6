#pragma once
// TBitmap: an image the program draws with and reads back, held as a top-down
// DIB section of 24 or 32 bits per pixel, so GDI can draw into it and code can
// touch its pixels without a round trip through GetDIBits.
#include <windows.h>

#include <cstdint>
#include <span>
#include <vector>

#include "base/handles_win.h"

namespace qm {

class TBitmap {
public:
    TBitmap() = default;
    // A black image; a size the platform refuses leaves the bitmap empty.
    TBitmap(int width, int height, int bitCount = 24) { Create(width, height, bitCount); }
    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(TBitmap&& other) noexcept;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    bool Create(int width, int height, int bitCount = 24);
    // The bytes of a BMP file of any depth the platform reads; a 32-bit file
    // stays 32-bit, every other becomes 24-bit. Bytes that are no sound
    // uncompressed bitmap leave the image empty and give false.
    bool LoadFromBytes(std::span<const uint8_t> bmp);
    // The image as the bytes of a bottom-up BMP file of its own depth; empty for an empty image.
    std::vector<uint8_t> SaveToBytes() const;
    TBitmap Clone() const;
    void Clear();

    bool Empty() const { return !handle_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitCount() const { return bitCount_; }
    HBITMAP Handle() const { return handle_.Get(); }

    // Colour references (red in the low byte); outside the image CLR_INVALID.
    COLORREF Pixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF colour);
    uint8_t* ScanLine(int y) { return bits_ + static_cast<size_t>(y) * stride_; }
    const uint8_t* ScanLine(int y) const { return bits_ + static_cast<size_t>(y) * stride_; }
    int Stride() const { return stride_; }

    // Converts the pixels in place; other depths than 24 and 32, and an empty
    // image, give false.
    bool SetBitCount(int bitCount);
    void Fill(COLORREF colour);

private:
    // Rows of this image's own depth and stride, bottom-up unless topDown.
    void CopyRows(const uint8_t* rows, bool topDown);

    BitmapHandle handle_;
    uint8_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int bitCount_ = 0;
    int stride_ = 0;
};

// A memory DC with the bitmap selected, for drawing into it or copying from
// it. A bitmap can be selected into one DC at a time. GDI batches its calls:
// the end of the scope flushes them so that pixel reads see the drawing.
class BitmapDC {
public:
    explicit BitmapDC(const TBitmap& bitmap);
    ~BitmapDC();
    BitmapDC(const BitmapDC&) = delete;
    BitmapDC& operator=(const BitmapDC&) = delete;
    operator HDC() const { return dc_.Get(); }
    bool Valid() const { return dc_.Valid() && old_ != nullptr; }

private:
    MemoryDC dc_;
    HGDIOBJ old_ = nullptr;
};

} // namespace qm
