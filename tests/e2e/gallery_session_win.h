// The skin gallery as a person drives it: started as a program, steered by
// keys and the mouse, looked at on the screen.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/driver/process_win.h"
#include "tests/e2e/driver/window_win.h"

namespace e2e {

class GallerySession {
public:
    // Starts the gallery with `arguments` (a stored skin file, or none) and
    // waits for its window; `problem` says why when there is none.
    explicit GallerySession(const std::vector<std::wstring>& arguments = {});
    ~GallerySession();
    GallerySession(const GallerySession&) = delete;
    GallerySession& operator=(const GallerySession&) = delete;

    bool Started() const { return frame_ != nullptr; }
    const std::string& Problem() const { return problem_; }
    HWND Frame() const { return frame_; }
    HWND MdiClient() const;
    DWORD ProcessId() const { return process_ ? process_->Id() : 0; }
    Process& Program() { return *process_; }

    // Brings the gallery to the front and presses the keys there.
    bool Keys(std::initializer_list<WORD> keys);
    // Waits until the gallery has handled its queued input.
    void Settle();

    // Opens a window from the File menu by its access key and waits for the
    // top-level window with that caption; null when none shows.
    HWND OpenFromFileMenu(WORD key, const std::wstring& caption);

    // Visible popup-menu windows ("#32768") of the gallery, newest first.
    std::vector<HWND> OpenPopups() const;
    HWND WaitForPopup(std::chrono::milliseconds timeout = 5000ms) const;
    bool WaitForNoPopup(std::chrono::milliseconds timeout = 5000ms) const;
    // An MDI child by caption; null when there is none.
    HWND Child(const std::wstring& caption) const;
    HWND WaitForChild(const std::wstring& caption, std::chrono::milliseconds timeout = 5000ms) const;
    HWND WaitForTopLevel(const std::wstring& caption, std::chrono::milliseconds timeout = 5000ms) const;
    // Every window of the process, top-level and child.
    int WindowCount() const;

private:
    std::optional<Process> process_;
    HWND frame_ = nullptr;
    std::string problem_;
};

// The gallery program: QM_E2E_GALLERY when set, else gallery\SkinGallery.exe
// in the build tree that holds the tests.
std::wstring GalleryPath();
// The stored skin file of the source tree (resources\skin\LunaMetallic.skin).
std::wstring StoredSkinPath();

} // namespace e2e
