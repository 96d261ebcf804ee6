#pragma once
// The small hint window that names a caption button while the mouse rests
// on it (the form skinning asks for it). One per skin data component; it is
// shown only when the component's options ask for caption hints.
#include <windows.h>

#include <string>

#include "skin/skin_data.h"

namespace qm {

// Shows `text` with the hint's top-left at `origin` (screen coordinates),
// at most 500 pixels wide; does nothing while a hint is showing or when
// Options lacks xoCaptionButtonHint.
void ShowCaptionHint(TSkinData& data, POINT origin, const std::string& text);
void HideCaptionHint(TSkinData& data);
// The hint window of the component (null before the first hint).
HWND CaptionHintWindow(const TSkinData& data);

} // namespace qm
