#include <windows.h>

#include "base/text_win.h"
#include "upgrader/safe_destination.h"

namespace qm {
namespace {

// The platform's own reading of path ("" when it has none): what the file
// system will open, after "..", "." and doubled separators are applied.
std::wstring FullPath(const std::string& path) {
    const std::wstring wide = Widen(path);
    const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return {};
    std::wstring full(needed, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    if (written == 0 || written >= needed) return {};
    full.resize(written);
    CharLowerBuffW(full.data(), static_cast<DWORD>(full.size()));
    return full;
}

} // namespace

bool ResolvesInside(const std::string& expanded, const std::string& folder) {
    std::wstring base = FullPath(folder);
    const std::wstring full = FullPath(expanded);
    if (base.empty() || full.empty()) return false;
    if (base.back() != L'\\') base += L'\\';
    return full.size() > base.size() && full.compare(0, base.size(), base) == 0;
}

bool QueuedPathIsSafe(const std::string& path) {
    if (CheckQueuedPath(path) != DestinationFault::None) return false;
    std::wstring written = Widen(path);
    CharLowerBuffW(written.data(), static_cast<DWORD>(written.size()));
    return FullPath(path) == written;
}

} // namespace qm
