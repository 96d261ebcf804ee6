/*
 * Answers questions about processes a test did not start, working from system snapshots, process
 * handles and reads of another process's memory. ListProcesses and LoadedModules walk toolhelp
 * snapshots, while ImagePath opens each process by id. CommandLineOf and the Wine path of
 * GdiObjectCount both start from ReadPeb, which locates the remote environment block and copies it
 * over, and then follow pointers inside it with further reads. ProcessesRunning combines the
 * snapshot, ImagePath and an exit-code check. Every handle is held by a scoped owner, so each
 * early return closes what was opened.
 */
#include "tests/e2e/driver/process_query_win.h"

#include <shellapi.h>
#include <cstdint>
#include <cstring>
#include <tlhelp32.h>
#include <winternl.h>

#include "base/handles_win.h"

namespace e2e {
namespace {

using QueryInformationProcess = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);

// Copies exactly one T from the other process; a partial read counts as failure, so callers never
// see a half-filled struct.
template <class T>
bool ReadRemote(HANDLE process, const void* address, T* out) {
    SIZE_T read = 0;
    return ReadProcessMemory(process, address, out, sizeof(T), &read) && read == sizeof(T);
}

// The process environment block of a process of the same word size, which
// is all these tests run.
std::optional<PEB> ReadPeb(HANDLE process) {
    // NtQueryInformationProcess is looked up in ntdll at run time rather than linked; a failed
    // lookup gives no block.
    auto query = reinterpret_cast<QueryInformationProcess>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    if (!query) return std::nullopt;
    PROCESS_BASIC_INFORMATION basic{};
    ULONG length = 0;
    // Any nonzero status is a failure, since success is zero; a null block address is rejected as
    // well, so the read below never starts at address zero.
    if (query(process, ProcessBasicInformation, &basic, sizeof basic, &length) != 0 || !basic.PebBaseAddress) {
        return std::nullopt;
    }
    PEB peb{};
    if (!ReadRemote(process, basic.PebBaseAddress, &peb)) return std::nullopt;
    return peb;
}

} // namespace

std::vector<ProcessEntry> ListProcesses() {
    std::vector<ProcessEntry> entries;
    qm::FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return entries;
    PROCESSENTRY32W entry{};
    // The system requires dwSize before the first call; Process32NextW reuses the same struct, so
    // this is set only once.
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
        // Lower case lets callers compare module names with plain string equality.
        CharLowerBuffW(name.data(), static_cast<DWORD>(name.size()));
        names.push_back(name);
    }
    return names;
}

std::wstring ImagePath(DWORD processId) {
    qm::ProcessHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process) return {};
    // 32768 characters is room for the longest extended-length path; `size` goes in as the
    // capacity and comes back as the characters written, without the terminator, which the resize
    // below relies on.
    std::wstring path(32768, L'\0');
    DWORD size = static_cast<DWORD>(path.size());
    if (!QueryFullProcessImageNameW(process.Get(), 0, path.data(), &size)) return {};
    path.resize(size);
    return path;
}

std::optional<std::wstring> CommandLineOf(DWORD processId) {
    // Unlike ImagePath, this needs memory-read rights, so it can fail for a process whose image
    // path is still readable.
    qm::ProcessHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
    if (!process) return std::nullopt;
    const std::optional<PEB> peb = ReadPeb(process.Get());
    RTL_USER_PROCESS_PARAMETERS parameters{};
    if (!peb || !peb->ProcessParameters || !ReadRemote(process.Get(), peb->ProcessParameters, &parameters)) {
        return std::nullopt;
    }
    const UNICODE_STRING& line = parameters.CommandLine;
    // Length counts bytes and the buffer has no terminator, so the text is sized from Length
    // alone; an odd byte count cannot hold whole UTF-16 units and is rejected.
    if (!line.Buffer || line.Length % 2 != 0) return std::nullopt;
    std::wstring text(line.Length / 2, L'\0');
    SIZE_T read = 0;
    // A zero-length command line skips the read and comes back as an empty string, not as no
    // value.
    if (line.Length > 0 &&
        (!ReadProcessMemory(process.Get(), line.Buffer, text.data(), line.Length, &read) || read != line.Length)) {
        return std::nullopt;
    }
    return text;
}

std::optional<DWORD> GdiObjectCount(HANDLE process) {
    // A nonzero system count is returned at once, so the table below is read only where that count
    // is zero.
    if (const DWORD counted = GetGuiResources(process, GR_GDIOBJECTS)) return counted;
    // Wine keeps no count; its table of the process's GDI handles, which the
    // environment block points to, shows the entries in use: 24 bytes each,
    // the object's type at byte 14, 0 while the entry is free.
    if (!GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) return std::nullopt;
    const std::optional<PEB> peb = ReadPeb(process);
    if (!peb) return std::nullopt;
    // The pointer offset, entry size, type offset and entry count describe Wine's table as the
    // comment above gives it; 0x10000 entries of 24 bytes means one read of 1,572,864 bytes.
    constexpr size_t kTablePointerOffset = 0x94, kEntrySize = 24, kTypeOffset = 14, kEntries = 0x10000;
    static_assert(sizeof(PEB) >= kTablePointerOffset + sizeof(uint32_t), "the block holds the table pointer");
    uintptr_t table = 0;
    std::memcpy(&table, reinterpret_cast<const unsigned char*>(&*peb) + kTablePointerOffset, sizeof table);
    if (!table) return std::nullopt;
    std::vector<unsigned char> entries(kEntries * kEntrySize);
    SIZE_T read = 0;
    if (!ReadProcessMemory(process, reinterpret_cast<const void*>(table), entries.data(), entries.size(), &read) ||
        read != entries.size()) {
        return std::nullopt;
    }
    DWORD used = 0;
    // Each entry adds 1 when its type byte is nonzero, so the result is the number of entries in
    // use.
    for (size_t i = 0; i < kEntries; ++i) used += entries[i * kEntrySize + kTypeOffset] != 0;
    return used;
}

std::vector<DWORD> ProcessesRunning(const std::wstring& path) {
    std::vector<DWORD> found;
    size_t slash = path.find_last_of(L"\\/");
    // For example "C:\app\tool.exe" gives "tool.exe", the form the snapshot lists.
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    for (const ProcessEntry& entry : ListProcesses()) {
        // The snapshot's short name narrows the search before each process is opened.
        if (lstrcmpiW(entry.exeName.c_str(), name.c_str()) != 0) continue;
        // The full image path is then compared without regard to case, so a program of the same
        // name in another folder is skipped.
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
    // The argument array is one LocalAlloc block owned by the caller, so it is freed only after
    // every string has been copied out.
    LocalFree(argv);
    return arguments;
}

} // namespace e2e
