#include "upgrader-helper/file_install_win.h"

#include <windows.h>

#include <cstring>

#include "base/files.h"
#include "base/handles_win.h"
#include "base/strings.h"
#include "base/text_win.h"
#include "upgrader-helper/checkpoint.h"
#include "upgrader/helper_protocol.h"

namespace qm {
namespace {

constexpr DWORD kReplace = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
// A partly copied file is only ever written under this name, beside the file
// it is to become.
constexpr const char* kPartialSuffix = ".partial";

void ClearAttributes(const std::wstring& path) { SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL); }

// Copies source to target by way of target + ".partial", so that target is
// either its old self or a complete copy.
bool CopyReplacing(const std::wstring& source, const std::wstring& target) {
    const std::wstring partial = target + Widen(kPartialSuffix);
    ClearAttributes(partial);
    if (!CopyFileW(source.c_str(), partial.c_str(), FALSE)) return false;
    // The copy brings the source's attributes; a read-only copy could not be
    // replaced by the next run.
    ClearAttributes(partial);
    Checkpoint("copy-written");
    ClearAttributes(target);
    if (!MoveFileExW(partial.c_str(), target.c_str(), kReplace)) {
        DeleteFileW(partial.c_str());
        return false;
    }
    return true;
}

// Whether two files hold the same bytes; false when either cannot be read.
bool SameContent(const std::wstring& a, const std::wstring& b) {
    FileHandle first(CreateFileW(a.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    FileHandle second(CreateFileW(b.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    LARGE_INTEGER sizeA{}, sizeB{};
    if (!first || !second || !GetFileSizeEx(first.Get(), &sizeA) || !GetFileSizeEx(second.Get(), &sizeB) ||
        sizeA.QuadPart != sizeB.QuadPart)
        return false;
    std::vector<char> bufferA(1 << 16), bufferB(1 << 16);
    for (;;) {
        DWORD readA = 0, readB = 0;
        if (!ReadFile(first.Get(), bufferA.data(), static_cast<DWORD>(bufferA.size()), &readA, nullptr) ||
            !ReadFile(second.Get(), bufferB.data(), static_cast<DWORD>(bufferB.size()), &readB, nullptr) ||
            readA != readB)
            return false;
        if (readA == 0) return true;
        if (memcmp(bufferA.data(), bufferB.data(), readA) != 0) return false;
    }
}

} // namespace

bool MoveReplacing(const std::string& source, const std::string& target) {
    const std::wstring from = Widen(source);
    const std::wstring to = Widen(target);
    if (MoveFileExW(from.c_str(), to.c_str(), kReplace)) return true;
    // MOVEFILE_COPY_ALLOWED would copy straight over the target and leave it
    // half written if the helper died meanwhile.
    if (GetLastError() != ERROR_NOT_SAME_DEVICE) return false;
    if (!CopyReplacing(from, to)) return false;
    Checkpoint("moved-across-volumes");
    DeleteFileW(from.c_str());
    return true;
}

bool ReplaceWithBackup(const std::string& source, const std::string& target, const std::string& backup) {
    const std::wstring targetPath = Widen(target);
    // Already in place: a helper that died after putting it there and is run
    // again must not take the new file for the one to keep.
    if (SameContent(Widen(source), targetPath)) {
        DeleteFileW(Widen(source).c_str());
        return true;
    }
    if (FileExists(target)) {
        if (!CopyReplacing(targetPath, Widen(backup))) return false;
        Checkpoint("backup-written");
        ClearAttributes(targetPath);
        Checkpoint("attributes-cleared");
    } else {
        const std::wstring stale = Widen(backup);
        ClearAttributes(stale);
        DeleteFileW(stale.c_str());
    }
    return MoveReplacing(source, target);
}

} // namespace qm
