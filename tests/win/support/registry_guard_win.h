/*
 * A guard reads one registry value when it is built and writes that state back when it is
 * destroyed. WriteDword and WriteString set values under a key they create when needed, so a test
 * pairs a guard with one of them on the same key and value.
 */
#pragma once
// Restores a registry value of the test prefix when a test ends, deleting
// what the test created.
#include <windows.h>

#include <string>
#include <vector>

namespace qm::test {

class RegistryValueGuard {
public:
    RegistryValueGuard(HKEY root, std::wstring subKey, std::wstring name)
        : root_(root), subKey_(std::move(subKey)), name_(std::move(name)) {
        HKEY key = nullptr;
        // A key that cannot be opened for reading counts as absent, and the destructor then
        // deletes the whole key tree instead of restoring a value.
        keyExisted_ = RegOpenKeyExW(root_, subKey_.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS;
        if (!keyExisted_) return;
        DWORD size = 0;
        // The first query passes no buffer, to learn the value's size and type; the second fills a
        // buffer of that size.
        if (RegQueryValueExW(key, Name(), nullptr, &type_, nullptr, &size) == ERROR_SUCCESS) {
            valueExisted_ = true;
            data_.resize(size);
            RegQueryValueExW(key, Name(), nullptr, &type_, data_.data(), &size);
        }
        RegCloseKey(key);
    }
    ~RegistryValueGuard() {
        if (!keyExisted_) {
            RegDeleteTreeW(root_, subKey_.c_str());
            return;
        }
        HKEY key = nullptr;
        if (RegOpenKeyExW(root_, subKey_.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
        // A value that existed is written back with its saved type and bytes; one that did not
        // exist is deleted.
        if (valueExisted_) {
            RegSetValueExW(key, Name(), 0, type_, data_.data(), static_cast<DWORD>(data_.size()));
        } else {
            RegDeleteValueW(key, Name());
        }
        RegCloseKey(key);
    }
    RegistryValueGuard(const RegistryValueGuard&) = delete;
    RegistryValueGuard& operator=(const RegistryValueGuard&) = delete;

private:
    // An empty name stands for the key's default value, which the registry functions address with
    // a null name.
    const wchar_t* Name() const { return name_.empty() ? nullptr : name_.c_str(); }

    HKEY root_;
    std::wstring subKey_, name_;
    bool keyExisted_ = false, valueExisted_ = false;
    DWORD type_ = 0;
    std::vector<BYTE> data_;
};

inline bool WriteDword(HKEY root, const std::wstring& subKey, const std::wstring& name, DWORD value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, subKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const bool ok = RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                   sizeof value) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

// Writes the default (or named) string value, creating the key.
inline bool WriteString(HKEY root, const std::wstring& subKey, const std::wstring& value,
                        const std::wstring& name = L"") {
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, subKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const bool ok = RegSetValueExW(key, name.empty() ? nullptr : name.c_str(), 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(value.c_str()),
                                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

} // namespace qm::test
