#pragma once
// Helpers of the skin engine's Windows-side tests: pictures made pixel by
// pixel, the stored skin LunaMetallic, and skins packed from a few entries.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "framework/bitmap_win.h"
#include "skin/lzh_encoder.h"
#include "skin/skin_archive.h"
#include "skin/skin_data.h"
#include "skin/skin_engine_win.h"
#include "skin/skin_reader.h"

namespace qm::test {

using PixelFn = std::function<COLORREF(int x, int y)>;

// The bytes of a 24-bit BMP file (rows bottom-up, as files keep them).
inline std::vector<uint8_t> Bmp24(int width, int height, const PixelFn& pixel) {
    const int stride = (width * 3 + 3) & ~3;
    const uint32_t imageSize = static_cast<uint32_t>(stride * height);
    std::vector<uint8_t> b(54 + imageSize, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<uint32_t>(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    b[26] = 1;
    b[28] = 24;
    put32(34, imageSize);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = b.data() + 54 + static_cast<size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixel(x, y);
            row[3 * x] = GetBValue(c);
            row[3 * x + 1] = GetGValue(c);
            row[3 * x + 2] = GetRValue(c);
        }
    }
    return b;
}

inline TBitmap MakeBitmap(int width, int height, const PixelFn& pixel, int bitCount = 24) {
    TBitmap bitmap(width, height, bitCount);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, pixel(x, y));
    }
    return bitmap;
}

inline std::string Hex(COLORREF c) {
    char text[32];
    std::snprintf(text, sizeof text, "RGB(%u, %u, %u)", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

// The stored skin as the program carries it (RCDATA of the test program).
inline std::vector<uint8_t> LunaMetallicSkin() {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, L"LUNAMETALLIC_SKIN", MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module, found);
    const auto* data = static_cast<const uint8_t*>(LockResource(loaded));
    return std::vector<uint8_t>(data, data + SizeofResource(module, found));
}

// One image of the stored skin as its archive holds it, for comparing what
// the engine drew with the skin's own pixels.
inline TBitmap LunaMetallicEntry(const std::string& name) {
    TSkinReader reader;
    TBitmap bitmap;
    std::vector<uint8_t> bytes;
    if (!reader.LoadSkin(LunaMetallicSkin())) return bitmap;
    reader.ExtractEntry(name, bytes);
    bitmap.LoadFromBytes(bytes);
    return bitmap;
}

// A stored skin stream holding these entries.
inline std::vector<uint8_t> PackSkin(const std::vector<SkinArchiveEntry>& entries) {
    return PackLzhStream(WriteSkinArchive(entries));
}

inline SkinArchiveEntry IniEntry(const std::string& text) {
    return {"test.ini", std::vector<uint8_t>(text.begin(), text.end())};
}

// Installs the engine with the user's message box replaced by a recorder,
// and puts the hooks back as they were afterwards.
class SkinEngineScope {
public:
    SkinEngineScope() : saved_(SkinHooks()) {
        SkinHooks().showMessage = nullptr;
        InstallSkinEngine();
        SkinHooks().showMessage = [this](const std::string& text) { messages.push_back(text); };
    }
    ~SkinEngineScope() { SkinHooks() = saved_; }
    SkinEngineScope(const SkinEngineScope&) = delete;
    SkinEngineScope& operator=(const SkinEngineScope&) = delete;

    std::vector<std::string> messages;

private:
    SkinEngineHooks saved_;
};

// A skin data component loaded from a packed stream.
inline bool LoadPacked(TSkinData& data, const std::vector<uint8_t>& packed) {
    data.SkinStream().Clear();
    if (!packed.empty()) data.SkinStream().Write(packed.data(), static_cast<int64_t>(packed.size()));
    data.SkinStream().SetPosition(0);
    return data.LoadSkinData();
}

} // namespace qm::test
