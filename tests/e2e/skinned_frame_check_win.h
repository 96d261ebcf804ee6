// Checks that a window on the screen wears the skin's frame, against the
// skin's own images and description text (skin_source_win.h).
#pragma once

#include <windows.h>

#include <string>

#include "tests/e2e/driver/screenshot_win.h"
#include "tests/e2e/skin_source_win.h"

namespace e2e {

// The frame's sizes as the skin's images give them.
struct SkinFrameSizes {
    int left = 0, right = 0, caption = 0, bottom = 0;
};
SkinFrameSizes FrameSizesOfSkin();

// Each check gives "" when the window passes, else what differs.
// The caption band's rows match the Top image's frame 1 (active) or 2
// (inactive), in a column clear of the caption text and buttons.
std::string CheckCaptionRows(const Picture& shot, bool active);
// The caption text shows in the skin's TitleTextActive / TitleTextNoActive colour.
std::string CheckTitleColour(const Picture& shot, bool active);
// The window region leaves the top corner pixels out.
std::string CheckCornersKeyedOut(HWND window);

// One caption button of the skin's [ButtonN] section: its place in the
// window (Align 1: from the right edge) and its image strip.
struct SkinCaptionButton {
    RECT rect{}; // window coordinates
    SkinImage image;
    int frames = 1;
};
SkinCaptionButton CaptionButtonOfSkin(const wchar_t* section, int windowWidth);
// The button shows frame `frame` of its strip (magenta pixels skipped).
std::string CheckButtonFrame(const Picture& shot, const SkinCaptionButton& button, int frame);

// A window of the test's own that takes the activation away from the
// program's windows while it lives.
class ActivationThief {
public:
    ActivationThief();
    ~ActivationThief();
    ActivationThief(const ActivationThief&) = delete;
    ActivationThief& operator=(const ActivationThief&) = delete;
    HWND window() const { return window_; }

private:
    HWND window_ = nullptr;
};

// Brings the window to the front and waits until its thread has repainted.
bool ActivateAndSettle(HWND window);

} // namespace e2e
