/*
 * Drives standard controls in another process through bounded SendMessageTimeoutW calls, so a hung
 * or slow target yields failure or an empty optional instead of blocking the test. Messages that
 * answer through a pointer need memory the target can write, so RemoteBuffer allocates a block
 * inside the window's owning process. RectAnswer and TabCaption write a zeroed request into that
 * block, pass its remote address as lParam, and read the result back. Each RemoteBuffer frees its
 * block when it goes out of scope, so the read must finish first.
 */
#include "tests/e2e/driver/controls_win.h"

#include <commctrl.h>

#include "base/handles_win.h"
#include "tests/e2e/driver/window_win.h"

namespace e2e {
namespace {

// Returns false when the call fails or times out. With SMTO_ABORTIFHUNG a hung target fails at
// once rather than after the full kMessageTimeout. On failure *result holds 0.
bool SendBounded(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result) {
    DWORD_PTR answer = 0;
    LRESULT ok = SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                     static_cast<UINT>(kMessageTimeout.count()), &answer);
    if (result) *result = answer;
    return ok != 0;
}

} // namespace

bool SetText(HWND window, const std::wstring& text) {
    DWORD_PTR done = 0;
    // WM_SETTEXT answers nonzero only when the control took the text, so a control that refuses it
    // counts as a failure just like a timeout.
    return SendBounded(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), &done) && done != 0;
}

std::optional<int> ProgressPosition(HWND progressBar) {
    DWORD_PTR position = 0;
    if (!SendBounded(progressBar, PBM_GETPOS, 0, 0, &position)) return std::nullopt;
    return static_cast<int>(position);
}

std::optional<LRESULT> Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR answer = 0;
    if (!SendBounded(window, message, wParam, lParam, &answer)) return std::nullopt;
    return static_cast<LRESULT>(answer);
}

namespace {

// Memory in the process that owns a window, for a message that answers
// through a pointer.
class RemoteBuffer {
public:
    RemoteBuffer(HWND window, size_t size) : size_(size) {
        DWORD processId = 0;
        if (!GetWindowThreadProcessId(window, &processId)) return;
        // If the window, the process or the allocation cannot be had, address_ stays null and
        // every Write and Read returns false, so callers need only one failure path.
        process_.Reset(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
        if (process_.Get())
            address_ = VirtualAllocEx(process_.Get(), nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~RemoteBuffer() {
        if (address_) VirtualFreeEx(process_.Get(), address_, 0, MEM_RELEASE);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    void* Address() const { return address_; }
    bool Write(const void* bytes, size_t size, size_t offset = 0) {
        SIZE_T moved = 0;
        // The bounds check keeps writes inside the allocation; for example, with size_ 16, a
        // 4-byte write at offset 14 is refused.
        return address_ && offset + size <= size_ &&
               WriteProcessMemory(process_.Get(), static_cast<char*>(address_) + offset, bytes, size, &moved) &&
               moved == size;
    }
    bool Read(void* bytes, size_t size, size_t offset = 0) const {
        SIZE_T moved = 0;
        return address_ && offset + size <= size_ &&
               ReadProcessMemory(process_.Get(), static_cast<char*>(address_) + offset, bytes, size, &moved) &&
               moved == size;
    }

private:
    qm::ProcessHandle process_;
    void* address_ = nullptr;
    size_t size_ = 0;
};

} // namespace

std::optional<RECT> RectAnswer(HWND window, UINT message, WPARAM wParam) {
    RemoteBuffer remote(window, sizeof(RECT));
    RECT r{};
    // The RECT is zeroed in the target before the message, so a control that leaves it untouched
    // reads back as all zeros rather than leftover heap.
    if (!remote.Write(&r, sizeof r) ||
        !SendBounded(window, message, wParam, reinterpret_cast<LPARAM>(remote.Address()), nullptr) ||
        !remote.Read(&r, sizeof r))
        return std::nullopt;
    return r;
}

std::optional<std::wstring> TabCaption(HWND tabs, int index) {
    constexpr int kLength = 128;
    // Layout: the TCITEMW at offset 0 with its text buffer right after it; kLength 128 makes the
    // block sizeof(TCITEMW) + 256 bytes.
    RemoteBuffer remote(tabs, sizeof(TCITEMW) + kLength * sizeof(wchar_t));
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    // pszText must be the remote address of the text area, because the control writes the caption
    // in its own process.
    item.pszText = reinterpret_cast<wchar_t*>(static_cast<char*>(remote.Address()) + sizeof(TCITEMW));
    item.cchTextMax = kLength;
    const wchar_t empty[kLength] = {};
    DWORD_PTR done = 0;
    if (!remote.Write(&item, sizeof item) || !remote.Write(empty, sizeof empty, sizeof item) ||
        !SendBounded(tabs, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(remote.Address()),
                     &done) ||
        !done)
        return std::nullopt;
    wchar_t text[kLength] = {};
    if (!remote.Read(text, sizeof text, sizeof item)) return std::nullopt;
    // Forces termination even if the control filled all 128 characters.
    text[kLength - 1] = 0;
    return std::wstring(text);
}

bool PostSystemCommand(HWND window, WPARAM command) {
    // Posted rather than sent, so the caller is not blocked while the window shows a modal
    // question such as the abort question on SC_CLOSE.
    return IsWindow(window) && PostMessageW(window, WM_SYSCOMMAND, command, 0) != 0;
}

} // namespace e2e
