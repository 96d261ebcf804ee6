// Checks that controls on the screen wear the skin, against the skin's own
// images and description text (skin_source_win.h).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/e2e/driver/screenshot_win.h"
#include "tests/e2e/skin_source_win.h"

namespace e2e {

// The visible windows of a class (any case) below the parent, at any depth.
std::vector<HWND> VisibleDescendantsOfClass(HWND parent, const std::wstring& className);

// Each check gives "" when the control passes, else what differs.
// A control with a border: a one-pixel line of the skin's ButtonShadow colour
// with `whiteLines` white lines inside it, on every side.
std::string CheckSkinnedBorder(HWND control, int whiteLines);
// An edit's border has two white lines.
std::string CheckSkinnedEditBorder(HWND edit);
// A horizontal progress bar of a Style 1 skin: the corners of the [Progress]
// image, and where the bar is filled far enough, the second copy of the
// [Progress.Chunk] image side by side (chunkSeen tells whether it was).
std::string CheckSkinnedProgressBar(HWND bar, bool* chunkSeen = nullptr);
// A combo box (or a date-time picker) whose button stands at the right: the
// button column shows the [ExtraImages] arrow of frame `frame` (1 normal,
// 2 pressed, 3 disabled, 4 hot or focused) and no other frame's arrow.
// Colours are compared, not places, so that a stretched picture still passes.
std::string CheckComboArrowFrame(HWND combo, int frame);
// An open drop-down list: the first arrow of its vertical scroll bar is the
// skin's [Scrollbar] up arrow (frame 9 of the strip), not the system's.
std::string CheckSkinnedComboListBar(HWND list);

// A face the skin draws by the nine-slice from one frame of a strip of
// frames side by side: the skin section names the image's margins.
struct SlicedFace {
    const wchar_t* image;
    const wchar_t* section;
    int frames;
    bool bottomRows = true;  // false where something else lies over the face's lowest rows
    bool upsideDown = false; // drawn flipped: the image's bottom margin lies at the top
};
// The area (screen coordinates) shows frame `frame` of the face: the rows of
// the top and bottom margins, which the nine-slice never stretches
// vertically, in the area's middle column.
std::string CheckSlicedFace(const RECT& area, const SlicedFace& face, int frame);
// For each column of a picture, which of `frames` it shows over rows 0 to
// height - 1 by the same margin rows; 0 where none of them.
std::vector<int> SlicedFaceFramesAcross(const Picture& shot, int height, const SlicedFace& face,
                                        const std::vector<int>& frames);
// A push button (or a button drawn like one) shows frame `frame` of the
// skin's [Buttons] image: 1 normal, 2 pressed, 3 disabled, 4 hot, 5 focused.
std::string CheckSkinButtonFace(HWND button, int frame);

// One frame of a strip of `frames` frames side by side, drawn stretched over
// `area` of a picture (area may reach past the picture: only what lies inside
// is compared). The strip's magenta pixels are not compared.
struct StripOnScreen {
    const SkinImage* strip = nullptr;
    int frames = 1;
    RECT area{};
};
// How many compared pixels of the area differ from frame `frame`.
int StripFrameMismatches(const Picture& shot, const StripOnScreen& where, int frame);
// "" when frame `frame` matches the area at least as well as every frame of
// `rivals`, and exactly when `exact` (drawn at its own size); else which
// frame matches better.
std::string CheckStripFrame(const Picture& shot, const StripOnScreen& where, int frame,
                            const std::vector<int>& rivals, bool exact);
// 1, 2, ... count.
std::vector<int> AllFrames(int count);

} // namespace e2e
