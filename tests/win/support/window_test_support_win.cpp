/*
 * Implements the window-test helpers: deferred actions kept in a map keyed by thread-timer id,
 * message pumping that prefers the application's own loop, lookups of the thread's standard dialog
 * and its text, and screen captures. SaveWindowPicture and ScreenPixels share CopyScreen, which
 * leaves the pixels owned by the caller's bitmap handle.
 */
#include "tests/win/support/window_test_support_win.h"

#include <cstdint>
#include <map>

#include "base/handles_win.h"
#include "base/text_win.h"

namespace qm::test {
namespace {

// A function-local static, built on first use, that maps each thread timer's id to the action
// RunLater stored for it.
std::map<UINT_PTR, std::function<void()>>& LaterActions() {
    static std::map<UINT_PTR, std::function<void()>> actions;
    return actions;
}

void CALLBACK RunLaterProc(HWND, UINT, UINT_PTR id, DWORD) {
    // Killing the timer first makes it fire once; the action is moved out and erased before it
    // runs, so an action that calls RunLater again changes the map without disturbing this entry.
    KillTimer(nullptr, id);
    auto it = LaterActions().find(id);
    if (it == LaterActions().end()) return;
    std::function<void()> action = std::move(it->second);
    LaterActions().erase(it);
    action();
}

BOOL CALLBACK FindDialogProc(HWND window, LPARAM found) {
    wchar_t cls[32] = {};
    GetClassNameW(window, cls, 32);
    // "#32770" is the system class of standard dialogs and message boxes; hidden ones are skipped,
    // and the first visible match stops the enumeration.
    if (std::wstring(cls) == L"#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindStaticProc(HWND child, LPARAM found) {
    wchar_t cls[32] = {};
    GetClassNameW(child, cls, 32);
    // The icon of a message box is a static control too, without text.
    if (_wcsicmp(cls, L"Static") == 0 && GetWindowTextLengthW(child) > 0) {
        *reinterpret_cast<HWND*>(found) = child;
        return FALSE;
    }
    return TRUE;
}

// A copy of a screen area in a DIB section of `bitCount` bits per pixel, in
// one transfer (reading pixel by pixel costs a round trip to the display
// each); `height` positive is bottom-up, negative top-down. Null when it fails.
void* CopyScreen(const RECT& area, WORD bitCount, LONG height, BITMAPINFO& info, BitmapHandle& bitmap) {
    const LONG width = area.right - area.left;
    ScopedGetDC screen(nullptr);
    MemoryDC memory(CreateCompatibleDC(screen));
    info = BITMAPINFO{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitCount;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap.Reset(CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return nullptr;
    {
        ScopedSelectObject selected(memory.Get(), bitmap.Get());
        // BitBlt takes a positive row count; the sign of height only picks the row order of the
        // DIB.
        if (!BitBlt(memory.Get(), 0, 0, width, height < 0 ? -height : height, screen, area.left, area.top, SRCCOPY))
            return nullptr;
    }
    // GdiFlush makes sure the batched transfer has finished before the caller reads the bits from
    // memory.
    GdiFlush();
    return bits;
}

} // namespace

ApplicationScope::ApplicationScope(const std::string& title) {
    // own_ stays null when an application already exists, so the destructor deletes only an object
    // this scope made; the title is set on whichever application is current.
    if (!ApplicationExists()) own_ = new TApplication();
    Application().SetTitle(title);
}

ApplicationScope::~ApplicationScope() {
    Pump();
    delete own_;
}

void RunLater(DWORD ms, std::function<void()> action) {
    // With no window, SetTimer picks the id itself; the map entry is filled before any loop can
    // dispatch the timer, since both happen on this thread.
    const UINT_PTR id = SetTimer(nullptr, 0, ms, RunLaterProc);
    LaterActions()[id] = std::move(action);
}

void Pump(DWORD ms) {
    const DWORD start = GetTickCount();
    do {
        // The application's loop, so that dialog keys reach the windows as
        // they do in the program.
        if (ApplicationExists()) {
            Application().ProcessMessages();
        } else {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        // Waits up to 5 ms for new input instead of spinning; the do-while makes even Pump(0) run
        // one pass, and the unsigned tick difference stays right across a wraparound.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (GetTickCount() - start < ms);
}

RECT ChildRect(const TControl& control) {
    RECT r{};
    if (!control.HandleAllocated()) return r;
    GetWindowRect(control.Handle(), &r);
    // Two points convert the rectangle's corners from screen coordinates to the parent's client
    // coordinates.
    MapWindowPoints(nullptr, GetParent(control.Handle()), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

SIZE ClientSize(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return {r.right, r.bottom};
}

std::string WindowText(HWND window) {
    const int n = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    GetWindowTextW(window, text.data(), n + 1);
    text.resize(static_cast<size_t>(n));
    return Narrow(text);
}

std::string StaticText(HWND dialog) {
    HWND found = nullptr;
    EnumChildWindows(dialog, FindStaticProc, reinterpret_cast<LPARAM>(&found));
    return found ? WindowText(found) : std::string();
}

HWND FindThreadDialog() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialogProc, reinterpret_cast<LPARAM>(&found));
    return found;
}

void PostKey(HWND window, WPARAM key) {
    HWND focus = GetFocus();
    // The keys go to the focused window when it is the given window or inside it, otherwise to the
    // window itself. lParam 1 is a repeat count of one; 0xC0000001 adds the previous-state and
    // transition bits that a key release carries.
    HWND target = focus && (focus == window || IsChild(window, focus)) ? focus : window;
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

bool SaveWindowPicture(HWND window, const std::wstring& fileName) {
    wchar_t folder[MAX_PATH] = {};
    const DWORD n = GetEnvironmentVariableW(L"QM_E2E_OUT", folder, MAX_PATH);
    // An unset or too long variable counts as success, so runs without an output folder pass.
    if (n == 0 || n >= MAX_PATH) return true;
    std::wstring path = folder;
    if (path.back() != L'\\' && path.back() != L'/') path += L'\\';
    path += fileName;

    // Whatever waits to be drawn is drawn before the picture is taken.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    Pump(100);
    RECT r;
    GetWindowRect(window, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return false;

    BITMAPINFO info{};
    BitmapHandle bitmap;
    void* bits = CopyScreen(r, 24, h, info, bitmap); // bottom-up, as a BMP file stores it
    if (!bits) return false;
    // Rows are padded to four bytes: a width of 10 pixels gives 30 bytes, rounded up to 32.
    const DWORD stride = ((static_cast<DWORD>(w) * 3 + 3) / 4) * 4;
    const DWORD imageSize = stride * static_cast<DWORD>(h);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // The 14-byte file header and the 40-byte info header come before the pixels, so the pixels
    // start at offset 54.
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + imageSize;
    info.bmiHeader.biSizeImage = imageSize;

    FileHandle out(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out) return false;
    DWORD written = 0;
    bool ok = WriteFile(out.Get(), &file, sizeof file, &written, nullptr) && written == sizeof file;
    ok = ok && WriteFile(out.Get(), &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr) &&
         written == sizeof info.bmiHeader;
    ok = ok && WriteFile(out.Get(), bits, imageSize, &written, nullptr) && written == imageSize;
    return ok;
}

std::vector<COLORREF> ScreenPixels(const RECT& area) {
    const LONG width = area.right - area.left, height = area.bottom - area.top;
    std::vector<COLORREF> pixels;
    if (width <= 0 || height <= 0) return pixels;
    BITMAPINFO info;
    BitmapHandle bitmap;
    const auto* bits = static_cast<const uint32_t*>(CopyScreen(area, 32, -height, info, bitmap));
    if (!bits) return pixels;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (LONG i = 0; i < width * height; ++i) {
        // A 32-bit DIB keeps blue in the low byte, so red sits in bits 16 to 23; pure red
        // 0x00FF0000 becomes RGB(255, 0, 0).
        const uint32_t p = bits[i]; // 0x00RRGGBB
        pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    }
    return pixels;
}

} // namespace qm::test
