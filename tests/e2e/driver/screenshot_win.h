// Pictures of what is on the screen, for people to look at and for pixel checks.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// 24-bit pixels, top row first, each row `width` pixels without padding.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgr;

    COLORREF At(int x, int y) const;
};

enum class CaptureMethod {
    Screen,      // copy from the screen over the window's rectangle: what a person sees
    PrintWindow, // ask the window to paint itself into a bitmap
};

std::optional<Picture> CaptureScreenRect(const RECT& area);
std::optional<Picture> CaptureWindow(HWND window, CaptureMethod method = CaptureMethod::Screen);

// Writes a bottom-up 24-bit BMP file.
bool SaveBmp(const Picture& picture, const std::wstring& path, std::wstring* error = nullptr);

} // namespace e2e
