/*
 * Checks a skinned window's frame against the skin's images and [Personality] values. Frame
 * thicknesses come from image sizes divided by frame counts. Caption rows, title colour, the
 * window region and caption buttons are then sampled from a capture or from the window itself.
 * ActivationThief and ActivateAndSettle set up the inactive and active states that the caption
 * checks compare.
 */
#include "tests/e2e/skinned_frame_check_win.h"

#include <cstdio>

#include "tests/e2e/driver/window_win.h"

namespace e2e {

namespace {

std::string Hex(COLORREF c) {
    char text[40];
    // Prints the colour as a decimal (r, g, b) triple.
    std::snprintf(text, sizeof text, "(%u, %u, %u)", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

// A missing key counts as one frame.
int FrameCount(const wchar_t* key) { return SkinValue(L"Personality", key, 1); }

} // namespace

SkinFrameSizes FrameSizesOfSkin() {
    SkinFrameSizes s;
    const SkinImage left = LoadSkinImage(L"frameleft.bmp");
    const SkinImage right = LoadSkinImage(L"frameright.bmp");
    const SkinImage top = LoadSkinImage(L"frametop.bmp");
    const SkinImage bottom = LoadSkinImage(L"framebottom.bmp");
    // Side frames are split by width and the top and bottom frames by height. A missing image
    // gives a size of 0.
    s.left = left.width / FrameCount(L"LeftFrame");
    s.right = right.width / FrameCount(L"RightFrame");
    s.caption = top.height / FrameCount(L"TopFrame");
    s.bottom = bottom.height / FrameCount(L"BottomFrame");
    return s;
}

std::string CheckCaptionRows(const Picture& shot, bool active) {
    const SkinImage top = LoadSkinImage(L"frametop.bmp");
    if (top.Empty()) return "the skin's Top image was not found";
    // The Top image stacks its frames: frame 1 is the active caption and frame 2 the inactive one.
    const FrameCut cut = CutFrame(top, FrameCount(L"TopFrame"), active ? 1 : 2, true);
    // Left of where the caption text is clipped (TextRightClip from the right
    // edge) there may be text; right of it the first button starts further in.
    const int x = shot.width - SkinValue(L"Personality", L"TextRightClip", 76) + 3;
    const int sourceX = cut.x + cut.width / 2;
    if (x <= 0 || shot.height < cut.height) return "the window is too small for its caption";
    // Stops at the first differing row and skips the image's magenta rows.
    for (int y = 0; y < cut.height; ++y) {
        const COLORREF expected = top.At(sourceX, cut.y + y);
        if (expected == kMagenta) continue;
        const COLORREF shown = shot.At(x, y);
        if (shown != expected)
            return "caption row " + std::to_string(y) + " at x " + std::to_string(x) + " shows " + Hex(shown) +
                   " where the Top image's frame " + (active ? "1" : "2") + " has " + Hex(expected);
    }
    return "";
}

std::string CheckTitleColour(const Picture& shot, bool active) {
    const COLORREF colour = SkinColour(L"Colours", active ? L"TitleTextActive" : L"TitleTextNoActive");
    if (colour == CLR_INVALID) return "the skin gives no title colour";
    const SkinFrameSizes sizes = FrameSizesOfSkin();
    int found = 0;
    // Scans rows 2 to caption-3 of the left half. With a caption 30 high, that is rows 2 to 27. At
    // least 10 pixels must be exactly the title colour.
    for (int y = 2; y < sizes.caption - 2; ++y)
        for (int x = 0; x < shot.width / 2; ++x)
            if (shot.At(x, y) == colour) ++found;
    if (found < 10)
        return "only " + std::to_string(found) + " pixels of the caption show the title colour " + Hex(colour);
    return "";
}

std::string CheckCornersKeyedOut(HWND window) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetWindowRgn(window, region);
    std::string problem;
    const RECT r = WindowRect(window);
    // GetWindowRgn gives coordinates relative to the window's top-left corner, so the corners are
    // (0, 0) and (width-1, 0).
    if (kind == ERROR)
        problem = "the window has no region";
    else if (PtInRegion(region, 0, 0))
        problem = "the top-left corner pixel belongs to the window";
    else if (PtInRegion(region, Width(r) - 1, 0))
        problem = "the top-right corner pixel belongs to the window";
    else if (!PtInRegion(region, Width(r) / 2, Height(r) / 2))
        problem = "the window's middle is cut out";
    // The region is freed on every path, since each branch only sets the message.
    DeleteObject(region);
    return problem;
}

SkinCaptionButton CaptionButtonOfSkin(const wchar_t* section, int windowWidth) {
    SkinCaptionButton b;
    wchar_t image[MAX_PATH] = {};
    const std::wstring ini = SkinSourceFolder() + L"luna-metallic.ini";
    GetPrivateProfileStringW(section, L"ButtonImage", L"", image, MAX_PATH, ini.c_str());
    b.image = LoadSkinImage(image);
    b.frames = SkinValue(section, L"frame", 1);
    const int align = SkinValue(section, L"Align", 0);
    const int x = SkinValue(section, L"XCoord", 0);
    const int y = SkinValue(section, L"YCoord", 0);
    // Align 1 measures XCoord from the right edge: a window 400 wide with XCoord 60 puts the
    // button at 340.
    const int left = align == 1 ? windowWidth - x : x;
    // A frame count of 0 or less uses the whole image width as one frame.
    const int w = b.frames > 0 ? b.image.width / b.frames : b.image.width;
    b.rect = {left, y, left + w, y + b.image.height};
    return b;
}

std::string CheckButtonFrame(const Picture& shot, const SkinCaptionButton& button, int frame) {
    if (button.image.Empty()) return "the button's image was not found";
    const FrameCut cut = CutFrame(button.image, button.frames, frame, false);
    int differing = 0;
    std::string first;
    for (int y = 0; y < cut.height; ++y)
        for (int x = 0; x < cut.width; ++x) {
            const COLORREF expected = button.image.At(cut.x + x, cut.y + y);
            if (expected == kMagenta) continue;
            const COLORREF shown = shot.At(button.rect.left + x, button.rect.top + y);
            // Every differing pixel is counted, but only the first is described.
            if (shown != expected && differing++ == 0)
                first = "pixel " + std::to_string(x) + "," + std::to_string(y) + " shows " + Hex(shown) +
                        " instead of " + Hex(expected);
        }
    if (differing == 0) return "";
    return std::to_string(differing) + " pixels differ from frame " + std::to_string(frame) + "; " + first;
}

ActivationThief::ActivationThief() {
    // A small visible popup made foreground takes activation away from the window under test.
    window_ = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"activation thief", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0,
                              40, 40, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window_) SetForegroundWindow(window_);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

ActivationThief::~ActivationThief() {
    if (window_) DestroyWindow(window_);
}

bool ActivateAndSettle(HWND window) {
    SetForegroundWindow(window);
    // Waits up to three seconds for the window to become foreground.
    const bool active = WaitUntil([&] { return GetForegroundWindow() == window; }, 3000ms);
    // The frame repaints in the window's own thread after the activation.
    Sync(window);
    Sleep(150);
    Sync(window);
    // Reports whether activation was seen; the window is synced either way.
    return active;
}

} // namespace e2e
