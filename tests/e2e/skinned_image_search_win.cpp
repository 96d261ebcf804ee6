/*
 * Searches a screen capture of a window for one piece of a skin image strip. The piece is slid
 * over every position, and a position counts as a match when all of the piece's non-magenta pixels
 * are equal to the shot. FrameCorner builds a piece from one corner of a frame.
 * CheckShowsSkinPiece moves the frame-relative piece to its place in the strip, captures the
 * window's rectangle and tries MatchesAt at each offset.
 */
#include "tests/e2e/skinned_image_search_win.h"

#include <optional>

#include "tests/e2e/driver/screenshot_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/driver/window_win.h"
#include "tests/e2e/skin_source_win.h"

namespace e2e {

namespace {

// True when each pixel of `piece` (image coordinates) equals the shot at the place whose top-left
// is (left, top). Magenta pixels are skipped, so an all-magenta piece matches anywhere.
bool MatchesAt(const Picture& shot, int left, int top, const SkinImage& image, const RECT& piece) {
    for (int y = piece.top; y < piece.bottom; ++y)
        for (int x = piece.left; x < piece.right; ++x) {
            const COLORREF want = image.At(x, y);
            if (want != kMagenta && shot.At(left + x - piece.left, top + y - piece.top) != want) return false;
        }
    return true;
}

std::string Describe(const SkinImagePiece& p) {
    return Narrow(p.file) + " frame " + std::to_string(p.frame) + " of " + std::to_string(p.frames);
}

} // namespace

SkinImagePiece FrameCorner(const wchar_t* file, int frames, int frame, int corner, int size) {
    const SkinImage image = LoadSkinImage(file);
    const FrameCut cut = CutFrame(image, frames, frame, false);
    // Bit 0 picks the right side and bit 1 the bottom. For corner 3 with size 4 in a 20×16 frame,
    // x = 16 and y = 12.
    const int x = (corner & 1) ? cut.width - size : 0;
    const int y = (corner & 2) ? cut.height - size : 0;
    return {file, frames, frame, RECT{x, y, x + size, y + size}};
}

std::string CheckShowsSkinPiece(HWND window, const SkinImagePiece& piece) {
    const SkinImage image = LoadSkinImage(piece.file);
    if (image.Empty()) return Narrow(piece.file) + " was not found";
    const FrameCut cut = CutFrame(image, piece.frames, piece.frame, false);
    RECT r = piece.piece;
    // An empty piece stands for the whole frame. The offset by cut.x/cut.y then places it within
    // the strip.
    if (IsRectEmpty(&r)) r = RECT{0, 0, cut.width, cut.height};
    OffsetRect(&r, cut.x, cut.y);
    const std::optional<Picture> shot = CaptureScreenRect(WindowRect(window));
    if (!shot) return "no picture of the window";
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    for (int top = 0; top + h <= shot->height; ++top)
        for (int left = 0; left + w <= shot->width; ++left)
            if (MatchesAt(*shot, left, top, image, r)) return "";
    return Describe(piece) + " is not shown; ";
}

} // namespace e2e
