// A skin author's loop: the gallery shows an unpacked skin folder, the author
// changes a bitmap in it, and the open windows take the change on their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/driver/screenshot_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/driver/window_win.h"
#include "tests/e2e/e2e_support_win.h"
#include "tests/e2e/gallery_session_win.h"
#include "tests/e2e/skin_source_win.h"

namespace e2e {
namespace {

// A copy of the source tree's skin folder for this test run, removed at the end.
class SkinFolderCopy {
public:
    SkinFolderCopy() : path_(OutputFolder() + L"skin-folder-copy\\") {
        const std::wstring source = SkinSourceFolder();
        if (source.empty()) return;
        CreateDirectoryW(path_.c_str(), nullptr);
        for (const wchar_t* pattern : {L"*.bmp", L"*.ini", L"entries.txt"}) {
            WIN32_FIND_DATAW found{};
            HANDLE search = FindFirstFileW((source + pattern).c_str(), &found);
            if (search == INVALID_HANDLE_VALUE) continue;
            do {
                if (CopyFileW((source + found.cFileName).c_str(), (path_ + found.cFileName).c_str(), FALSE))
                    files_.push_back(path_ + found.cFileName);
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
    }
    ~SkinFolderCopy() {
        for (const std::wstring& file : files_) DeleteFileW(file.c_str());
        RemoveDirectoryW(path_.c_str());
    }
    bool Ready() const { return files_.size() > 30; }
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
    std::vector<std::wstring> files_;
};

std::string ReadAll(const std::wstring& path) {
    std::string bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    bytes.resize(GetFileSize(file, nullptr));
    DWORD read = 0;
    if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) read = 0;
    bytes.resize(read);
    CloseHandle(file);
    return bytes;
}

bool WriteAll(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    return ok;
}

// The author's edit: every colour of a 24-bit bitmap inverted, the keyed-out
// magenta left as it is.
bool InvertBitmapFile(const std::wstring& path) {
    std::string bytes = ReadAll(path);
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    auto u32 = [&](size_t at) { return *reinterpret_cast<const uint32_t*>(bytes.data() + at); };
    const uint32_t bits = u32(10);
    const int width = static_cast<int>(u32(18));
    const int height = std::abs(static_cast<int>(u32(22)));
    if (*reinterpret_cast<const uint16_t*>(bytes.data() + 28) != 24) return false;
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    if (bits + stride * height > bytes.size()) return false;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto* p = reinterpret_cast<uint8_t*>(bytes.data() + bits + y * stride + x * 3);
            if (p[0] == 0xFF && p[1] == 0 && p[2] == 0xFF) continue;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(~p[c]);
        }
    }
    return WriteAll(path, bytes);
}

// WM_GETTEXT itself: GetWindowText gives another process's edit only its caption.
std::wstring WindowText(HWND window) {
    wchar_t text[512] = L"";
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &length);
    return text;
}

// The visible top-level windows of a process, as "[class caption]".
std::wstring ShownWindows(DWORD process) {
    std::wstring seen;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid != process || !IsWindowVisible(w)) continue;
        wchar_t cls[128] = L"";
        GetClassNameW(w, cls, 128);
        seen += L"[" + std::wstring(cls) + L" " + WindowText(w) + L"]";
    }
    return seen;
}

// A stretch of the caption away from its text and buttons.
std::optional<Picture> CaptionBand(HWND frame) {
    const RECT window = WindowRect(frame);
    const int middle = (window.left + window.right) / 2;
    return CaptureScreenRect({middle - 40, window.top + 2, middle + 40, window.top + 20});
}

