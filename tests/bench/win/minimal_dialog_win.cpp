// The smallest program that shows the same dialog as the real one: the same
// caption, frame, client size, font, button and text, drawn by the system
// alone. Its start-up time is the floor the real program is measured against.
#include <windows.h>

namespace {

// The client area size in pixels; AdjustWindowRectEx below grows it to the outer frame, so the
// client, not the whole window, ends up with these dimensions.
constexpr int kClientWidth = 443;
constexpr int kClientHeight = 233;

constexpr wchar_t kMemoText[] =
    L"Thank you for completing the Quillmark Web Install.\r\n"
    L"\r\n"
    L"Please click the Download button below to obtain the latest release of\r\n"
    L"Quillmark.\r\n"
    L"\r\n"
    L"For Technical support call 1-800-555-0147 (toll-free)\r\n"
    L"\r\n";

// Shared by both child controls: made during WM_CREATE and deleted only after the message loop
// ends, because the controls use the handle until they are destroyed.
HFONT g_font = nullptr;

void CreateChildren(HWND window) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // A negative height asks for a character height of 11 units rather than a cell height.
  g_font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
  HWND button = CreateWindowExW(0, L"BUTTON", L"Download", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                168, 176, 75, 25, window, reinterpret_cast<HMENU>(1), instance, nullptr);
  HWND memo = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", kMemoText,
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL, 40, 32, 353,
                              105, window, reinterpret_cast<HMENU>(2), instance, nullptr);
  // FALSE means no redraw now: WM_CREATE runs inside CreateWindowExW, before ShowWindow, so
  // nothing is visible yet.
  SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), FALSE);
  SendMessageW(memo, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), FALSE);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      CreateChildren(window);
      return 0;
    case WM_DESTROY:
      // The quit message makes GetMessageW return 0, which ends the loop in WinMain.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A class brush names a system colour by its index plus one; COLOR_BTNFACE gives the usual
  // dialog background.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"QmMinimalDialog";
  if (!RegisterClassW(&windowClass)) return 1;

  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME;
  DWORD exStyle = WS_EX_DLGMODALFRAME;
  RECT frame{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  int width = frame.right - frame.left;
  int height = frame.bottom - frame.top;
  // The window is centred on the primary screen: half of what is left after subtracting the frame
  // size from the screen size.
  HWND window = CreateWindowExW(exStyle, windowClass.lpszClassName, L"Quillmark Web Install", style,
                                (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                                (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, nullptr,
                                instance, nullptr);
  if (!window) return 2;
  ShowWindow(window, show);
  UpdateWindow(window);

  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
    // GetMessageW returns -1 on failure; without this break the loop would keep failing forever.
    if (got == -1) break;
    // This gives dialog keyboard handling, such as Tab moving between the WS_TABSTOP children;
    // messages it consumes must not be dispatched again.
    if (!IsDialogMessageW(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  if (g_font) DeleteObject(g_font);
  return 0;
}
