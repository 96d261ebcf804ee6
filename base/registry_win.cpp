/*
 * Wraps the registry calls in UTF-8 terms. OpenRegKey gives a RegKey, which ReadRegString and
 * other callers then query through QueryRegValue or enumerate with RegSubKeyNames. Paths are
 * widened on the way in and names are narrowed on the way out.
 */
#include "base/registry_win.h"

#include "base/strings.h"
#include "base/text_win.h"

namespace qm {

bool OpenRegKey(RegKey& key, HKEY root, const std::string& subKey, bool canCreate, REGSAM access) {
    const std::wstring path = Widen(StripLeadingBackslashes(subKey));
    HKEY opened = nullptr;
    LONG status;
    if (canCreate) {
        status = RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                 &opened, nullptr);
    } else {
        status = RegOpenKeyExW(root, path.c_str(), 0, access, &opened);
    }
    if (status != ERROR_SUCCESS) {
        key.Reset();
        return false;
    }
    key.Reset(opened);
    return true;
}

bool QueryRegValue(HKEY key, const std::string& name, DWORD& type, DWORD& size, void* buffer) {
    const std::wstring wname = Widen(name);
    const LONG status =
        RegQueryValueExW(key, wname.empty() ? nullptr : wname.c_str(), nullptr, &type, static_cast<BYTE*>(buffer), &size);
    if (status == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ)) return size != 0;
    return status == ERROR_SUCCESS;
}

std::string ReadRegString(HKEY root, const std::string& subKey, const std::string& name, bool* opened) {
    RegKey key;
    const bool ok = OpenRegKey(key, root, subKey, false, KEY_READ);
    if (opened) *opened = ok;
    if (!ok) return {};
    // One extra character keeps a value that fills the buffer terminated.
    wchar_t buffer[1024 / sizeof(wchar_t) + 1] = {};
    DWORD type = 0;
    DWORD size = 1024;
    if (!QueryRegValue(key.Get(), name, type, size, buffer)) return {};
    if (type != REG_SZ && type != REG_EXPAND_SZ) return {};
    // size is in bytes, and trailing NULs stored with the value are dropped. For example, 10 bytes
    // holding "abcd" and a NUL give 5 characters, and then 4.
    size_t length = size / sizeof(wchar_t);
    while (length > 0 && buffer[length - 1] == L'\0') --length;
    return Narrow(std::wstring(buffer, length));
}

std::vector<std::string> RegSubKeyNames(HKEY key) {
    std::vector<std::string> names;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD length = 256;
        const LONG status = RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        // Any status other than success ends the list, the normal end being no more items at index
        // i. length comes back as the name's length in characters.
        if (status != ERROR_SUCCESS) break;
        names.push_back(Narrow(std::wstring(name, length)));
    }
    return names;
}

} // namespace qm
