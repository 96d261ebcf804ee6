/*
 * Reads the skin's source files from the tree above the test program. Each call finds the folder
 * again by searching upwards from the executable's folder for the description file. The .ini is
 * then read through the Win32 profile functions, and bitmaps are decoded into top-down COLORREF
 * arrays. CutFrame maps a 1-based frame index onto a rectangle of such an image.
 */
#include "tests/e2e/skin_source_win.h"

#include <cwchar>

#include "tests/e2e/driver/text_win.h"

namespace e2e {

namespace {

std::wstring IniPath() {
    const std::wstring folder = SkinSourceFolder();
    // The folder keeps its trailing backslash, so the file name is appended directly.
    return folder.empty() ? std::wstring() : folder + L"luna-metallic.ini";
}

} // namespace

std::wstring SkinSourceFolder() {
    const std::wstring ini = FindUpwards(ExeFolder(), L"resources\\skin\\luna-metallic.ini", 6);
    if (ini.empty()) return {};
    // The path is cut just after its last backslash, so callers can append a file name without
    // adding a separator.
    return ini.substr(0, ini.find_last_of(L'\\') + 1);
}

SkinImage LoadSkinImage(const std::wstring& fileName) {
    SkinImage image;
    const std::wstring folder = SkinSourceFolder();
    // An empty SkinImage signals any failure: no folder, a file that does not load, or a short row
    // count.
    if (folder.empty()) return image;
    auto bitmap = static_cast<HBITMAP>(
        LoadImageW(nullptr, (folder + fileName).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!bitmap) return image;
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = info.bmWidth;
    // A negative height asks GetDIBits for top-down rows, which gives the "top row first" order
    // SkinImage documents.
    bi.bmiHeader.biHeight = -info.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    std::vector<DWORD> bgra(static_cast<size_t>(info.bmWidth) * info.bmHeight);
    HDC dc = GetDC(nullptr);
    const int rows = GetDIBits(dc, bitmap, 0, static_cast<UINT>(info.bmHeight), bgra.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    // The bitmap is freed before the row check, so it is released on the failure path as well.
    DeleteObject(bitmap);
    if (rows != info.bmHeight) return image;
    image.width = info.bmWidth;
    image.height = info.bmHeight;
    image.pixels.reserve(bgra.size());
    // A 32-bit DIB pixel holds blue in the low byte and red in bits 16 to 23, and RGB repacks it
    // with red low. For example, 0x00FF8000 becomes RGB(255, 128, 0).
    for (DWORD p : bgra) image.pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    return image;
}

int SkinValue(const wchar_t* section, const wchar_t* key, int fallback) {
    const std::wstring path = IniPath();
    if (path.empty()) return fallback;
    return static_cast<int>(GetPrivateProfileIntW(section, key, fallback, path.c_str()));
}

COLORREF SkinColour(const wchar_t* section, const wchar_t* key) {
    wchar_t text[64] = {};
    const std::wstring path = IniPath();
    GetPrivateProfileStringW(section, key, L"", text, 64, path.c_str());
    int r = 0, g = 0, b = 0;
    // Anything other than three integers gives CLR_INVALID, including a missing key that leaves
    // the text empty.
    if (swscanf(text, L"%d %d %d", &r, &g, &b) != 3) return CLR_INVALID;
    return RGB(r, g, b);
}

FrameCut CutFrame(const SkinImage& image, int count, int frame, bool stacked) {
    // A count below 1 is treated as 1, so the division never uses zero.
    if (count < 1) count = 1;
    FrameCut cut;
    if (stacked) {
        cut.width = image.width;
        cut.height = image.height / count;
        // Frames are 1-based and integer division drops remainder pixels. For a side-by-side strip
        // 100 wide with count 5, frame 3 gives width 20 at x 40.
        cut.y = (frame - 1) * cut.height;
    } else {
        cut.width = image.width / count;
        cut.height = image.height;
        cut.x = (frame - 1) * cut.width;
    }
    return cut;
}

} // namespace e2e
