// Looking at and acting on the windows of another process, the way a person
// at the desktop would see them. Every call that talks to the other process
// is bounded: a hung program makes a query fail, never the test run hang.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

// How long one message to another process may take.
constexpr std::chrono::milliseconds kMessageTimeout = 5000ms;

// Polls `condition` every few milliseconds until it holds or `timeout` passes.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// Top-level windows of a process, in Z order (topmost first).
std::vector<HWND> TopLevelWindows(DWORD processId, bool visibleOnly);

// The first visible top-level window of the process whose caption equals
// `caption` (any caption when it is empty); null when there is none.
HWND FindTopLevelWindow(DWORD processId, const std::wstring& caption);
HWND WaitForTopLevelWindow(DWORD processId, const std::wstring& caption, std::chrono::milliseconds timeout);

// Direct children in Z order, which for child windows is their creation order.
std::vector<HWND> Children(HWND parent);

// A child (at any depth) whose text and class match; an empty field matches
// anything. Class names compare without regard to case, texts exactly.
struct ChildQuery {
    std::wstring text;
    std::wstring className;
};
HWND FindChild(HWND parent, const ChildQuery& query);

// Window text through WM_GETTEXT; empty when the window does not answer.
std::optional<std::wstring> Text(HWND window);

// The lines of an edit control as it shows them, including a
// final empty line after a closing line break.
std::optional<std::vector<std::wstring>> EditLines(HWND edit);

std::wstring ClassName(HWND window);
LONG Style(HWND window);
LONG ExStyle(HWND window);

// Rectangles in screen coordinates.
RECT WindowRect(HWND window);
RECT ClientRectOnScreen(HWND window);
// A child's window rectangle in its parent's client coordinates.
RECT RectInParentClient(HWND child);
RECT VirtualScreen();

int Width(const RECT& r);
int Height(const RECT& r);

enum class ClickMethod {
    Mouse,   // real input: the cursor moves to the centre, then button down and up
    Message, // BM_CLICK posted to the button
};

// Clicks a button. With Mouse, the button's top-level window is brought to
// the front first; the call returns once the input is queued.
bool Click(HWND button, ClickMethod method = ClickMethod::Mouse);

// Asks a window to close (WM_CLOSE posted, as the close box does).
bool Close(HWND window);

// Returns once the window's thread has handled everything queued before.
bool Sync(HWND window);

} // namespace e2e
