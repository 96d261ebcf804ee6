// The helper program: installs a downloaded release once the program has
// ended, and starts it again. It has no window; its input is its command
// line and the files the program left beside it.
#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/folders.h"
#include "base/strings.h"
#include "base/text_win.h"
#include "upgrader-helper/helper_win.h"

// The runtime's default handler of an uncaught exception prints its
// demangled type, which would bring a demangler of some tens of kilobytes
// into a program that has no console to print to.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
} // namespace __gnu_cxx

namespace {

std::vector<std::string> Arguments() {
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(qm::Narrow(argv[i]));
    LocalFree(argv);
    return arguments;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    try {
        return qm::RunHelper(Arguments(), qm::ExtractFilePath(qm::ExecutableFileName()));
    } catch (...) {
        // Out of memory at worst; every step so far has left whole files.
        return 2;
    }
}
