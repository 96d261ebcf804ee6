/*
 * Installs the fonts shipped with a release. For each file in the font folder, FontFaceName asks
 * gdi32 for the face name and FontRegistryName turns it into a registry value name. InstallFont
 * then moves the file into the Windows Fonts folder, records it under the HKEY_LOCAL_MACHINE Fonts
 * key, loads it into the system font table and broadcasts WM_FONTCHANGE. Files whose registry name
 * is empty, or whose name already exists in the Fonts folder, are skipped. Every source file and
 * the folder itself are deleted afterwards.
 */
#include "upgrader-helper/font_install_win.h"

#include <windows.h>

#include <vector>

#include "base/files.h"
#include "base/folders.h"
#include "base/handles_win.h"
#include "base/registry_win.h"
#include "base/strings.h"
#include "base/text_win.h"
#include "upgrader-helper/file_install_win.h"
#include "upgrader/helper_protocol.h"

namespace qm {
namespace {

constexpr const char* kFontsKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
constexpr DWORD kQueryDescription = 1;  // QFR_DESCRIPTION: the face name

// Exported by gdi32 on every version, but not declared by the SDK headers.
using GetFontResourceInfoFn = BOOL(WINAPI*)(LPCWSTR, DWORD*, LPVOID, DWORD);

bool RegisterFont(const std::string& registryName, const std::string& fileName) {
    RegKey key;
    if (!OpenRegKey(key, HKEY_LOCAL_MACHINE, kFontsKey, true, KEY_ALL_ACCESS)) return false;
    const std::wstring name = Widen(registryName);
    const std::wstring data = Widen(fileName);
    // The value is REG_SZ and its size counts the terminating null in bytes, so "a.ttf" takes 6 ×
    // sizeof(wchar_t) bytes. False when the key cannot be opened or the write fails.
    return RegSetValueExW(key.Get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                          static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

void InstallFont(const std::string& source, const std::string& fileName, const std::string& fontsFolder) {
    const std::string registryName = FontRegistryName(fileName, FontFaceName(source));
    // An empty name installs nothing here, but InstallFonts still deletes the source file.
    if (registryName.empty()) return;
    const std::string installed = fontsFolder + fileName;
    // A file of the same name already in the Fonts folder is neither replaced nor registered
    // again.
    if (FileExists(installed)) return;
    const std::wstring target = Widen(installed);
    // The Windows folder may lie on another volume than the temporary one.
    if (!MoveFileExW(Widen(source).c_str(), target.c_str(), MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH))
        return;
    // The registry entry and the font-table load happen only after a successful move; their
    // results are not checked.
    RegisterFont(registryName, fileName);
    AddFontResourceW(target.c_str());
    // Posted, not sent: one hung window must not keep the program from
    // being restarted.
    PostMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
}

} // namespace

std::string FontFaceName(const std::string& fontFile) {
    // The fallback is the file name without its extension, so Foo.ttf gives Foo.
    const std::string fallback = ExtractFileName(fontFile).substr(0, ExtractFileName(fontFile).size() -
                                                                       ExtractFileExt(fontFile).size());
    // gdi32 is only looked up, not loaded; if it is not loaded or lacks the export, the fallback
    // is returned.
    HMODULE gdi = GetModuleHandleW(L"gdi32.dll");
    const auto query = gdi ? reinterpret_cast<GetFontResourceInfoFn>(
                                 reinterpret_cast<void*>(GetProcAddress(gdi, "GetFontResourceInfoW")))
                           : nullptr;
    if (!query) return fallback;
    const std::wstring path = Widen(fontFile);
    wchar_t face[LF_FULLFACESIZE * 2] = {};
    // The buffer's size in bytes is passed in and updated by the call.
    DWORD size = sizeof face;
    if (!query(path.c_str(), &size, face, kQueryDescription) || face[0] == 0) return fallback;
    // Forces a terminator in the last element, in case the reported name fills the whole buffer.
    face[LF_FULLFACESIZE * 2 - 1] = 0;
    return Narrow(face);
}

void InstallFonts(const std::string& fontFolder) {
    if (!DirectoryExists(fontFolder)) return;
    const std::string fontsFolder = GetWindowsDir() + "Fonts\\";
    for (const std::string& name : FileNamesIn(fontFolder)) {
        const std::string source = fontFolder + name;
        InstallFont(source, name, fontsFolder);
        // Runs whether or not the font was installed; after a successful move the source is
        // already gone.
        ForceDeleteFile(source);
    }
    DeleteFolderTree(fontFolder);
}

} // namespace qm
