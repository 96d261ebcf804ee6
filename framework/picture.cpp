/*
 * Checks BMP bytes and keeps them in a TPicture together with the width, height and bit depth read
 * from their header. Every load, clear or assignment draws a new number from one process-wide
 * atomic counter, so Revision tells caches such as PictureBitmap when to decode again.
 */
#include "framework/picture.h"

#include <atomic>
#include <cstdlib>

namespace qm {

const ClassInfo& TPicture::StaticClassInfo() {
    static const ClassInfo info("TPicture", &TPersistent::StaticClassInfo());
    return info;
}

namespace {
uint32_t U32(const Bytes& b, size_t at) {
    // Little-endian reads; the top byte is widened to uint32_t before its shift.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}
uint16_t U16(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
} // namespace

bool ReadBitmapHeader(const Bytes& bmp, int& width, int& height, int& bitCount) {
    // File header (14 bytes) then at least a BITMAPINFOHEADER (40 bytes).
    if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M') return false;
    const uint32_t offBits = U32(bmp, 10);
    const uint32_t headerSize = U32(bmp, 14);
    // Subtracting 14 cannot wrap here, since the size is at least 54.
    if (headerSize < 40 || headerSize > bmp.size() - 14) return false;
    const auto w = static_cast<int32_t>(U32(bmp, 18));
    const auto h = static_cast<int32_t>(U32(bmp, 22));
    const uint16_t bits = U16(bmp, 28);
    if (w <= 0 || h == 0 || w > 32768 || std::abs(h) > 32768) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    // Rows are padded to 4 bytes: 10 pixels at 24 bits are 240 bits, rounded up to 256, a stride
    // of 32 bytes.
    const uint64_t stride = ((uint64_t(w) * bits + 31) / 32) * 4;
    if (offBits > bmp.size() || stride * std::abs(h) > bmp.size() - offBits) return false;
    width = w;
    // A negative height marks rows stored top-down; only its size is kept.
    height = std::abs(h);
    bitCount = bits;
    return true;
}

uint64_t TPicture::NextRevision() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

bool TPicture::LoadFromBytes(const Bytes& bmp) {
    int w, h, bits;
    if (!ReadBitmapHeader(bmp, w, h, bits)) {
        // Bytes that fail the check empty the picture, which also changes its revision.
        Clear();
        return false;
    }
    data_ = bmp;
    width_ = w;
    height_ = h;
    bitCount_ = bits;
    revision_ = NextRevision();
    return true;
}

void TPicture::Clear() {
    data_.clear();
    width_ = height_ = bitCount_ = 0;
    revision_ = NextRevision();
}

void TPicture::Assign(const TPersistent* source) {
    if (!source) {
        Clear();
        return;
    }
    if (const auto* other = dynamic_cast<const TPicture*>(source)) {
        data_ = other->data_;
        width_ = other->width_;
        height_ = other->height_;
        bitCount_ = other->bitCount_;
        revision_ = NextRevision();
        return;
    }
    // Sources that are no TPicture go to the base Assign, whose result depends on the source's
    // AssignTo.
    TPersistent::Assign(source);
}

void TPicture::DefineProperties(std::vector<BinaryProperty>& props) {
    props.push_back({"Data", [this] { return !data_.empty(); }, [this] { return data_; },
                     [this](const Bytes& b) { LoadFromBytes(b); }});
}

} // namespace qm
