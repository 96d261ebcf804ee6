// Moving the pointer for a test. Inside a Wine desktop the display reports an
// earlier move late, which puts the pointer back where an earlier call left
// it; a test that reads the pointer (a skin tracking a drag, a hot button)
// must see it where it was put.
#pragma once

#include <windows.h>

namespace qm::test {

// Puts the pointer at a screen point and waits until it stays there (at
// most half a second); false when it did not.
inline bool PlaceCursor(int x, int y) {
    SetCursorPos(x, y);
    int steady = 0;
    for (int i = 0; i < 100 && steady < 5; ++i) {
        Sleep(5);
        POINT at{};
        GetCursorPos(&at);
        if (at.x == x && at.y == y) {
            ++steady;
        } else {
            steady = 0;
            SetCursorPos(x, y);
        }
    }
    return steady >= 5;
}

} // namespace qm::test
