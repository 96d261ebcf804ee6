#include "tests/e2e/driver/input_win.h"

#include <thread>
#include <vector>

#include "tests/e2e/driver/window_win.h"

namespace e2e {

INPUT MouseInput(POINT at, DWORD flags) {
  RECT screen = VirtualScreen();
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(at.x - screen.left, 65535, Width(screen) - 1);
  input.mi.dy = MulDiv(at.y - screen.top, 65535, Height(screen) - 1);
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
  return input;
}

bool CursorAt(POINT target) {
  POINT now{};
  return GetCursorPos(&now) && now.x == target.x && now.y == target.y;
}

bool MoveMouse(POINT at) {
  INPUT move = MouseInput(at, MOUSEEVENTF_MOVE);
  if (SendInput(1, &move, sizeof(INPUT)) != 1) return false;
  auto settled = [&] {
    if (!CursorAt(at)) return false;
    std::this_thread::sleep_for(30ms);
    return CursorAt(at);
  };
  if (WaitUntil(settled, 2000ms)) return true;
  SendInput(1, &move, sizeof(INPUT));
  return WaitUntil(settled, 1000ms);
}

bool ClickAt(POINT at, MouseButton button) {
  MoveMouse(at);
  const DWORD down = button == MouseButton::Left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
  const DWORD up = button == MouseButton::Left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
  // The button events carry the position themselves.
  INPUT inputs[3] = {MouseInput(at, MOUSEEVENTF_MOVE), MouseInput(at, MOUSEEVENTF_MOVE | down),
                     MouseInput(at, MOUSEEVENTF_MOVE | up)};
  return SendInput(3, inputs, sizeof(INPUT)) == 3;
}

bool PressKeys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (WORD key : keys) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    inputs.push_back(in);
  }
  for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = *it;
    in.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(in);
  }
  return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

}  // namespace e2e
