#pragma once
// Functions of system libraries that the first dialog does not need (WinInet,
// WinSock, the shell and CNG for the download, the common controls for image
// lists and the wizard's controls) are bound on their first call instead of
// being imported, so that starting the program does not pay for loading and
// initialising those libraries and the ones they pull in.
//
// QM_LATE_BOUND(library, function) declares a function of the same name and
// signature in the enclosing namespace; its first call loads the library from
// the system folder and looks the function up, later calls go straight
// through. A library or function that cannot be found raises an error of its
// own rather than calling through a null address.
#include <windows.h>

#include <utility>

namespace qm {

// The address of `function` in the system library `library` (a file name
// such as L"wininet.dll"), loading the library on first use. Libraries are
// never unloaded: their functions may be running on any thread until the
// process ends. Throws std::runtime_error when either cannot be found.
FARPROC LateBoundAddress(const wchar_t* library, const char* function);

template <class Function>
Function LateBound(const wchar_t* library, const char* function) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(LateBoundAddress(library, function)));
}

} // namespace qm

// The address is looked up once per function, in late::address, whatever the
// argument types of the calls; the wrapper converts the arguments at the call.
#define QM_LATE_BOUND(library, function)                                                         \
    namespace address {                                                                          \
    inline decltype(&::function) function() {                                                    \
        static const auto bound = ::qm::LateBound<decltype(&::function)>(library, #function);    \
        return bound;                                                                            \
    }                                                                                            \
    }                                                                                            \
    template <class... Args>                                                                     \
    auto function(Args&&... args) {                                                              \
        return address::function()(std::forward<Args>(args)...);                                 \
    }
