// A skin image's bytes from outside: whatever the layout says must lie
// inside the bytes, since the platform is handed exactly those parts.
#include <cstddef>
#include <cstdint>

#include "framework/bmp_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qm::BmpLayout l;
    if (!qm::ParseBmpLayout({data, size}, l)) return 0;
    if (l.infoOffset + l.infoSize > size || l.bitsOffset > size) __builtin_trap();
    const uint64_t stride = ((static_cast<uint64_t>(l.width) * l.bitCount + 31) / 32) * 4;
    if (l.bitsOffset + stride * static_cast<uint64_t>(l.height) > size) __builtin_trap();
    if (l.width <= 0 || l.height <= 0) __builtin_trap();
    return 0;
}
