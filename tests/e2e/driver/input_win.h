// Mouse and keyboard input as a person gives it: the cursor moved and left
// to settle, buttons pressed and released on their own, keys typed.
#pragma once

#include <windows.h>

#include <initializer_list>

namespace e2e {

enum class MouseButton { Left, Right };

// Moves the cursor and waits until it stays there a moment.
bool MoveCursor(POINT to);
bool PressMouse(POINT at, MouseButton button);
bool ReleaseMouse(POINT at, MouseButton button);
// A press and release at the point.
bool ClickAt(POINT at, MouseButton button);

// Presses the virtual keys in order, then releases them in reverse order
// (e.g. {VK_MENU, VK_SPACE} for Alt+Space).
bool PressKeys(std::initializer_list<WORD> keys);

}  // namespace e2e
