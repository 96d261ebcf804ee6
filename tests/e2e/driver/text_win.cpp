/*
 * Small helpers for converting between UTF-8 and UTF-16 and for finding paths, environment values
 * and lines. Each text conversion and the environment lookup call the system twice: first to learn
 * the size needed, then to fill a buffer of that size. The other helpers work on strings alone,
 * apart from ExeFolder, FileExists and FindUpwards, which ask the system about files.
 */
#include "tests/e2e/driver/text_win.h"

namespace e2e {

std::wstring Widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    // A first call with no buffer returns the number of UTF-16 units needed; no terminator is
    // involved because the length is given explicitly.
    int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), count);
    return out;
}

std::string Narrow(std::wstring_view text) {
    if (text.empty()) return {};
    int count =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(count), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), count, nullptr, nullptr);
    return out;
}

std::wstring ExeFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A return equal to the buffer size means the path was cut short, so the buffer doubles
        // and the call repeats.
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return L".\\";
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L".\\" : path.substr(0, slash + 1);
}

std::wstring EnvironmentValue(const wchar_t* name) {
    // With no buffer, the call returns the size including the terminator; the second call returns
    // the length without it, which the resize uses.
    DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
    if (n == 0) return {};
    std::wstring value(n, L'\0');
    n = GetEnvironmentVariableW(name, value.data(), n);
    value.resize(n);
    return value;
}

bool FileExists(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring FindUpwards(const std::wstring& start, const std::wstring& relative, int levels) {
    std::wstring prefix;
    for (int level = 0; level <= levels; ++level) {
        std::wstring candidate = start + prefix + relative;
        if (FileExists(candidate)) {
            std::wstring full(MAX_PATH * 2, L'\0');
            DWORD n = GetFullPathNameW(candidate.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
            if (n > 0 && n < full.size()) {
                full.resize(n);
                return full;
            }
            return candidate;
        }
        prefix += L"..\\";
    }
    return {};
}

std::vector<std::wstring> SplitLines(std::wstring_view text) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // CR followed by LF is skipped as one break: "a\r\nb\n" gives "a" and "b", while "a\n\nb"
        // keeps an empty middle line.
        start = end + ((text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n') ? 2 : 1);
    }
    return lines;
}

} // namespace e2e
