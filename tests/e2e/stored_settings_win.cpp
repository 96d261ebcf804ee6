#include "tests/e2e/stored_settings_win.h"

#include <windows.h>

#include <optional>

namespace e2e {
namespace {

// The name the program's resources give the main dialog's description.
constexpr wchar_t kDescriptionName[] = L"TMAINFORM";

struct StoredDescription {
    std::string text;
    WORD language = 0;
};

BOOL CALLBACK TakeLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found) {
    *reinterpret_cast<std::optional<WORD>*>(found) = language;
    return FALSE;
}

std::optional<StoredDescription> ReadDescription(const std::wstring& programPath) {
    // As data only: nothing of the copy runs in the test's process.
    HMODULE module = LoadLibraryExW(programPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return std::nullopt;
    std::optional<StoredDescription> description;
    std::optional<WORD> language;
    EnumResourceLanguagesW(module, MAKEINTRESOURCEW(10) /* RT_RCDATA */, kDescriptionName, TakeLanguage,
                           reinterpret_cast<LONG_PTR>(&language));
    HRSRC found = language ? FindResourceExW(module, MAKEINTRESOURCEW(10), kDescriptionName, *language) : nullptr;
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (bytes) description = StoredDescription{std::string(bytes, SizeofResource(module, found)), *language};
    FreeLibrary(module);
    return description;
}

std::string Trimmed(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// The property a setting's line gives ("Name" of "Name = value").
std::string PropertyOf(const std::string& line) { return Trimmed(line.substr(0, line.find('='))); }

// Puts `line` into the first block opened by a line reading `block`: in place
// of the block's own line for the same property (the copy is shipped with
// another value, not with two), else right after the opening line. False
// when no line opens such a block.
bool PutIntoBlock(std::string& text, const StoredSetting& setting) {
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (Trimmed(text.substr(start, end - start)) == setting.block) {
            const std::string indent = text.substr(start, text.find_first_not_of(" \t", start) - start) + "  ";
            const size_t body = end < text.size() ? end + 1 : end;
            // The block's own lines: those at its inner indent, up to its closing line.
            for (size_t at = body; at < text.size();) {
                size_t lineEnd = text.find('\n', at);
                if (lineEnd == std::string::npos) lineEnd = text.size();
                const std::string line = text.substr(at, lineEnd - at);
                if (line.compare(0, indent.size(), indent) != 0) break;
                if (line.size() > indent.size() && line[indent.size()] != ' ' && line.find('=') != std::string::npos &&
                    PropertyOf(line) == PropertyOf(setting.line)) {
                    text.replace(at, lineEnd - at, indent + setting.line);
                    return true;
                }
                at = lineEnd + 1;
            }
            text.insert(body, indent + setting.line + "\n");
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace

bool AddStoredSettings(const std::wstring& programPath, const std::vector<StoredSetting>& settings,
                       std::string* error) {
    std::optional<StoredDescription> description = ReadDescription(programPath);
    if (!description) {
        if (error) *error = "the program copy holds no stored description";
        return false;
    }
    for (const StoredSetting& setting : settings) {
        if (!PutIntoBlock(description->text, setting)) {
            if (error) *error = "the stored description has no block \"" + setting.block + "\"";
            return false;
        }
    }
    HANDLE update = BeginUpdateResourceW(programPath.c_str(), FALSE);
    if (!update) {
        if (error) *error = "the program copy's resources cannot be opened for writing";
        return false;
    }
    const bool replaced = UpdateResourceW(update, MAKEINTRESOURCEW(10), kDescriptionName, description->language,
                                          description->text.data(), static_cast<DWORD>(description->text.size()));
    // Discards the changes when the replacement failed.
    if (!EndUpdateResourceW(update, !replaced) || !replaced) {
        if (error) *error = "the stored description could not be replaced in the program copy";
        return false;
    }
    return true;
}

} // namespace e2e
