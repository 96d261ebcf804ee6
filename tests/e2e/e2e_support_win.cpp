/*
 * Decides where the end-to-end tests write their output and find their programs. Output goes to
 * QM_E2E_OUT when it is set, else to the executable's folder. Window pictures are captured from
 * the screen and saved there as BMP files.
 */
#include "tests/e2e/e2e_support_win.h"

#include "tests/e2e/driver/screenshot_win.h"
#include "tests/e2e/driver/text_win.h"

namespace e2e {

std::wstring OutputFolder() {
    std::wstring folder = EnvironmentValue(L"QM_E2E_OUT");
    if (folder.empty()) return ExeFolder();
    // The separator is added so that a bare file name can be appended. Only the last folder level
    // is created, and a folder that already exists is fine.
    if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

std::wstring SaveWindowPicture(HWND window, const std::wstring& name, std::wstring* error) {
    std::optional<Picture> picture = CaptureWindow(window, CaptureMethod::Screen);
    if (!picture) {
        if (error) *error = L"the window could not be captured";
        return {};
    }
    // The path is plain concatenation, so the name must be a bare file name.
    std::wstring path = OutputFolder() + name;
    if (!SaveBmp(*picture, path, error)) return {};
    return path;
}

std::wstring BesideTests(const std::wstring& fileName) { return ExeFolder() + fileName; }

} // namespace e2e
