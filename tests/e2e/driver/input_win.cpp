#include "tests/e2e/driver/input_win.h"

#include <thread>
#include <vector>

#include "tests/e2e/driver/window_win.h"

namespace e2e {

namespace {

INPUT MouseAt(POINT at, DWORD flags) {
  RECT screen = VirtualScreen();
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(at.x - screen.left, 65535, Width(screen) - 1);
  input.mi.dy = MulDiv(at.y - screen.top, 65535, Height(screen) - 1);
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | MOUSEEVENTF_MOVE;
  return input;
}

bool CursorIs(POINT target) {
  POINT now{};
  return GetCursorPos(&now) && now.x == target.x && now.y == target.y;
}

bool SendMouse(POINT at, DWORD flags) {
  INPUT input = MouseAt(at, flags);
  return SendInput(1, &input, sizeof(INPUT)) == 1;
}

}  // namespace

bool MoveCursor(POINT to) {
  // Under Wine the moves reach the X server and come back later: the test
  // waits until the cursor has stayed on the target a moment.
  auto settled = [&] {
    if (!CursorIs(to)) return false;
    std::this_thread::sleep_for(30ms);
    return CursorIs(to);
  };
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!SendMouse(to, 0)) return false;
    if (WaitUntil(settled, 1500ms)) return true;
  }
  return false;
}

bool PressMouse(POINT at, MouseButton button) {
  return SendMouse(at, button == MouseButton::Left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN);
}

bool ReleaseMouse(POINT at, MouseButton button) {
  return SendMouse(at, button == MouseButton::Left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP);
}

bool ClickAt(POINT at, MouseButton button) {
  return MoveCursor(at) && PressMouse(at, button) && ReleaseMouse(at, button);
}

bool PressKeys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (WORD key : keys) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    inputs.push_back(in);
  }
  for (auto it = keys.end(); it != keys.begin();) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = *--it;
    in.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(in);
  }
  return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

}  // namespace e2e
