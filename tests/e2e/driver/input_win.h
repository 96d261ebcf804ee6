// Real input, as a person at the desktop gives it: keys and mouse buttons go
// through the system's input queue to whichever window is in front.
#pragma once

#include <windows.h>

#include <initializer_list>

namespace e2e {

enum class MouseButton { Left, Right };

// A mouse event at a screen point (absolute over the virtual screen).
INPUT MouseInputAt(POINT at, DWORD flags);
bool CursorAt(POINT target);

// Moves the cursor and waits until it has stayed there a moment (under Wine
// a late motion event can otherwise carry it back).
bool MoveCursor(POINT to);
bool PressMouse(POINT at, MouseButton button);
bool ReleaseMouse(POINT at, MouseButton button);
// Moves to the point, then presses and releases the button there.
bool ClickAt(POINT at, MouseButton button = MouseButton::Left);

// Turns the mouse wheel at the point by `notches` (positive: away from the
// user, which scrolls up).
bool TurnWheel(POINT at, int notches);

// Presses the keys in order and releases them in reverse order: {VK_MENU, 'F'}
// is Alt+F. The foreground window receives them.
bool PressKeys(std::initializer_list<WORD> keys);

} // namespace e2e
