#pragma once
// Helpers of the Windows-side tests of windows: an application object,
// actions run from inside a modal loop, window geometry and texts as the
// platform holds them, and pictures of windows.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/application_win.h"
#include "framework/control_win.h"

namespace qm::test {

// An application object with the given title for one test: the windows
// need one, and other tests must not find it afterwards.
class ApplicationScope {
public:
    explicit ApplicationScope(const std::string& title);
    // Handles what is still waiting (windows that released themselves) first.
    ~ApplicationScope();
    ApplicationScope(const ApplicationScope&) = delete;
    ApplicationScope& operator=(const ApplicationScope&) = delete;

private:
    TApplication* own_ = nullptr;
};

// Runs `action` once, `ms` from now, from whatever message loop runs then
// (a modal window's or a message box's).
void RunLater(DWORD ms, std::function<void()> action);

// Handles messages through the application's loop for `ms` (frees windows
// that released themselves).
void Pump(DWORD ms = 50);

// A control's window rectangle in its parent's client coordinates.
RECT ChildRect(const TControl& control);
// The client size of a window.
SIZE ClientSize(HWND window);
// The text of a window as the platform holds it.
std::string WindowText(HWND window);
// The text of the first static control of a dialog (a message box's text).
std::string StaticText(HWND dialog);
// The first visible standard dialog (message box) of this thread; null if none.
HWND FindThreadDialog();
// Presses a key in the focused window of the active form, through the
// application's message loop (dialog navigation included).
void PostKey(HWND window, WPARAM key);

// The pixels of a screen area, row by row from the top, as GetPixel gives them.
std::vector<COLORREF> ScreenPixels(const RECT& area);

// Saves a picture of the window as the screen shows it, as a 24-bit BMP, in
// the folder named by QM_E2E_OUT; does nothing when it is not set. False
// only when it is set and the picture could not be written.
bool SaveWindowPicture(HWND window, const std::wstring& fileName);

} // namespace qm::test
