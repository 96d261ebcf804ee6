// What can be learnt about processes that a test did not start itself: a
// program started by another program (a helper, a restarted program) shows up
// here by its parent, its image path and its command line.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct ProcessEntry {
    DWORD id = 0;
    DWORD parentId = 0;
    std::wstring exeName; // file name only, as the system lists it
};

// All processes of the session, as one snapshot.
std::vector<ProcessEntry> ListProcesses();

// Full path of the process's executable; empty when the process cannot be
// opened or has ended.
std::wstring ImagePath(DWORD processId);

// The command line the process was started with, read from its own memory;
// empty when it cannot be read (process gone, other word size).
std::optional<std::wstring> CommandLineOf(DWORD processId);

// The file names of the libraries loaded in the process, in lower case, as
// one snapshot; empty when it cannot be taken.
std::vector<std::wstring> LoadedModules(DWORD processId);

// The GDI objects the process holds: the system's own count, or under Wine,
// which keeps none, the entries in use of the process's GDI handle table;
// nothing when neither can be read.
std::optional<DWORD> GdiObjectCount(HANDLE process);

// The running processes whose executable is `path` (compared without regard
// to case).
std::vector<DWORD> ProcessesRunning(const std::wstring& path);

// The arguments of a command line as the C runtime splits them, the
// program's own name first.
std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine);

} // namespace e2e
