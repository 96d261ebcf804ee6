#include "tests/e2e/driver/process_query_win.h"

#include <shellapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include "base/handles_win.h"

namespace e2e {
namespace {

using QueryInformationProcess = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);

template <class T>
bool ReadRemote(HANDLE process, const void* address, T* out) {
    SIZE_T read = 0;
    return ReadProcessMemory(process, address, out, sizeof(T), &read) && read == sizeof(T);
}

} // namespace

std::vector<ProcessEntry> ListProcesses() {
    std::vector<ProcessEntry> entries;
    qm::FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return entries;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
        entries.push_back({entry.th32ProcessID, entry.th32ParentProcessID, entry.szExeFile});
    }
    return entries;
}

std::vector<std::wstring> LoadedModules(DWORD processId) {
    std::vector<std::wstring> names;
    qm::FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
    if (!snapshot) return names;
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Module32FirstW(snapshot.Get(), &entry); more; more = Module32NextW(snapshot.Get(), &entry)) {
        std::wstring name = entry.szModule;
        CharLowerBuffW(name.data(), static_cast<DWORD>(name.size()));
        names.push_back(name);
    }
    return names;
}

std::wstring ImagePath(DWORD processId) {
    qm::ProcessHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process) return {};
    std::wstring path(32768, L'\0');
    DWORD size = static_cast<DWORD>(path.size());
    if (!QueryFullProcessImageNameW(process.Get(), 0, path.data(), &size)) return {};
    path.resize(size);
    return path;
}

std::optional<std::wstring> CommandLineOf(DWORD processId) {
    // The documented way (the process environment block and its parameters)
    // works for a process of the same word size, which is all these tests run.
    auto query = reinterpret_cast<QueryInformationProcess>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    if (!query) return std::nullopt;
    qm::ProcessHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
    if (!process) return std::nullopt;
    PROCESS_BASIC_INFORMATION basic{};
    ULONG length = 0;
    if (query(process.Get(), ProcessBasicInformation, &basic, sizeof basic, &length) != 0 || !basic.PebBaseAddress) {
        return std::nullopt;
    }
    PEB peb{};
    RTL_USER_PROCESS_PARAMETERS parameters{};
    if (!ReadRemote(process.Get(), basic.PebBaseAddress, &peb) || !peb.ProcessParameters ||
        !ReadRemote(process.Get(), peb.ProcessParameters, &parameters)) {
        return std::nullopt;
    }
    const UNICODE_STRING& line = parameters.CommandLine;
    if (!line.Buffer || line.Length % 2 != 0) return std::nullopt;
    std::wstring text(line.Length / 2, L'\0');
    SIZE_T read = 0;
    if (line.Length > 0 &&
        (!ReadProcessMemory(process.Get(), line.Buffer, text.data(), line.Length, &read) || read != line.Length)) {
        return std::nullopt;
    }
    return text;
}

std::vector<DWORD> ProcessesRunning(const std::wstring& path) {
    std::vector<DWORD> found;
    size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    for (const ProcessEntry& entry : ListProcesses()) {
        // The snapshot's short name narrows the search before each process is opened.
        if (lstrcmpiW(entry.exeName.c_str(), name.c_str()) != 0) continue;
        if (lstrcmpiW(ImagePath(entry.id).c_str(), path.c_str()) != 0) continue;
        // A process that has ended can stay listed while someone holds its
        // handle (the test that waited for it): it runs no more.
        qm::ProcessHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.id));
        DWORD code = 0;
        if (process && GetExitCodeProcess(process.Get(), &code) && code == STILL_ACTIVE) found.push_back(entry.id);
    }
    return found;
}

std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine) {
    std::vector<std::wstring> arguments;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(commandLine.c_str(), &count);
    if (!argv) return arguments;
    for (int i = 0; i < count; ++i) arguments.emplace_back(argv[i]);
    LocalFree(argv);
    return arguments;
}

} // namespace e2e
