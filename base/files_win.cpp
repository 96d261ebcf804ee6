/*
 * Carries out the file helpers with the wide Win32 calls, widening each name first. File times
 * pass through the DOS date and time form. Sizes and small reads use short-lived handles. Deletion
 * resets attributes before removing files and whole folder trees.
 */
#include <windows.h>

#include "base/file_attributes.h"
#include "base/files.h"
#include "base/handles_win.h"
#include "base/strings.h"
#include "base/text_win.h"

namespace qm {
namespace {

void ReplaceTime(TDateTime value, FILETIME& time) {
    // A time left alone, or one outside the DOS range, keeps the value read from the file.
    // DosDateTimeToFileTime applies no time zone.
    if (value == kKeepFileTime) return;
    uint16_t dosDate = 0;
    uint16_t dosTime = 0;
    if (!DateTimeToDosDateTime(value, dosDate, dosTime)) return;
    FILETIME converted;
    if (DosDateTimeToFileTime(dosDate, dosTime, &converted)) time = converted;
}

} // namespace

bool SetFileTimes(const std::string& fileName, TDateTime creation, TDateTime lastWrite, TDateTime lastAccess) {
    // Reading the present times needs attribute read access beside writing.
    FileHandle file(CreateFileW(Widen(fileName).c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file) return false;
    FILETIME created{}, accessed{}, written{};
    // The present times are read first so that those not replaced are written back unchanged.
    // SetFileTime takes creation, then last access, then last write.
    if (!GetFileTime(file.Get(), &created, &accessed, &written)) return false;
    ReplaceTime(creation, created);
    ReplaceTime(lastWrite, written);
    ReplaceTime(lastAccess, accessed);
    return SetFileTime(file.Get(), &created, &accessed, &written) != FALSE;
}

int64_t GetFileSize64(const std::string& fileName) {
    // Access 0 requests no read or write rights, and the size query needs none.
    FileHandle file(CreateFileW(Widen(fileName).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return -1;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.Get(), &size)) return -1;
    return size.QuadPart;
}

bool ApplyFileAttributes(const std::string& fileName, TauFileAttributes attributes) {
    // 0 would mean "leave unchanged" to the file system; the empty set means
    // no attribute at all.
    const DWORD value = PlatformFileAttributes(attributes);
    return SetFileAttributesW(Widen(fileName).c_str(), value ? value : FILE_ATTRIBUTE_NORMAL) != FALSE;
}

bool FileExists(const std::string& fileName) {
    const DWORD attributes = GetFileAttributesW(Widen(fileName).c_str());
    // Missing or unreachable paths give INVALID_FILE_ATTRIBUTES.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool ForceDeleteFile(const std::string& fileName) {
    // An empty name sets ERROR_FILE_NOT_FOUND itself so that the last error still tells why.
    if (fileName.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    const std::wstring path = Widen(fileName);
    // DeleteFileW refuses read-only files, so the attributes are reset first. A failure here shows
    // up in DeleteFileW.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    return DeleteFileW(path.c_str()) != FALSE;
}

std::vector<std::string> FileNamesIn(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    // The pattern is folder + '*' + extension, so folder needs its trailing backslash. For '.htm'
    // the system may also return 'page.html' through its short name, which the check below drops.
    FindHandle find(FindFirstFileW(Widen(folder + "*" + extension).c_str(), &found));
    if (!find) return names;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::string name = Narrow(found.cFileName);
        if (HasExtensionIgnoreCase(name, extension)) names.push_back(std::move(name));
    } while (FindNextFileW(find.Get(), &found));
    return names;
}

std::string ReadSmallFile(const std::string& fileName, int64_t maxBytes) {
    FileHandle file(CreateFileW(Widen(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return {};
    LARGE_INTEGER size{};
    // An empty file, one larger than maxBytes or a failed size query gives an empty string. A
    // short read trims the result.
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 || size.QuadPart > maxBytes) return {};
    std::string content(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!ReadFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &read, nullptr)) return {};
    content.resize(read);
    return content;
}

namespace {

bool IsDotEntry(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}

} // namespace

void DeleteFolderTree(const std::string& folder) {
    const std::string base = IncludeTrailingBackslash(folder);
    WIN32_FIND_DATAW found{};
    {
        // The search handle lives in this block, so it is closed before the folder itself is
        // removed.
        FindHandle find(FindFirstFileW(Widen(base + "*").c_str(), &found));
        if (find) {
            do {
                if (IsDotEntry(found.cFileName)) continue;
                const std::string path = base + Narrow(found.cFileName);
                const std::wstring wide = Widen(path);
                // Read-only entries would refuse deletion, so their attributes are reset first. A
                // linked folder is removed as a link without descending into its target.
                const bool link = found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
                SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    if (!link) DeleteFolderTree(path);
                    RemoveDirectoryW(wide.c_str());
                } else {
                    DeleteFileW(wide.c_str());
                }
            } while (FindNextFileW(find.Get(), &found));
        }
    }
    // Failures go unreported: entries that cannot be deleted stay, and so does the folder.
    const std::wstring self = Widen(folder);
    SetFileAttributesW(self.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryW(self.c_str());
}

} // namespace qm
