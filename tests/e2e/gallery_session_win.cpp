/*
 * Starts the gallery program and drives it from outside, as a person at the keyboard would. The
 * constructor finds the program, starts it, waits for its main frame, brings it to the front and
 * settles; the destructor closes that frame and terminates the process if it has not exited in
 * time. Keys and Settle pair each key press with a wait for the program to take it in. The popup,
 * child and top-level lookups poll the process's windows until one shows or the timeout passes.
 */
#include "tests/e2e/gallery_session_win.h"

#include <thread>

#include "tests/e2e/driver/input_win.h"
#include "tests/e2e/driver/text_win.h"

namespace e2e {
namespace {

constexpr wchar_t kCaption[] = L"Skin Gallery";
constexpr auto kStartTimeout = 30000ms;
constexpr auto kExitTimeout = 15000ms;

// EnumChildWindows callback: adds one to the int whose address arrives in param; returning TRUE
// lets the enumeration run to the end.
BOOL CALLBACK CountChild(HWND, LPARAM param) {
    ++*reinterpret_cast<int*>(param);
    return TRUE;
}

} // namespace

std::wstring GalleryPath() {
    std::wstring path = EnvironmentValue(L"QM_E2E_GALLERY");
    if (!path.empty()) return path;
    return FindUpwards(ExeFolder(), L"gallery\\SkinGallery.exe", 3);
}

std::wstring StoredSkinPath() {
    std::wstring path = EnvironmentValue(L"QM_E2E_SKIN");
    if (!path.empty()) return path;
    return FindUpwards(ExeFolder(), L"resources\\skin\\LunaMetallic.skin", 6);
}

// Each early return leaves frame_ null, so Started() is false and problem_ says which step failed.
GallerySession::GallerySession(const std::vector<std::wstring>& arguments) {
    const std::wstring program = GalleryPath();
    if (program.empty()) {
        problem_ = "the gallery was not found (build it, or set QM_E2E_GALLERY)";
        return;
    }
    std::wstring error;
    process_ = Process::Start(program, arguments, &error);
    if (!process_) {
        problem_ = Narrow(error);
        return;
    }
    frame_ = WaitForTopLevelWindow(process_->Id(), kCaption, kStartTimeout);
    if (!frame_) {
        problem_ = "no window \"Skin Gallery\" appeared";
        return;
    }
    // The program is brought to the front only after it is idle for input, so the first keys are
    // not sent into a busy start-up.
    process_->WaitForInputIdle(kStartTimeout);
    SetForegroundWindow(frame_);
    Settle();
}

GallerySession::~GallerySession() {
    if (!process_) return;
    if (frame_ && IsWindow(frame_)) Close(frame_);
    // If the program has not exited within 15 seconds of the close, it is terminated so no process
    // outlives the session.
    if (!process_->WaitForExit(kExitTimeout)) process_->Terminate();
}

HWND GallerySession::MdiClient() const { return frame_ ? FindChild(frame_, {L"", L"MDIClient"}) : nullptr; }

bool GallerySession::Keys(std::initializer_list<WORD> keys) {
    HWND front = GetForegroundWindow();
    DWORD owner = 0;
    if (front) GetWindowThreadProcessId(front, &owner);
    // A window of the gallery keeps the keys (a floating window, a message box).
    if (owner != ProcessId()) SetForegroundWindow(frame_);
    const bool sent = PressKeys(keys);
    Settle();
    return sent;
}

void GallerySession::Settle() {
    // Input reaches the program through the X server; give it a moment to
    // arrive before asking the window whether its queue is empty.
    std::this_thread::sleep_for(60ms);
    if (frame_) Sync(frame_);
}

HWND GallerySession::OpenFromFileMenu(WORD key, const std::wstring& caption) {
    Keys({VK_MENU, 'F'});
    if (!WaitForPopup()) return nullptr;
    Keys({key});
    return WaitForTopLevel(caption);
}

std::vector<HWND> GallerySession::OpenPopups() const {
    std::vector<HWND> popups;
    for (HWND window : TopLevelWindows(ProcessId(), true))
        if (ClassName(window) == L"#32768") popups.push_back(window);
    return popups;
}

HWND GallerySession::WaitForPopup(std::chrono::milliseconds timeout) const {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            std::vector<HWND> popups = OpenPopups();
            found = popups.empty() ? nullptr : popups.front();
            return found != nullptr;
        },
        timeout);
    return found;
}

bool GallerySession::WaitForNoPopup(std::chrono::milliseconds timeout) const {
    return WaitUntil([&] { return OpenPopups().empty(); }, timeout);
}

HWND GallerySession::Child(const std::wstring& caption) const {
    HWND client = MdiClient();
    if (!client) return nullptr;
    for (HWND child : Children(client))
        if (Text(child).value_or(L"") == caption) return child;
    return nullptr;
}

HWND GallerySession::WaitForChild(const std::wstring& caption, std::chrono::milliseconds timeout) const {
    HWND found = nullptr;
    WaitUntil([&] { return (found = Child(caption)) != nullptr; }, timeout);
    return found;
}

HWND GallerySession::WaitForTopLevel(const std::wstring& caption, std::chrono::milliseconds timeout) const {
    return WaitForTopLevelWindow(ProcessId(), caption, timeout);
}

// EnumChildWindows visits nested children as well: a frame whose MDI client holds two children
// counts 1 + 1 + 2 = 4.
int GallerySession::WindowCount() const {
    int count = 0;
    for (HWND top : TopLevelWindows(ProcessId(), false)) {
        ++count;
        EnumChildWindows(top, CountChild, reinterpret_cast<LPARAM>(&count));
    }
    return count;
}

} // namespace e2e
