#pragma once
// Owner-drawn items of native menus (menus without framework menu objects)
// in a skinned window: the form skin passes WM_MEASUREITEM and WM_DRAWITEM of
// menu items here. Items with a command id from 1 to 4095 are the window's
// own to draw and are left to its default handling, and so are the items of
// the application's menus (their menu's painter draws them).
#include <windows.h>

namespace qm {

class TSkinObjects;

// Measures the item of `menu` (the window's menu, searched by command):
// false when the message is not ours to answer.
bool MeasureNativeMenuItem(HWND window, HMENU menu, MEASUREITEMSTRUCT& item, const TSkinObjects& skin);

// Binds the item's menu to the newest skinned popup, then draws the item over
// that popup's picture in the skin's look; false when the message is not
// ours to answer.
bool DrawNativeMenuItem(const DRAWITEMSTRUCT& item, const TSkinObjects& skin);

} // namespace qm
