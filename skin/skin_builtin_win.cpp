/*
 * Loads pictures that are stored as resources in the program's own module: a bitmap resource is
 * turned back into BMP file bytes for TBitmap, and the glyph strip is loaded as an image list.
 */
#include "skin/skin_builtin_win.h"

#include <cstring>
#include <vector>

#include "base/late_comctl_win.h"
#include "framework/bmp_layout.h"

namespace qm {

const wchar_t kTrackResource[] = L"TRACK";
const wchar_t kTrackVertResource[] = L"TRACKVERT";
const wchar_t kGlyphsResource[] = L"SKINGLYPHS";

// Gives an empty bitmap when the resource is not found, cannot be locked, or is smaller than an
// info header.
TBitmap LoadBuiltinBitmap(const wchar_t* name) {
    TBitmap bitmap;
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, name, MAKEINTRESOURCEW(2) /* RT_BITMAP */);
    if (!found) return bitmap;
    HGLOBAL loaded = LoadResource(module, found);
    const DWORD size = SizeofResource(module, found);
    const auto* dib = loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
    if (!dib || size < sizeof(BITMAPINFOHEADER)) return bitmap;

    // A bitmap resource is a BMP file without its file header: put one in
    // front, with the pixels' offset found from the info header.
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib, sizeof(header));
    DWORD colours = header.biClrUsed;
    // With biClrUsed at 0, a palette image has the full table of 2^bits entries; an 8-bit image
    // gives 256 entries, which is 1024 bytes.
    if (colours == 0 && header.biBitCount <= 8) colours = 1u << header.biBitCount;
    // Three 4-byte masks follow only a plain 40-byte info header; larger headers hold their masks
    // inside.
    const DWORD masks = (header.biCompression == BI_BITFIELDS && header.biSize == sizeof(BITMAPINFOHEADER)) ? 12 : 0;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfSize = sizeof(file) + size;
    // Example for an 8-bit image with a 40-byte header: 14 + 40 + 0 + 1024 = 1078.
    file.bfOffBits = sizeof(file) + header.biSize + masks + 4 * colours;
    std::vector<uint8_t> bytes(sizeof(file) + size);
    std::memcpy(bytes.data(), &file, sizeof(file));
    std::memcpy(bytes.data() + sizeof(file), dib, size);
    bitmap.LoadFromBytes(bytes);
    return bitmap;
}

HIMAGELIST LoadBuiltinGlyphs() {
    // Images are cut 16 pixels wide, with white as the mask colour.
    return late::ImageList_LoadImageW(GetModuleHandleW(nullptr), kGlyphsResource, 16, 0, RGB(255, 255, 255),
                                      IMAGE_BITMAP, LR_CREATEDIBSECTION);
}

} // namespace qm
