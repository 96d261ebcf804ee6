/*
 * Compares screen captures of skinned controls with the skin's own images and .ini values. Each
 * check returns "" on a pass, or appends one message per mismatch. Arrow checks compare sets of
 * colours that belong to one frame only. Nine-slice faces are checked through MarginColumn, which
 * turns the unstretched top and bottom margin rows of one frame into expected pixels at screen
 * rows. CheckSlicedFace and SlicedFaceFramesAcross share it. Stretched strips are scored by
 * StripFrameMismatches, whose counts CheckStripFrame compares between frames.
 */
#include "tests/e2e/skinned_control_check_win.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <set>

#include "tests/e2e/driver/screenshot_win.h"
#include "tests/e2e/driver/window_win.h"
#include "tests/e2e/skin_source_win.h"

namespace e2e {

namespace {

constexpr int kArrowFrames = 4;

// The colours of a frame (magenta left out).
std::set<COLORREF> FrameColours(const SkinImage& image, int count, int frame) {
    const FrameCut cut = CutFrame(image, count, frame, false);
    std::set<COLORREF> colours;
    for (int y = cut.y; y < cut.y + cut.height; ++y)
        for (int x = cut.x; x < cut.x + cut.width; ++x)
            if (image.At(x, y) != kMagenta) colours.insert(image.At(x, y));
    return colours;
}

// The colours only this arrow frame has: in no other arrow frame and nowhere
// in the button image the arrow is drawn on.
std::set<COLORREF> OwnArrowColours(const SkinImage& arrows, const SkinImage& button, int frame) {
    // The extraimages strip is cut into five frames, but only the first kArrowFrames are compared.
    // The fifth frame's colours are therefore never removed from the set.
    std::set<COLORREF> own = FrameColours(arrows, 5, frame);
    for (int other = 1; other <= kArrowFrames; ++other)
        if (other != frame)
            for (COLORREF c : FrameColours(arrows, 5, other)) own.erase(c);
    // Every colour of the whole button image is removed, so an arrow is recognised only by colours
    // the button itself cannot produce.
    for (COLORREF c : button.pixels) own.erase(c);
    return own;
}

std::string Mismatch(const char* what, int x, int y, COLORREF got, COLORREF want) {
    // Colours are printed as their decimal COLORREF value.
    return std::string(what) + " at " + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(got) +
           " not " + std::to_string(want) + "; ";
}

} // namespace

std::vector<HWND> VisibleDescendantsOfClass(HWND parent, const std::wstring& className) {
    std::vector<HWND> found;
    for (HWND child : Children(parent)) {
        // An invisible child is skipped together with its whole subtree, because the recursion
        // comes after the visibility test.
        if (!IsWindowVisible(child)) continue;
        if (CompareStringOrdinal(ClassName(child).c_str(), -1, className.c_str(), -1, TRUE) == CSTR_EQUAL)
            found.push_back(child);
        // Depth-first order: each match comes before the matches found below it.
        for (HWND below : VisibleDescendantsOfClass(child, className)) found.push_back(below);
    }
    return found;
}

std::string CheckSkinnedEditBorder(HWND edit) { return CheckSkinnedBorder(edit, 2); }

std::string CheckSkinnedBorder(HWND control, int whiteLines) {
    const std::optional<Picture> shot = CaptureScreenRect(WindowRect(control));
    // Under 8 pixels on a side, the sample points at the edges and the middle could overlap.
    if (!shot || shot->width < 8 || shot->height < 8) return "no picture of the control";
    const COLORREF shadow = SkinColour(L"Colours", L"ButtonShadow");
    const COLORREF white = RGB(255, 255, 255);
    const int w = shot->width;
    const int h = shot->height;
    std::string problems;
    auto expect = [&](const char* what, int x, int y, COLORREF want) {
        const COLORREF got = shot->At(x, y);
        if (got != want) problems += Mismatch(what, x, y, got, want);
    };
    // Offset 0 is the outermost pixel line and must be the shadow colour; offsets 1 to whiteLines
    // must be white. With whiteLines 2, this samples three pixels inward at the middle of each of
    // the four sides, 12 pixels in all.
    for (int k = 0; k <= whiteLines; ++k) {
        const COLORREF want = k == 0 ? shadow : white;
        expect("left", k, h / 2, want);
        expect("right", w - 1 - k, h / 2, want);
        expect("top", w / 2, k, want);
        expect("bottom", w / 2, h - 1 - k, want);
    }
    return problems;
}

std::string CheckSkinnedProgressBar(HWND bar, bool* chunkSeen) {
    if (chunkSeen) *chunkSeen = false;
    // A missing Style key falls back to 0, so a skin that does not declare Style 1 fails here.
    if (SkinValue(L"Progress", L"Style", 0) != 1) return "the skin's bar is not a Style 1 bar";
    const SkinImage image = LoadSkinImage(L"progress.bmp");
    const SkinImage chunk = LoadSkinImage(L"progresschunk.bmp");
    if (image.Empty() || chunk.Empty()) return "the skin's progress images were not found";
    const std::optional<Picture> shot = CaptureScreenRect(WindowRect(bar));
    // The bar must be at least twice the image's width and half its height before corners are
    // sampled.
    if (!shot || shot->width < 2 * image.width || shot->height < image.height / 2) return "no picture of the bar";
    const int w = shot->width;
    const int h = shot->height;
    std::string problems;
    auto expect = [&](const char* what, int x, int y, COLORREF want) {
        // Magenta in the source image marks pixels that are not compared.
        if (want == kMagenta) return;
        const COLORREF got = shot->At(x, y);
        if (got != want) problems += Mismatch(what, x, y, got, want);
    };
    // The nine-slice never stretches the corners.
    const int left = SkinValue(L"Progress", L"LeftWidth", 0);
    const int top = SkinValue(L"Progress", L"TopHeight", 0);
    const int right = SkinValue(L"Progress", L"RightWidth", 0);
    for (int y = 0; y < top; ++y) {
        for (int x = 0; x < left; ++x) expect("top-left corner", x, y, image.At(x, y));
        // The right corner is aligned to the bar's right edge. With RightWidth 3, screen columns
        // w-1, w-2 and w-3 are compared with image columns width-1 to width-3.
        for (int x = 1; x <= right; ++x) expect("top-right corner", w - x, y, image.At(image.width - x, y));
    }
    const int pos = static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0));
    // With wParam FALSE, PBM_GETRANGE returns the high limit. A limit of 0 or less ends the check
    // before MulDiv divides by it.
    const int high = static_cast<int>(SendMessageW(bar, PBM_GETRANGE, 0, 0));
    if (high <= 0) return problems;
    // The filled width is proportional to the position: w 200, pos 50 and high 100 give fill 100.
    // It is never taken past w-2.
    const int fill = std::min(MulDiv(w, pos, high), w - 2);
    // The second chunk is expected at the chunk section's LeftWidth plus 2 plus one chunk width.
    // With LeftWidth 1 and chunk width 8, x0 is 11, and the check runs only once fill reaches 19.
    const int x0 = SkinValue(L"Progress.Chunk", L"LeftWidth", 0) + 2 + chunk.width;
    const int y0 = (h - chunk.height) / 2;
    if (x0 + chunk.width > fill) return problems;
    if (chunkSeen) *chunkSeen = true;
    // A chunk taller than the bar gives a negative y0. The loop then starts at -y0 and stops at
    // row h-1, so only screen rows inside the capture are read.
    for (int y = std::max(0, -y0); y < chunk.height && y0 + y < h; ++y)
        for (int x = 0; x < chunk.width; ++x) expect("chunk", x0 + x, y0 + y, chunk.At(x, y));
    return problems;
}

