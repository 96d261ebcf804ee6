/*
 * Starts and owns child processes and builds their command lines so that the C runtime's splitting
 * gives back exactly the arguments passed. BuildCommandLine quotes each argument through
 * AppendQuoted, and Process::Start passes the result to CreateProcessW. Process holds one process
 * handle and its id; Start or Open fills them, and the destructor and move assignment terminate a
 * process that is still running before closing the handle. Timeouts reach the wait calls through
 * ToWaitMs.
 */
#include "tests/e2e/driver/process_win.h"

#include <utility>

namespace e2e {
namespace {

// Converts a timeout for the wait calls: zero or negative gives 0, which only checks the state,
// and anything too large is capped at INFINITE - 1, so a timeout never turns into an unbounded
// wait.
DWORD ToWaitMs(std::chrono::milliseconds timeout) {
    if (timeout.count() <= 0) return 0;
    if (timeout.count() >= static_cast<long long>(INFINITE)) return INFINITE - 1;
    return static_cast<DWORD>(timeout.count());
}

void AppendQuoted(std::wstring& line, const std::wstring& argument) {
    // A non-empty argument without blanks, tabs, line breaks or quotes goes in as it is; an empty
    // one must still be quoted, or it would vanish.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes only escape when a quote follows them.
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

std::wstring FolderOf(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

} // namespace

std::wstring BuildCommandLine(const std::wstring& program, const std::vector<std::wstring>& arguments) {
    std::wstring line;
    AppendQuoted(line, program);
    for (const std::wstring& argument : arguments) {
        line += L' ';
        AppendQuoted(line, argument);
    }
    return line;
}

Process::~Process() {
    if (Running()) Terminate();
    Release();
}

Process::Process(Process&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)), id_(std::exchange(other.id_, 0)) {}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        // A process still owned by this object is ended before it takes over the other one, the
        // same as on destruction.
        if (Running()) Terminate();
        Release();
        process_ = std::exchange(other.process_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

std::optional<Process> Process::Start(const std::wstring& program, const std::vector<std::wstring>& arguments,
                                      std::wstring* error, const std::wstring& workingFolder) {
    std::wstring commandLine = BuildCommandLine(program, arguments);
    std::wstring folder = workingFolder.empty() ? FolderOf(program) : workingFolder;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // CreateProcessW may write into the command line buffer, hence the mutable data() of a local
    // copy; handles are not inherited.
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
        if (error) *error = L"CreateProcess failed with error " + std::to_wstring(GetLastError()) + L": " + commandLine;
        return std::nullopt;
    }
    // Only the process handle is kept; closing the thread handle here means it cannot leak.
    CloseHandle(info.hThread);
    Process process;
    process.process_ = info.hProcess;
    process.id_ = info.dwProcessId;
    return process;
}

std::optional<Process> Process::Open(DWORD processId, std::wstring* error) {
    HANDLE handle = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!handle) {
        if (error) *error = L"OpenProcess failed with error " + std::to_wstring(GetLastError());
        return std::nullopt;
    }
    Process process;
    process.process_ = handle;
    process.id_ = processId;
    return process;
}

bool Process::Running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

std::optional<DWORD> Process::WaitForExit(std::chrono::milliseconds timeout) const {
    if (!process_) return std::nullopt;
    if (WaitForSingleObject(process_, ToWaitMs(timeout)) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    if (!GetExitCodeProcess(process_, &code)) return std::nullopt;
    return code;
}

bool Process::WaitForInputIdle(std::chrono::milliseconds timeout) const {
    return process_ && ::WaitForInputIdle(process_, ToWaitMs(timeout)) == 0;
}

void Process::Terminate(UINT exitCode) {
    if (!process_) return;
    TerminateProcess(process_, exitCode);
    // The wait is bounded at five seconds, so a process that does not go away cannot hang a
    // destructor.
    WaitForSingleObject(process_, 5000);
}

void Process::Release() {
    // Resetting the id with the handle keeps a released object from reporting the old process.
    if (process_) CloseHandle(process_);
    process_ = nullptr;
    id_ = 0;
}

} // namespace e2e
