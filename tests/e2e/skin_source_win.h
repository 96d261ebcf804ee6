// The skin as its author wrote it: the images and description text of
// LunaMetallic in the source tree. The frame tests compare the screen with
// these, never with values from the program's own code.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

struct SkinImage {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels; // top row first

    bool Empty() const { return pixels.empty(); }
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The folder holding the skin's description and images; empty when the
// source tree is not found above the test program.
std::wstring SkinSourceFolder();
SkinImage LoadSkinImage(const std::wstring& fileName);
int SkinValue(const wchar_t* section, const wchar_t* key, int fallback);
// A colour written "R G B".
COLORREF SkinColour(const wchar_t* section, const wchar_t* key);

// Frame `frame` (1-based) of a strip of `count` frames, stacked or side by side.
struct FrameCut {
    int x = 0, y = 0, width = 0, height = 0;
};
FrameCut CutFrame(const SkinImage& image, int count, int frame, bool stacked);

} // namespace e2e
