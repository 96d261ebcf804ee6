// Finds a piece of one of the skin's images on the screen, wherever the
// control has drawn it: for skins whose place inside the control depends on
// its text, font and style (a check box's box, a grip, a corner).
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

// A piece of frame `frame` (1-based) of a strip of `frames` frames side by
// side: `piece` is relative to the frame; an empty piece is the whole frame.
struct SkinImagePiece {
    const wchar_t* file = L"";
    int frames = 1;
    int frame = 1;
    RECT piece{};
};

// The corner of `size` pixels of a frame: 0 top-left, 1 top-right,
// 2 bottom-left, 3 bottom-right. The strip's frame size is read from the file.
SkinImagePiece FrameCorner(const wchar_t* file, int frames, int frame, int corner, int size);

// "" when the window's rectangle on the screen shows the piece somewhere,
// pixel for pixel (the image's magenta pixels skipped), else what differs.
std::string CheckShowsSkinPiece(HWND window, const SkinImagePiece& piece);

} // namespace e2e