std::string CheckComboArrowFrame(HWND combo, int frame) {
    const SkinImage arrows = LoadSkinImage(L"extraimages.bmp");
    const SkinImage button = LoadSkinImage(L"comboboxbtn.bmp");
    if (arrows.Empty() || button.Empty()) return "the skin's combo images were not found";
    RECT column = WindowRect(combo);
    // Only the rightmost SM_CXHSCROLL + 4 pixels of the combo are captured, as the button column.
    column.left = column.right - (GetSystemMetrics(SM_CXHSCROLL) + 4);
    const std::optional<Picture> shot = CaptureScreenRect(column);
    if (!shot) return "no picture of the combo's button";
    std::string problems;
    for (int f = 1; f <= kArrowFrames; ++f) {
        const std::set<COLORREF> own = OwnArrowColours(arrows, button, f);
        // A frame with no colours of its own cannot be told apart by colour, so it is neither
        // required nor forbidden.
        if (own.empty()) continue;
        int seen = 0;
        for (int y = 0; y < shot->height; ++y)
            for (int x = 0; x < shot->width; ++x) seen += own.count(shot->At(x, y)) ? 1 : 0;
        // The wanted frame needs at least one of its own colours somewhere in the column; every
        // other frame must have none.
        if (f == frame && seen == 0) problems += "the arrow of frame " + std::to_string(f) + " is not shown; ";
        if (f != frame && seen > 0)
            problems += "the arrow of frame " + std::to_string(f) + " is shown (" + std::to_string(seen) + " pixels); ";
    }
    return problems;
}

