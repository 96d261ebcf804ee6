#include "base/late_bound_win.h"

#include <stdexcept>
#include <string>

#include "base/text_win.h"

namespace qm {
namespace {

// By its full path in the system folder, so that a file of the same name
// beside the program is never taken instead.
HMODULE LoadSystemLibrary(const wchar_t* library) {
    if (HMODULE loaded = GetModuleHandleW(library)) return loaded;
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\" + library;
    return LoadLibraryW(path.c_str());
}

} // namespace

FARPROC LateBoundAddress(const wchar_t* library, const char* function) {
    HMODULE module = LoadSystemLibrary(library);
    if (!module) throw std::runtime_error("The system library " + Narrow(library) + " cannot be loaded.");
    FARPROC address = GetProcAddress(module, function);
    if (!address)
        throw std::runtime_error("The system library " + Narrow(library) + " has no function " + function + ".");
    return address;
}

} // namespace qm
