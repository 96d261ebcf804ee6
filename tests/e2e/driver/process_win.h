// A program started by a test. The owner keeps the process handle, so exit
// codes stay readable after the process has ended; a process still running
// when its owner goes away is terminated, so a failed test leaves nothing
// behind on the desktop.
#pragma once

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

class Process {
public:
    Process() = default;
    ~Process();
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Starts `program` with `arguments` (quoted as the C runtime parses them)
    // in `workingFolder` (empty: the program's own folder). On failure the
    // result is empty and `error` says why.
    static std::optional<Process> Start(const std::wstring& program, const std::vector<std::wstring>& arguments,
                                        std::wstring* error = nullptr, const std::wstring& workingFolder = {});

    // Takes charge of a process that something else started (a program's
    // helper, a restarted program), so that it is waited for and, when still
    // running at the end, terminated like one started here.
    static std::optional<Process> Open(DWORD processId, std::wstring* error = nullptr);

    bool Running() const;
    DWORD Id() const { return id_; }
    HANDLE Handle() const { return process_; }

    // The exit code, or empty when the process is still running after `timeout`.
    std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout) const;

    // True when the process waits for input in its message loop within `timeout`.
    bool WaitForInputIdle(std::chrono::milliseconds timeout) const;

    // Ends the process at once and waits (bounded) until it is gone.
    void Terminate(UINT exitCode = 1);

private:
    void Release();

    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

// The command line that CommandLineToArgvW and the C runtime split back into
// exactly `program` followed by `arguments`.
std::wstring BuildCommandLine(const std::wstring& program, const std::vector<std::wstring>& arguments);

} // namespace e2e