std::string CheckSkinnedComboListBar(HWND list) {
    const SkinImage strip = LoadSkinImage(L"scrollbararrow.bmp");
    if (strip.Empty()) return "the skin's scroll-bar image was not found";
    if (!(Style(list) & WS_VSCROLL)) return "the list shows no scroll bar";
    const FrameCut up = CutFrame(strip, 23, 9, false);
    // The expected colour is the middle pixel of frame 9 of the 23-frame strip.
    const COLORREF want = strip.At(up.x + up.width / 2, up.y + up.height / 2);
    const RECT r = WindowRect(list);
    const int across = GetSystemMetrics(SM_CXVSCROLL);
    const int along = GetSystemMetrics(SM_CYVSCROLL);
    // The list's one-pixel border, then the bar along its right edge.
    const RECT arrow{r.right - 1 - across, r.top + 1, r.right - 1, r.top + 1 + along};
    const std::optional<Picture> shot = CaptureScreenRect(arrow);
    if (!shot) return "no picture of the list's bar";
    // Any pixel in the 3x3 block around the middle may match, which allows the arrow to sit one
    // pixel off.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (shot->At(shot->width / 2 + dx, shot->height / 2 + dy) == want) return "";
    return Mismatch("the first arrow's middle", shot->width / 2, shot->height / 2,
                    shot->At(shot->width / 2, shot->height / 2), want);
}

namespace {

// The frame's margin rows in one column, as they lie on the screen: the rows
// from the top of the area, counted 0, 1, ..., and from its bottom, counted
// -1, -2, ...; each with the colour the image wants there.
struct MarginPixel {
    int fromTop;  // >= 0 from the top, < 0 from the bottom
    COLORREF want;
};
std::vector<MarginPixel> MarginColumn(const SkinImage& image, const SlicedFace& face, int frame) {
    const FrameCut cut = CutFrame(image, face.frames, frame, false);
    const int top = SkinValue(face.section, L"TopHeight", 0);
    const int bottom = SkinValue(face.section, L"BottomHeight", 0);
    const int sx = cut.x + cut.width / 2;
    std::vector<MarginPixel> column;
    auto add = [&](int onScreen, int sy) {
        // Magenta rows of the image are left out, so a column can end up shorter than top plus
        // bottom, or empty.
        if (image.At(sx, sy) != kMagenta) column.push_back({onScreen, image.At(sx, sy)});
    };
    // Upside down the image's top row is the area's lowest.
    for (int k = 0; k < top; ++k) {
        // Example with top 3 and bottom 2, not flipped: image rows cut.y to cut.y+2 go to screen
        // rows 0, 1, 2. The image's last two rows go to -1 and -2. Flipped, the top margin goes to
        // -1, -2, -3 and the bottom margin to 0, 1. Without bottomRows, whatever would land at the
        // bottom is dropped.
        if (!face.upsideDown) add(k, cut.y + k);
        else if (face.bottomRows) add(-1 - k, cut.y + k);
    }
    for (int k = 1; k <= bottom; ++k) {
        if (face.upsideDown) add(k - 1, cut.y + cut.height - k);
        else if (face.bottomRows) add(-k, cut.y + cut.height - k);
    }
    return column;
}

} // namespace

