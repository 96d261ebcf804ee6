/*
 * Checks folder lookup and %name% expansion against values read straight from the Win32 API in the
 * prefix the tests run in. Three helpers fetch the temp folder, the Windows folder and the running
 * executable's folder for use as expected values. The tests cover variable expansion with and
 * without making a path absolute, that every folder kind in the prefix exists and matches its own
 * getter, the application's own location, and ForceFilePath building each missing directory level.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "base/folders.h"
#include "base/strings.h"
#include "base/text_win.h"

namespace qm {
namespace {

// GetTempPathW returns the count of characters written without the terminator, so the wstring
// takes exactly the path.
std::string PlatformTempPath() {
    wchar_t buffer[MAX_PATH + 1] = {};
    return Narrow(std::wstring(buffer, GetTempPathW(MAX_PATH + 1, buffer)));
}

std::string PlatformWindowsDir() {
    wchar_t buffer[MAX_PATH + 1] = {};
    return Narrow(std::wstring(buffer, GetWindowsDirectoryW(buffer, MAX_PATH + 1)));
}

// GetModuleFileNameW with no module names the running executable; ExtractFilePath keeps the folder
// with its trailing backslash, since the rows append file names directly to it.
std::string ExecutableFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    return ExtractFilePath(Narrow(std::wstring(buffer, GetModuleFileNameW(nullptr, buffer, MAX_PATH + 1))));
}

TEST(FoldersWin, ExpandFolderVariablesAgainstThePrefix) {
    // The API gives the Windows folder without a trailing backslash; adding one lets rows append a
    // file name.
    const std::string windows = IncludeTrailingBackslash(PlatformWindowsDir());
    struct Row { const char* context; std::string text; bool absolute; std::string expected; };
    // Mixed-case names show that variables match in any case. For "program files", a Windows
    // folder of "C:\Windows\" gives substr(0, 3) = "C:\", so the expected value is "C:\Program
    // Files\". With absolute set, a relative path gets the executable folder in front, while a
    // drive path is kept as given.
    const Row rows[] = {
        {"temp, any case", "%TEMP%setup.exe", false, IncludeTrailingBackslash(PlatformTempPath()) + "setup.exe"},
        {"windows", "%windows%", false, windows},
        {"windows and a file", "%Windows%win.ini", false, windows + "win.ini"},
        {"program files", "%programfiles%", false, windows.substr(0, 3) + "Program Files\\"},
        {"help", "%help%", false, windows + "HELP\\"},
        {"current", "%current%a.txt", false, ExecutableFolder() + "a.txt"},
        {"relative made absolute", "sub\\file.txt", true, ExecutableFolder() + "sub\\file.txt"},
        {"drive path stays", "C:\\file.txt", true, "C:\\file.txt"},
    };
    // The context names the failing row.
    for (const Row& r : rows) EXPECT_EQ(ExpandFolderVariables(r.text, r.absolute), r.expected) << r.context;
}

TEST(FoldersWin, FoldersOfThePrefixExist) {
    for (int kind : {fkWindows, fkSystem, fkTemp, fkProgramFiles, fkCurrent})
        EXPECT_TRUE(DirectoryExists(GetFolderOfKind(kind))) << "kind " << kind << ": " << GetFolderOfKind(kind);
    EXPECT_EQ(GetWindowsDir(), GetFolderOfKind(fkWindows));
    EXPECT_EQ(GetSystemDir(), GetFolderOfKind(fkSystem));
    EXPECT_EQ(GetTempDir(), GetFolderOfKind(fkTemp));
    // fkNone and an out-of-range kind such as 99 both give an empty string.
    EXPECT_EQ(GetFolderOfKind(fkNone), "");
    EXPECT_EQ(GetFolderOfKind(99), "");
    // The fonts kind is a folder under the temp folder, not a system folder.
    EXPECT_EQ(GetFolderOfKind(fkFonts), GetTempDir() + "Updater FONTS\\");
    // Shell folders come from the registry; the prefix's desktop exists.
    EXPECT_TRUE(DirectoryExists(GetFolderOfKind(fkDesktop))) << GetFolderOfKind(fkDesktop);
}

TEST(FoldersWin, ApplicationLocation) {
    EXPECT_EQ(ApplicationFolder(), ExecutableFolder());
    // The name is lowered before comparing, so its case does not matter.
    EXPECT_EQ(LowerCase(ExtractFileName(ApplicationFileName())), "win_tests.exe");
    EXPECT_TRUE(IsWindowsVistaOrLater());
}

TEST(FoldersWin, ForceFilePathCreatesEveryLevel) {
    const std::string root = GetTempDir() + "qm-force-path\\";
    const std::string file = root + "a\\b\\c\\file.txt";
    // Only the folders up to the last backslash are made; the file itself is not created.
    ForceFilePath(file);
    EXPECT_TRUE(DirectoryExists(root + "a\\b\\c\\"));
    EXPECT_FALSE(DirectoryExists(file));
    // Existing levels are left alone.
    ForceFilePath(file);
    // DirectoryExists accepts the path with or without a trailing backslash.
    EXPECT_TRUE(DirectoryExists(root + "a\\b\\c"));
    // RemoveDirectoryW removes only empty folders, so the levels go deepest first, and "" stands
    // for the root itself.
    for (const char* dir : {"a\\b\\c", "a\\b", "a", ""}) RemoveDirectoryW(Widen(root + dir).c_str());
    EXPECT_FALSE(DirectoryExists(root));
    EXPECT_FALSE(DirectoryExists(""));
}

} // namespace
} // namespace qm
