/*
 * Wraps a Windows file handle as a TStream for the HTTP engine's output file, and turns system
 * error codes into text. The constructor opens the file and, when asked, clears hidden or
 * read-only attributes for the open and then restores them; on failure it throws EFCreateError
 * naming the full path and the system's message. Read and Write loop over the handle in chunks.
 * Seek, Size and SetSize map onto the handle's pointer and end-of-file calls, and SetSize relies
 * on Seek to place the pointer.
 */
#include "upgrader/http/file_stream_win.h"

#include <climits>

#include "base/text_win.h"

namespace qm {

std::string SystemErrorMessage(DWORD code) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its pointer through &text,
    // hence the cast; n is its length in characters without the terminator.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = n && text ? Narrow(text, static_cast<int>(n)) : "Error " + std::to_string(code);
    if (text) LocalFree(text);
    // System messages end in CR LF; trailing CR, LF and spaces are dropped so the text can be
    // joined into a sentence, as the constructor's error does.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return message;
}

namespace {
std::string FullPath(const std::wstring& name) {
    wchar_t buffer[MAX_PATH * 2];
    // n is the length copied, or the size needed when the buffer is too small; in that case, or on
    // failure (0), the name is returned as given.
    const DWORD n = GetFullPathNameW(name.c_str(), MAX_PATH * 2, buffer, nullptr);
    return n && n < MAX_PATH * 2 ? Narrow(buffer, static_cast<int>(n)) : Narrow(name);
}
} // namespace

TauFileStream::TauFileStream(const std::string& fileName, bool createNew, bool unlockAttributes) {
    const std::wstring name = Widen(fileName);
    // Stays INVALID_FILE_ATTRIBUTES unless unlocking was asked and the file exists; only then are
    // attributes written back below.
    DWORD previous = INVALID_FILE_ATTRIBUTES;
    if (unlockAttributes) {
        previous = GetFileAttributesW(name.c_str());
        // Write access is refused on a read-only file, and CREATE_ALWAYS with
        // FILE_ATTRIBUTE_NORMAL is refused on a hidden one; ARCHIVE alone lifts both for the open.
        if (previous != INVALID_FILE_ATTRIBUTES && (previous & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY)))
            SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_ARCHIVE);
    }
    // Nobody else writes to the file while it is being written.
    file_.Reset(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            createNew ? CREATE_ALWAYS : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file_) {
        // Read before SetFileAttributesW, which may overwrite the thread's last error.
        const DWORD error = GetLastError();
        // Whatever happens, the file keeps the attributes it had.
        if (previous != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(name.c_str(), previous);
        throw EFCreateError(Format("Cannot create file \"%s\". %s", FullPath(name), SystemErrorMessage(error)));
    }
    if (previous != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(name.c_str(), previous);
}

int64_t TauFileStream::Read(void* buffer, int64_t count) {
    int64_t total = 0;
    auto* p = static_cast<char*>(buffer);
    while (count > 0) {
        // Each call asks for at most INT_MAX bytes, so a larger count is read in several calls.
        const DWORD chunk = static_cast<DWORD>(count > INT_MAX ? INT_MAX : count);
        DWORD done = 0;
        // A failure or a zero-byte read (end of file) stops the loop; the total so far is
        // returned, so a short total means end or error.
        if (!ReadFile(file_.Get(), p + total, chunk, &done, nullptr) || done == 0) break;
        total += done;
        count -= done;
    }
    return total;
}

int64_t TauFileStream::Write(const void* buffer, int64_t count) {
    int64_t total = 0;
    const auto* p = static_cast<const char*>(buffer);
    while (count > 0) {
        const DWORD chunk = static_cast<DWORD>(count > INT_MAX ? INT_MAX : count);
        DWORD done = 0;
        if (!WriteFile(file_.Get(), p + total, chunk, &done, nullptr) || done == 0) break;
        total += done;
        count -= done;
    }
    return total;
}

int64_t TauFileStream::Seek(int64_t offset, SeekOrigin origin) {
    const DWORD method = origin == SeekOrigin::Begin ? FILE_BEGIN : origin == SeekOrigin::Current ? FILE_CURRENT : FILE_END;
    LARGE_INTEGER distance, result;
    distance.QuadPart = offset;
    if (!SetFilePointerEx(file_.Get(), distance, &result, method)) return -1;
    return result.QuadPart;
}

int64_t TauFileStream::Size() const {
    LARGE_INTEGER size;
    return GetFileSizeEx(file_.Get(), &size) ? size.QuadPart : 0;
}

void TauFileStream::SetSize(int64_t size) {
    const int64_t keep = Position();
    // The pointer must sit at size first, because SetEndOfFile cuts or extends the file at the
    // current position.
    if (Seek(size, SeekOrigin::Begin) != size || !SetEndOfFile(file_.Get()))
        throw EStreamError("Cannot set the size of the file");
    // The old position is restored, clamped to the new end: at 100 with a new size of 40, the
    // pointer ends at 40.
    Seek(keep < size ? keep : size, SeekOrigin::Begin);
}

} // namespace qm
