// Reading and setting the state of standard controls in another process.
// Every call is bounded like those of window_win.h.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace e2e {

// Replaces the text of a control (an edit field, as typing would leave it).
bool SetText(HWND window, const std::wstring& text);

// The position of a progress bar; empty when it does not answer.
std::optional<int> ProgressPosition(HWND progressBar);

// A control's answer to a message that carries no pointer; empty when it
// does not answer in time.
std::optional<LRESULT> Answer(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// The rectangle a control writes where lParam points (a tab's rectangle,
// a track bar's thumb or channel), read back from the control's own process;
// in the control's client coordinates. Empty when it cannot be asked.
std::optional<RECT> RectAnswer(HWND window, UINT message, WPARAM wParam = 0);
// The caption of a tab of a tab control (or page control).
std::optional<std::wstring> TabCaption(HWND tabs, int index);

// Posts a system command (SC_CLOSE: what the close box of the title bar
// does, whatever the frame looks like).
bool PostSystemCommand(HWND window, WPARAM command);

} // namespace e2e
