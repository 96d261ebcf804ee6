// Checks that controls on the screen wear the skin, against the skin's own
// images and description text (skin_source_win.h).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// The visible windows of a class (any case) below the parent, at any depth.
std::vector<HWND> VisibleDescendantsOfClass(HWND parent, const std::wstring& className);

// Each check gives "" when the control passes, else what differs.
// An edit with a border: a one-pixel line of the skin's ButtonShadow colour
// with two white lines inside it, on every side.
std::string CheckSkinnedEditBorder(HWND edit);
// A horizontal progress bar of a Style 1 skin: the corners of the [Progress]
// image, and where the bar is filled far enough, the second copy of the
// [Progress.Chunk] image side by side (chunkSeen tells whether it was).
std::string CheckSkinnedProgressBar(HWND bar, bool* chunkSeen = nullptr);
// A combo box whose button stands at the right: the button column shows the
// [ExtraImages] arrow of frame `frame` (1 normal, 2 pressed, 3 disabled,
// 4 hot or focused) and no other frame's arrow. Colours are compared, not
// places, so that a stretched picture still passes.
std::string CheckComboArrowFrame(HWND combo, int frame);
// An open drop-down list: the first arrow of its vertical scroll bar is the
// skin's [Scrollbar] up arrow (frame 9 of the strip), not the system's.
std::string CheckSkinnedComboListBar(HWND list);

} // namespace e2e
