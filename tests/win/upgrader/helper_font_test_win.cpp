// Fonts of a release: moved into the Windows "Fonts" folder and registered.
#include <gtest/gtest.h>

#include <map>

#include "base/handles_win.h"
#include "base/text_win.h"
#include "tests/win/upgrader/helper_test_support_win.h"
#include "upgrader/helper_protocol.h"

namespace qm::helper_test {
namespace {

// Values of this key map a font's display name to its file name, the pair looked up after the
// helper runs.
constexpr const wchar_t* kFontsKey = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

std::string WindowsFonts() {
    wchar_t windows[MAX_PATH + 1] = {};
    // The return value is the number of characters copied without the terminator, so the string is
    // built from exactly n characters.
    const UINT n = GetWindowsDirectoryW(windows, MAX_PATH + 1);
    return Narrow(std::wstring(windows, n)) + "\\Fonts\\";
}

// Any TrueType font of the system, to stand in for a release's font.
std::string SomeTrueTypeFont() {
    const std::string folder = WindowsFonts();
    WIN32_FIND_DATAW found{};
    // Only the first match is used, so the handle is closed at once.
    HANDLE find = FindFirstFileW(Widen(folder + "*.ttf").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return {};
    FindClose(find);
    return folder + Narrow(found.cFileName);
}

std::map<std::wstring, std::wstring> FontValues() {
    std::map<std::wstring, std::wstring> values;
    HKEY raw = nullptr;
    // If the key cannot be opened, the map comes back empty and the restore step treats every name
    // as new.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kFontsKey, 0, KEY_READ, &raw) != ERROR_SUCCESS) return values;
    RegKey key(raw);
    for (DWORD i = 0;; ++i) {
        wchar_t name[512];
        DWORD nameSize = 512;
        wchar_t data[512] = {};
        // One character is held back from the buffer size, so the zero-filled buffer stays
        // terminated even when the value fills what is given.
        DWORD dataSize = sizeof data - sizeof(wchar_t);
        DWORD type = 0;
        const LONG status = RegEnumValueW(key.Get(), i, name, &nameSize, nullptr, &type,
                                          reinterpret_cast<BYTE*>(data), &dataSize);
        if (status == ERROR_NO_MORE_ITEMS) break;
        // Values of other types, and entries that fail (such as ones too long for these buffers),
        // are skipped; only ERROR_NO_MORE_ITEMS ends the loop.
        if (status == ERROR_SUCCESS && type == REG_SZ) values[std::wstring(name, nameSize)] = data;
    }
    return values;
}

void SetFontValue(const std::wstring& name, const std::wstring* data) {
    HKEY raw = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kFontsKey, 0, KEY_SET_VALUE, &raw) != ERROR_SUCCESS) return;
    RegKey key(raw);
    if (data) {
        RegSetValueExW(key.Get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data->c_str()),
                       static_cast<DWORD>((data->size() + 1) * sizeof(wchar_t)));
    } else {
        // A null data pointer deletes the value, which restores a name that did not exist before
        // the run.
        RegDeleteValueW(key.Get(), name.c_str());
    }
}

TEST(HelperFonts, FontIsMovedRegisteredAndTheFolderRemoved) {
    Sandbox box;
    Upgrade up;
    if (!PrepareUpgrade(box, HelperExe(), up)) GTEST_SKIP() << "the helper or the stand-in program is not built";
    const std::string sample = SomeTrueTypeFont();
    if (sample.empty()) GTEST_SKIP() << "no TrueType font in the Windows folder to copy";

    const std::string fileName = "qm-helper-test-" + std::to_string(GetCurrentProcessId()) + ".ttf";
    const std::string fontFolder = FontFolder(box.Temp());
    const std::string installed = WindowsFonts() + fileName;
    ASSERT_TRUE(CreateDirectoryW(Widen(fontFolder).c_str(), nullptr));
    ASSERT_TRUE(CopyFileW(Widen(sample).c_str(), Widen(fontFolder + fileName).c_str(), FALSE));
    // A non-font placed in the folder tests that only fonts are installed and that the folder is
    // removed with its other files.
    ASSERT_TRUE(WriteBytes(fontFolder + "readme.txt", "not a font"));
    // The snapshot is taken before the helper runs, so a value it overwrote can be put back
    // afterwards.
    const auto before = FontValues();

    ASSERT_EQ(WaitExit(Start(HelperCommand(up)), 30000), 0u);

    EXPECT_EQ(ReadBytes(installed), ReadBytes(sample)) << "the font is in the Fonts folder";
    EXPECT_FALSE(Exists(fontFolder)) << "the font folder is gone with what was left in it";
    EXPECT_FALSE(Exists(WindowsFonts() + "readme.txt")) << "only fonts are installed";
    std::wstring registeredAs;
    for (const auto& [name, data] : FontValues())
        if (data == Widen(fileName)) registeredAs = name;
    EXPECT_FALSE(registeredAs.empty()) << "a value names the font file";
    const std::wstring suffix = L" (TrueType)";
    // The display name must end in " (TrueType)" and have something before it.
    EXPECT_TRUE(registeredAs.size() > suffix.size() &&
                registeredAs.compare(registeredAs.size() - suffix.size(), suffix.size(), suffix) == 0)
        << Narrow(registeredAs);
    EXPECT_EQ(ReadBytes(up.program), up.newProgram) << "the fonts come with the rest of the release";
    WaitForLines(up.log, 1, 10000);

    // Leave the system as it was.
    RemoveFontResourceW(Widen(installed).c_str());
    // Attributes are reset before deleting, since the installed copy may have come over read-only.
    SetFileAttributesW(Widen(installed).c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(Widen(installed).c_str());
    if (!registeredAs.empty()) {
        const auto previous = before.find(registeredAs);
        // Restores the earlier data for the name, or deletes the value when the name was not there
        // before.
        SetFontValue(registeredAs, previous == before.end() ? nullptr : &previous->second);
    }
}

} // namespace
} // namespace qm::helper_test
