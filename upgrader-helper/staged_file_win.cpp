#include "upgrader-helper/staged_file_win.h"

#include <windows.h>

#include "base/cng_win.h"
#include "base/text_win.h"

namespace qm {

FileHandle HoldIfUnchanged(const std::string& fileName, const Sha256Digest& sha256) {
    // No write sharing: once open, nobody changes the file until it is in
    // place. Delete sharing lets the install rename it while it is held.
    FileHandle file(CreateFileW(Widen(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    int64_t size = 0;
    Sha256Digest digest{};
    if (!file || !Sha256OfOpenFile(file.Get(), size, digest) || digest != sha256) return FileHandle();
    return file;
}

} // namespace qm
