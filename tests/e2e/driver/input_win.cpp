/*
 * Synthesizes mouse and keyboard input with SendInput, as a user's hand would produce it. Each
 * mouse event goes through MouseInputAt, which turns a screen point into absolute coordinates
 * normalized over the whole virtual desktop. MoveCursor waits until the cursor has really settled
 * before clicks or wheel turns. ClickAt and PressKeys put all their events in one SendInput call,
 * so other input cannot land between them.
 */
#include "tests/e2e/driver/input_win.h"

#include <thread>
#include <vector>

#include "tests/e2e/driver/window_win.h"

namespace e2e {

namespace {

DWORD DownFlag(MouseButton button) { return button == MouseButton::Left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN; }
DWORD UpFlag(MouseButton button) { return button == MouseButton::Left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP; }

bool SendMouse(POINT at, DWORD flags) {
    INPUT input = MouseInputAt(at, flags | MOUSEEVENTF_MOVE);
    return SendInput(1, &input, sizeof(INPUT)) == 1;
}

} // namespace

INPUT MouseInputAt(POINT at, DWORD flags) {
    RECT screen = VirtualScreen();
    INPUT input{};
    input.type = INPUT_MOUSE;
    // 0..65535 spans the virtual desktop; with left 0 and width 1920, x 1919 maps to MulDiv(1919,
    // 65535, 1919) = 65535 and x 0 maps to 0.
    input.mi.dx = MulDiv(at.x - screen.left, 65535, Width(screen) - 1);
    input.mi.dy = MulDiv(at.y - screen.top, 65535, Height(screen) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    return input;
}

bool CursorAt(POINT target) {
    POINT now{};
    return GetCursorPos(&now) && now.x == target.x && now.y == target.y;
}

bool MoveCursor(POINT to) {
    // Under Wine the moves reach the X server and come back later: the test
    // waits until the cursor has stayed on the target a moment.
    auto settled = [&] {
        // Settled means on target at two checks 30 ms apart. Each of the 3 attempts resends the
        // move and waits up to 1500 ms.
        if (!CursorAt(to)) return false;
        std::this_thread::sleep_for(30ms);
        return CursorAt(to);
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!SendMouse(to, 0)) return false;
        if (WaitUntil(settled, 1500ms)) return true;
    }
    return false;
}

bool PressMouse(POINT at, MouseButton button) { return SendMouse(at, DownFlag(button)); }

bool ReleaseMouse(POINT at, MouseButton button) { return SendMouse(at, UpFlag(button)); }

bool ClickAt(POINT at, MouseButton button) {
    // The result is not checked: the click events carry their own position, so a cursor that has
    // not settled does not move the click.
    MoveCursor(at);
    // The button events carry the position themselves: a late motion event
    // cannot move the click.
    INPUT inputs[3] = {MouseInputAt(at, MOUSEEVENTF_MOVE), MouseInputAt(at, MOUSEEVENTF_MOVE | DownFlag(button)),
                       MouseInputAt(at, MOUSEEVENTF_MOVE | UpFlag(button))};
    return SendInput(3, inputs, sizeof(INPUT)) == 3;
}

bool TurnWheel(POINT at, int notches) {
    if (!MoveCursor(at)) return false;
    INPUT input = MouseInputAt(at, MOUSEEVENTF_MOVE | MOUSEEVENTF_WHEEL);
    // A negative count turns the wheel toward the user; -2 gives -240, stored as its
    // two's-complement DWORD.
    input.mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
    return SendInput(1, &input, sizeof(INPUT)) == 1;
}

bool PressKeys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = key;
        inputs.push_back(in);
    }
    // Keys go down in the given order and up in reverse, so {VK_CONTROL, 'A'} sends Ctrl down, A
    // down, A up, Ctrl up.
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = *it;
        in.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(in);
    }
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

} // namespace e2e