std::string CheckSlicedFace(const RECT& area, const SlicedFace& face, int frame) {
    const SkinImage image = LoadSkinImage(face.image);
    if (image.Empty()) return "the skin's image was not found";
    const std::vector<MarginPixel> column = MarginColumn(image, face, frame);
    if (column.empty()) return "the skin gives the face no margins";
    const std::optional<Picture> shot = CaptureScreenRect(area);
    if (!shot) return "no picture of the face";
    const int x = shot->width / 2;
    std::string problems;
    for (const MarginPixel& p : column) {
        // A negative fromTop counts up from the capture's last row: -1 is height-1.
        const int y = p.fromTop >= 0 ? p.fromTop : shot->height + p.fromTop;
        const COLORREF got = shot->At(x, y);
        if (got != p.want) problems += Mismatch("row", x, y, got, p.want);
    }
    return problems;
}

std::vector<int> SlicedFaceFramesAcross(const Picture& shot, int height, const SlicedFace& face,
                                        const std::vector<int>& frames) {
    // Every column starts at 0, so a missing image gives an all-zero result.
    std::vector<int> across(static_cast<size_t>(shot.width), 0);
    const SkinImage image = LoadSkinImage(face.image);
    if (image.Empty()) return across;
    std::vector<std::vector<MarginPixel>> columns;
    for (int frame : frames) columns.push_back(MarginColumn(image, face, frame));
    for (int x = 0; x < shot.width; ++x) {
        // Frames are tried in the order given, and the first whose margin pixels all match claims
        // the column. An empty margin column never matches.
        for (size_t i = 0; i < frames.size() && across[static_cast<size_t>(x)] == 0; ++i) {
            const std::vector<MarginPixel>& column = columns[i];
            const bool shown = !column.empty() && std::all_of(column.begin(), column.end(), [&](const MarginPixel& p) {
                // Bottom rows are placed from the `height` argument, not from the picture's own
                // height.
                return shot.At(x, p.fromTop >= 0 ? p.fromTop : height + p.fromTop) == p.want;
            });
            if (shown) across[static_cast<size_t>(x)] = frames[i];
        }
    }
    return across;
}

std::string CheckSkinButtonFace(HWND button, int frame) {
    // Five frames side by side in [Buttons]. The defaults compare both margins, unflipped.
    return CheckSlicedFace(WindowRect(button), {L"buttons.bmp", L"Buttons", 5}, frame);
}

int StripFrameMismatches(const Picture& shot, const StripOnScreen& where, int frame) {
    const FrameCut cut = CutFrame(*where.strip, where.frames, frame, false);
    const int w = Width(where.area);
    const int h = Height(where.area);
    int mismatches = 0;
    for (int y = 0; y < h; ++y) {
        const int py = where.area.top + y;
        if (py < 0 || py >= shot.height) continue;
        for (int x = 0; x < w; ++x) {
            const int px = where.area.left + x;
            if (px < 0 || px >= shot.width) continue;
            // Nearest-neighbour mapping of the area onto the frame. With a cut width of 10 over an
            // area 20 wide, screen x 0 and 1 read source column 0, and x 19 reads column 9.
            const COLORREF want = where.strip->At(cut.x + x * cut.width / w, cut.y + y * cut.height / h);
            if (want != kMagenta && shot.At(px, py) != want) ++mismatches;
        }
    }
    return mismatches;
}

std::string CheckStripFrame(const Picture& shot, const StripOnScreen& where, int frame,
                            const std::vector<int>& rivals, bool exact) {
    if (!where.strip || where.strip->Empty()) return "the skin's strip was not found";
    if (Width(where.area) <= 0 || Height(where.area) <= 0) return "nothing to compare";
    const int own = StripFrameMismatches(shot, where, frame);
    if (exact && own != 0) return std::to_string(own) + " pixels differ from frame " + std::to_string(frame);
    for (int rival : rivals) {
        if (rival == frame) continue;
        const int other = StripFrameMismatches(shot, where, rival);
        // Only a rival with strictly fewer mismatches fails the check, so a tie passes.
        if (other < own)
            return "frame " + std::to_string(rival) + " matches better (" + std::to_string(other) + " against " +
                   std::to_string(own) + " differing pixels)";
    }
    return "";
}

std::vector<int> AllFrames(int count) {
    std::vector<int> frames;
    for (int i = 1; i <= count; ++i) frames.push_back(i);
    return frames;
}

} // namespace e2e
