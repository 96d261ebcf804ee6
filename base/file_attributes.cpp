#include "base/file_attributes.h"

namespace qm {

uint32_t PlatformFileAttributes(TauFileAttributes attributes) {
    // The platform's values, written out so that this file needs no
    // platform header.
    static const uint32_t platform[] = {
        0x20,    // atrArchive    FILE_ATTRIBUTE_ARCHIVE
        0x2,     // atrHidden     FILE_ATTRIBUTE_HIDDEN
        0x1,     // atrReadOnly   FILE_ATTRIBUTE_READONLY
        0x4,     // atrSystem     FILE_ATTRIBUTE_SYSTEM
        0x100,   // atrTemporary  FILE_ATTRIBUTE_TEMPORARY
        0x1000,  // atrOffline    FILE_ATTRIBUTE_OFFLINE
    };
    uint32_t sum = 0;
    for (uint8_t a = atrArchive; a <= atrOffline; ++a)
        if (attributes.Contains(static_cast<TauFileAttribute>(a))) sum += platform[a];
    return sum;
}

} // namespace qm
