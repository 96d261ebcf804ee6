/*
 * Finds and inspects the windows of other processes and acts on them, using only bounded messages,
 * posted messages or calls that send none. SendBounded sends every message with the shared
 * timeout, and Text, EditLines and Sync go through it. Window searches gather handles through
 * enumeration callbacks into a vector and filter them afterwards. WaitUntil is the polling loop
 * that waits build on, and mouse clicks go through the real-input helpers after the target's
 * top-level window is brought to the front.
 */
#include "tests/e2e/driver/window_win.h"

#include <thread>

#include "tests/e2e/driver/input_win.h"

namespace e2e {
namespace {

bool SendBounded(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result) {
    DWORD_PTR answer = 0;
    // SMTO_ABORTIFHUNG returns at once when the target is hung instead of waiting out the timeout;
    // a zero return means failure or timeout, and the answer is then left at 0.
    LRESULT ok = SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                     static_cast<UINT>(kMessageTimeout.count()), &answer);
    if (result) *result = answer;
    return ok != 0;
}

// State shared with CollectTopLevel through the callback's LPARAM.
struct TopLevelSearch {
    DWORD processId;
    bool visibleOnly;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<TopLevelSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && (!search->visibleOnly || IsWindowVisible(window))) {
        search->found.push_back(window);
    }
    // Returning TRUE keeps the enumeration going over every window.
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

POINT Centre(const RECT& r) { return POINT{r.left + Width(r) / 2, r.top + Height(r) / 2}; }

bool ClickWithMouse(HWND button) {
    HWND top = GetAncestor(button, GA_ROOT);
    // Real input goes to the foreground window, so the button's top-level window is brought to the
    // front before the cursor moves.
    if (top) SetForegroundWindow(top);
    return ClickAt(Centre(WindowRect(button)));
}

} // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The condition is checked before the deadline, so it runs at least once even with a zero
        // timeout.
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
}

std::vector<HWND> TopLevelWindows(DWORD processId, bool visibleOnly) {
    TopLevelSearch search{processId, visibleOnly, {}};
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindTopLevelWindow(DWORD processId, const std::wstring& caption) {
    for (HWND window : TopLevelWindows(processId, true)) {
        if (caption.empty()) return window;
        // The stored caption needs no message: a program still busy starting up
        // neither delays nor distorts the search.
        wchar_t text[512] = {};
        int n = InternalGetWindowText(window, text, 512);
        if (caption == std::wstring(text, n > 0 ? n : 0)) return window;
    }
    return nullptr;
}

HWND WaitForTopLevelWindow(DWORD processId, const std::wstring& caption, std::chrono::milliseconds timeout) {
    HWND found = nullptr;
    // The lambda stores each search result, so the last one is returned whether or not the wait
    // succeeded.
    WaitUntil([&] { return (found = FindTopLevelWindow(processId, caption)) != nullptr; }, timeout);
    return found;
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    // GW_CHILD then GW_HWNDNEXT visits only direct children; FindChild enumerates every depth
    // instead.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

HWND FindChild(HWND parent, const ChildQuery& query) {
    std::vector<HWND> all;
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&all));
    for (HWND child : all) {
        // An empty class name or text in the query skips that check.
        if (!query.className.empty() && lstrcmpiW(ClassName(child).c_str(), query.className.c_str()) != 0) continue;
        if (!query.text.empty()) {
            std::optional<std::wstring> text = Text(child);
            if (!text || *text != query.text) continue;
        }
        return child;
    }
    return nullptr;
}

std::optional<std::wstring> Text(HWND window) {
    DWORD_PTR length = 0;
    if (!SendBounded(window, WM_GETTEXTLENGTH, 0, 0, &length)) return std::nullopt;
    // A text that grows between the two messages would come back cut short:
    // room to spare, and once more when the answer filled it all.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // With a reported length of 10 the buffer holds 74 units; a copy of 73 or more fills it,
        // so the length becomes 148 for a buffer of 212 on the next try, and after four tries no
        // text is returned.
        std::wstring text(length + 64, L'\0');
        DWORD_PTR copied = 0;
        if (!SendBounded(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), &copied)) {
            return std::nullopt;
        }
        if (copied + 1 < text.size()) {
            text.resize(copied);
            return text;
        }
        length = text.size() * 2;
    }
    return std::nullopt;
}

std::optional<std::vector<std::wstring>> EditLines(HWND edit) {
    // EM_GETLINE would be the direct way, but Wine copies its buffer back to
    // another process only in part; the line offsets plus the whole text are
    // plain values and come across whole.
    std::optional<std::wstring> text = Text(edit);
    DWORD_PTR count = 0;
    if (!text || !SendBounded(edit, EM_GETLINECOUNT, 0, 0, &count)) return std::nullopt;
    std::vector<std::wstring> lines;
    for (DWORD_PTR i = 0; i < count; ++i) {
        DWORD_PTR start = 0, length = 0;
        if (!SendBounded(edit, EM_LINEINDEX, i, 0, &start)) return std::nullopt;
        // EM_LINELENGTH takes a character index, not a line number, hence the line's start offset
        // from EM_LINEINDEX.
        if (!SendBounded(edit, EM_LINELENGTH, start, 0, &length)) return std::nullopt;
        // A start past the text, for example after the text changed between messages, fails the
        // whole call instead of throwing from substr.
        if (start > text->size()) return std::nullopt;
        lines.push_back(text->substr(start, length));
    }
    return lines;
}

std::wstring ClassName(HWND window) {
    wchar_t name[256] = {};
    int n = GetClassNameW(window, name, 256);
    return std::wstring(name, n > 0 ? n : 0);
}

LONG Style(HWND window) { return GetWindowLongW(window, GWL_STYLE); }
LONG ExStyle(HWND window) { return GetWindowLongW(window, GWL_EXSTYLE); }

RECT WindowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

RECT ClientRectOnScreen(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    // A RECT is two POINTs, so mapping both corners converts the client rectangle to screen
    // coordinates.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

RECT RectInParentClient(HWND child) {
    RECT r = WindowRect(child);
    // Screen coordinates are mapped into the parent's client area.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

RECT VirtualScreen() {
    int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return RECT{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

bool Click(HWND button, ClickMethod method) {
    if (!IsWindow(button)) return false;
    if (method == ClickMethod::Mouse) return ClickWithMouse(button);
    // The message is posted, so this returns before the button has handled the click.
    return PostMessageW(button, BM_CLICK, 0, 0) != 0;
}

bool Close(HWND window) { return IsWindow(window) && PostMessageW(window, WM_CLOSE, 0, 0) != 0; }

bool Sync(HWND window) { return SendBounded(window, WM_NULL, 0, 0, nullptr); }

} // namespace e2e