TEST(GallerySkinFolder, AnEditedBitmapShowsOnTheCaptionWithinSeconds) {
    SkinFolderCopy folder;
    ASSERT_TRUE(folder.Ready()) << "the skin folder of the source tree was not found";
    GallerySession gallery({folder.Path()});
    ASSERT_TRUE(gallery.Started()) << gallery.Problem();
    gallery.Settle();
    std::optional<Picture> before = CaptionBand(gallery.Frame());
    ASSERT_TRUE(before.has_value());

    ASSERT_TRUE(InvertBitmapFile(folder.Path() + L"frametop.bmp"));
    std::optional<Picture> after;
    const bool changed = WaitUntil(
        [&] {
            after = CaptionBand(gallery.Frame());
            return after && after->bgr != before->bgr;
        },
        5000ms);
    EXPECT_TRUE(changed) << "the caption still shows the old top border";
    if (after) {
        // Inverted, not merely repainted: the top border's middle colour flips.
        const COLORREF was = before->At(before->width / 2, before->height / 2);
        const COLORREF now = after->At(after->width / 2, after->height / 2);
        EXPECT_NE(was, now);
    }
    EXPECT_TRUE(IsWindow(gallery.Frame()));
}

// A file dialog picks no folder: picking the folder's INI file opens the
// folder, and it is then watched like a folder given on the command line.
TEST(GallerySkinFolder, TheOpenDialogOpensAFolderByItsIniFile) {
    SkinFolderCopy folder;
    ASSERT_TRUE(folder.Ready()) << "the skin folder of the source tree was not found";
    GallerySession gallery;
    ASSERT_TRUE(gallery.Started()) << gallery.Problem();
    gallery.Settle();
    gallery.Keys({VK_CONTROL, 'O'});
    HWND dialog = gallery.WaitForTopLevel(L"Open skin file");
    ASSERT_NE(dialog, nullptr) << "Ctrl+O shows the open dialog";
    // The file name field: the edit inside the dialog's extended combo box,
    // or a plain edit in the older dialog. The dialog fills its fields after it shows: the name is typed
    // until it stays.
    // The dialog takes only a full path with a drive and backslashes.
    wchar_t full[MAX_PATH] = L"";
    GetFullPathNameW((folder.Path() + L"luna-metallic.ini").c_str(), MAX_PATH, full, nullptr);
    const std::wstring ini = full;
    HWND name = nullptr;
    const bool typed = WaitUntil(
        [&] {
            const HWND box = GetDlgItem(dialog, 0x47C);
            name = box ? FindWindowExW(box, nullptr, L"Edit", nullptr) : nullptr;
            if (box && !name) name = FindWindowExW(FindWindowExW(box, nullptr, L"ComboBox", nullptr), nullptr, L"Edit", nullptr);
            if (!name) name = GetDlgItem(dialog, 0x480);
            if (!name || !IsWindowVisible(dialog)) return false;
            SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ini.c_str()));
            Sleep(200);
            return WindowText(name) == ini;
        },
        5000ms);
    ASSERT_TRUE(typed) << "no file name field took the name";
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 5000ms))
        << "the dialog does not take the INI file; " << Narrow(ShownWindows(gallery.ProcessId()));
    gallery.Settle();
    EXPECT_EQ(ShownWindows(gallery.ProcessId()).find(L"#32770"), std::wstring::npos)
        << "a message about the skin: " << Narrow(ShownWindows(gallery.ProcessId()));

    std::optional<Picture> before = CaptionBand(gallery.Frame());
    ASSERT_TRUE(before.has_value());
    ASSERT_TRUE(InvertBitmapFile(folder.Path() + L"frametop.bmp"));
    const bool changed = WaitUntil(
        [&] {
            const std::optional<Picture> after = CaptionBand(gallery.Frame());
            return after && after->bgr != before->bgr;
        },
        5000ms);
    EXPECT_TRUE(changed) << "the folder opened by its INI file is not watched";
}

TEST(GallerySkinFolder, AFolderThatIsNoSkinFallsBackToTheBuiltInSkin) {
    const std::wstring empty = OutputFolder() + L"empty-skin-folder";
    CreateDirectoryW(empty.c_str(), nullptr);
    {
        GallerySession gallery({empty});
        ASSERT_TRUE(gallery.Started()) << gallery.Problem();
        EXPECT_EQ(gallery.WaitForTopLevel(L"Skin Gallery"), gallery.Frame());
    }
    RemoveDirectoryW(empty.c_str());
}

} // namespace
} // namespace e2e
