/*
 * Gathers the platform's folder answers through Win32 calls and the per-user shell-folder registry
 * key, and passes them to the portable folder functions. The application location is resolved once
 * and kept for the process. Every other folder query, including each expansion of folder
 * variables, reads the platform afresh.
 */
#include <windows.h>

#include "base/folders.h"
#include "base/registry_win.h"
#include "base/strings.h"
#include "base/text_win.h"

namespace qm {
namespace {

constexpr const char* kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

std::string CurrentDirectory() {
    // The first call returns the size needed including the null; the second returns the length
    // without it, so "C:\x" needs 5 and writes 4. A reply not below n, as when the directory grew
    // between calls, yields empty text.
    const DWORD n = GetCurrentDirectoryW(0, nullptr);
    if (n == 0) return {};
    std::wstring dir(n, L'\0');
    const DWORD written = GetCurrentDirectoryW(n, dir.data());
    dir.resize(written < n ? written : 0);
    return Narrow(dir);
}

// Set when first asked for, which is at the latest when an upgrader starts.
const ApplicationLocation& Location() {
    // A function-local static: the first caller resolves it, and later changes of the current
    // directory do not move it.
    static const ApplicationLocation location =
        ResolveApplicationLocation(ExecutableFileName(), CurrentDirectory(), IsWindowsVistaOrLater());
    return location;
}

PlatformFolders QueryPlatformFolders() {
    PlatformFolders p;
    p.applicationFolder = ApplicationFolder();
    p.executableFolder = ExtractFilePath(ExecutableFileName());
    p.windowsFolder = GetWindowsDir();
    p.systemFolder = GetSystemDir();
    wchar_t temp[MAX_PATH + 1] = {};
    // A result above MAX_PATH is the size the path would need, so the path stays empty and the
    // temporary folder falls back to the executable's folder.
    const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    if (n > 0 && n <= MAX_PATH) p.tempPath = Narrow(std::wstring(temp, n));
    p.tempPathExists = !p.tempPath.empty() && DirectoryExists(p.tempPath);
    p.desktop = ReadRegString(HKEY_CURRENT_USER, kShellFolders, "Desktop");
    p.personal = ReadRegString(HKEY_CURRENT_USER, kShellFolders, "Personal");
    p.myPictures = ReadRegString(HKEY_CURRENT_USER, kShellFolders, "My Pictures");
    p.appData = ReadRegString(HKEY_CURRENT_USER, kShellFolders, "AppData");
    return p;
}

} // namespace

std::string ExecutableFileName() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A full buffer means the path may be cut short, so the buffer doubles (260, 520, …) until
        // the reply fits; zero is failure.
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            return Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

const std::string& ApplicationFileName() { return Location().fileName; }

std::string ProgramFileName() { return ExtractFileName(ApplicationFileName()); }
const std::string& ApplicationFolder() { return Location().folder; }

bool IsWindowsVistaOrLater() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExW(&info)) return false;
#pragma GCC diagnostic pop
    return info.dwMajorVersion > 5;
}

std::string GetWindowsDir() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const UINT n = GetWindowsDirectoryW(buffer, MAX_PATH + 1);
    // A failure or an overlong path gives empty text before the trailing backslash is added.
    return IncludeTrailingBackslash(n > 0 && n <= MAX_PATH ? Narrow(std::wstring(buffer, n)) : std::string());
}

std::string GetSystemDir() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const UINT n = GetSystemDirectoryW(buffer, MAX_PATH + 1);
    return IncludeTrailingBackslash(n > 0 && n <= MAX_PATH ? Narrow(std::wstring(buffer, n)) : std::string());
}

std::string GetTempDir() { return GetFolderOfKind(fkTemp); }

std::string GetFolderOfKind(int kind) {
    // Checked here so that an unknown kind costs no registry reads.
    if (kind < 0 || kind >= kFolderKindCount) return {};
    return FolderOfKind(kind, QueryPlatformFolders());
}

std::string ExpandFolderVariables(const std::string& text, bool makeAbsolute) {
    return ExpandFolderVariables(text, makeAbsolute, FolderTable(QueryPlatformFolders()));
}

bool DirectoryExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void ForceFilePath(const std::string& fileName) {
    // Runs outermost first, so each parent exists before its child is created; folders that
    // already exist make CreateDirectoryW fail, and results are not checked.
    for (const std::string& dir : DirectoryPrefixes(fileName)) CreateDirectoryW(Widen(dir).c_str(), nullptr);
}

} // namespace qm
