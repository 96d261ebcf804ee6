#include "tests/win/upgrader/helper_test_support_win.h"

#include <tlhelp32.h>

#include <atomic>

#include "base/strings.h"
#include "base/text_win.h"
#include "upgrader/helper_protocol.h"

namespace qm::helper_test {
namespace {

// Folder of the running test executable; BuiltFile resolves its relative paths against it.
std::string OwnFolder() {
    wchar_t path[MAX_PATH * 2] = {};
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
    return ExtractFilePath(Narrow(std::wstring(path, n)));
}

// Resolves "..\" segments so paths compare and print plainly; falls back to the path as given when
// GetFullPathNameW returns 0.
std::string FullPath(const std::string& path) {
    wchar_t full[MAX_PATH * 2] = {};
    const DWORD n = GetFullPathNameW(Widen(path).c_str(), MAX_PATH * 2, full, nullptr);
    return n ? Narrow(std::wstring(full, n)) : path;
}

// What a test starts is the test's to end, including what the helper starts
// in its turn (the program it restarts): every process whose executable lies
// below folder is ended. Left running, they would keep the prefix's Wine
// server busy after the test run.
void EndProcessesRunningFrom(const std::string& folder) {
    FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry)) {
        // The test process itself is never ended.
        if (entry.th32ProcessID == GetCurrentProcessId()) continue;
        ProcessHandle process(
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID));
        // Processes that cannot be opened with these rights, such as those of the system, are
        // skipped.
        if (!process) continue;
        wchar_t image[MAX_PATH * 2] = {};
        DWORD size = MAX_PATH * 2;
        if (!QueryFullProcessImageNameW(process.Get(), 0, image, &size)) continue;
        const std::string path = Narrow(std::wstring(image, size));
        // Case-insensitive prefix test. Because root_ ends in a backslash, a folder
        // "qm-helper-5-1\" does not match an image under the sibling "qm-helper-5-10\".
        if (path.size() <= folder.size() || !SameText(path.substr(0, folder.size()), folder)) continue;
        TerminateProcess(process.Get(), 1);
        // Waiting up to 5 s lets the process release its executable before the destructor deletes
        // the tree.
        WaitForSingleObject(process.Get(), 5000);
    }
}

} // namespace

const char* const kOldData = "old data\r\n";
// Longer than kOldData, so the two data files differ in length as well as in content.
const char* const kNewData = "new data, longer than the old\r\n";

// Returns an empty string when the file is not built; callers take that empty string as the reason
// to skip.
std::string BuiltFile(const std::string& relative) {
    const std::string path = FullPath(OwnFolder() + relative);
    return Exists(path) ? path : std::string();
}

std::string HelperExe() { return BuiltFile("..\\upgrader-helper\\upgrader_helper.exe"); }
std::string ProbeHelperExe() { return BuiltFile("..\\upgrader-helper\\upgrader_helper_probe.exe"); }
std::string FakeProgramExe() { return BuiltFile("..\\upgrader-helper\\helper_fake_program.exe"); }

std::string ReadBytes(const std::string& fileName) {
    // Write sharing allows reading a log that another process still holds open for writing. A
    // missing file yields an empty string, the same as an empty file.
    FileHandle file(CreateFileW(Widen(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return {};
    std::string bytes;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    return bytes;
}

bool WriteBytes(const std::string& fileName, const std::string& bytes) {
    // CREATE_ALWAYS truncates an existing file; success means one WriteFile call wrote every byte.
    FileHandle file(CreateFileW(Widen(fileName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    return WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

bool Exists(const std::string& fileName) {
    return GetFileAttributesW(Widen(fileName).c_str()) != INVALID_FILE_ATTRIBUTES;
}

DWORD Attributes(const std::string& fileName) { return GetFileAttributesW(Widen(fileName).c_str()); }

// Splits on '\n' only, so a '\r' before it stays in the line. "x\ny\n" gives {"x","y"}, with no
// empty last line, while "x\n\ny" gives {"x","","y"}.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

ProcessHandle Start(const std::string& commandLine) {
    // CreateProcessW may modify the command line it is given, so it gets a writable copy.
    std::wstring command = Widen(commandLine);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION created{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &created))
        return ProcessHandle();
    // Only the process handle is kept; the thread handle is closed at once.
    CloseHandle(created.hThread);
    return ProcessHandle(created.hProcess);
}

// STILL_ACTIVE stands for a null handle, a timeout or a failed wait alike, so callers compare with
// it to mean "has not ended".
DWORD WaitExit(const ProcessHandle& process, DWORD timeoutMs) {
    if (!process) return STILL_ACTIVE;
    if (WaitForSingleObject(process.Get(), timeoutMs) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process.Get(), &code);
    return code;
}

// Polls every 10 ms; on timeout it returns whatever lines exist, possibly fewer than count, so
// callers check the size. The unsigned tick difference stays correct across a GetTickCount wrap.
std::vector<std::string> WaitForLines(const std::string& fileName, size_t count, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        std::vector<std::string> lines = Lines(ReadBytes(fileName));
        if (lines.size() >= count || GetTickCount() - start > timeoutMs) return lines;
        Sleep(10);
    }
}

void DeleteTree(const std::string& folder) {
    const std::string base = IncludeTrailingBackslash(folder);
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW(Widen(base + "*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::string path = base + Narrow(name);
            // Clearing attributes first lets read-only files and folders be deleted; failures are
            // ignored, and RemoveDirectoryW then leaves a folder that still has content.
            SetFileAttributesW(Widen(path).c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                DeleteTree(path);
            } else {
                DeleteFileW(Widen(path).c_str());
            }
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    RemoveDirectoryW(Widen(folder).c_str());
}

Sandbox::Sandbox(const std::string& programParent) {
    // Process id plus this counter keep names unique across sandboxes in one test run and across
    // test processes running at the same time.
    static std::atomic<int> counter{0};
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    const std::string name = "qm-helper-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
    root_ = IncludeTrailingBackslash(Narrow(temp)) + name + "\\";
    // Removes anything left under the same name before the tree is created again.
    DeleteTree(root_);
    temp_ = root_ + "temp\\";
    // A blank in the program's path, as under "Program Files".
    if (programParent.empty()) {
        prog_ = root_ + "prog files\\";
    } else {
        progRoot_ = IncludeTrailingBackslash(programParent) + name + "\\";
        DeleteTree(progRoot_);
        CreateDirectoryW(Widen(progRoot_).c_str(), nullptr);
        prog_ = progRoot_ + "prog files\\";
    }
    CreateDirectoryW(Widen(root_).c_str(), nullptr);
    CreateDirectoryW(Widen(temp_).c_str(), nullptr);
    CreateDirectoryW(Widen(prog_).c_str(), nullptr);
}

Sandbox::~Sandbox() {
    // Processes go first, because an executable that is still running cannot be deleted.
    EndProcessesRunningFrom(root_);
    if (!progRoot_.empty()) EndProcessesRunningFrom(progRoot_);
    // A restarted program may still be on its way out and hold its file.
    for (int attempt = 0; attempt < 40; ++attempt) {
        DeleteTree(root_);
        if (!progRoot_.empty()) DeleteTree(progRoot_);
        if (!Exists(root_) && (progRoot_.empty() || !Exists(progRoot_))) return;
        Sleep(50);
    }
}

bool PrepareUpgrade(const Sandbox& box, const std::string& helperExe, Upgrade& upgrade) {
    const std::string fake = FakeProgramExe();
    // False when either executable is missing, which the tests take as a reason to skip.
    if (helperExe.empty() || fake.empty()) return false;
    const std::string programBytes = ReadBytes(fake);
    // Bytes after the image do not change how it runs; they tell the two apart.
    upgrade.oldProgram = programBytes + "old release";
    upgrade.newProgram = programBytes + "new release, a little longer";
    upgrade.helper = HelperFileName(box.Temp(), "fake.exe");
    upgrade.program = box.Prog() + "fake.exe";
    upgrade.dataFile = box.Prog() + "data\\a.txt";
    upgrade.backup = box.Prog() + "fake Update Backup\\fake.exe";
    upgrade.log = upgrade.program + ".log";
    CreateDirectoryW(Widen(box.Prog() + "data\\").c_str(), nullptr);
    const std::string queued = upgrade.dataFile + kTempExtension;
    // && stops at the first failed copy or write, and that failure makes the function return
    // false.
    const bool written = CopyFileW(Widen(helperExe).c_str(), Widen(upgrade.helper).c_str(), FALSE) &&
                         WriteBytes(upgrade.program, upgrade.oldProgram) &&
                         WriteBytes(box.Temp() + "fake.exe" + kExeTempExtension, upgrade.newProgram) &&
                         WriteBytes(upgrade.dataFile, kOldData) && WriteBytes(queued, kNewData) &&
                         WriteBytes(QueueFileName(box.Temp()), upgrade.dataFile + "\r\n");
    // As the download engine leaves a finished file.
    SetFileAttributesW(Widen(queued).c_str(),
                       FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY);
    return written;
}

std::string HelperCommand(const Upgrade& upgrade, int method) {
    // method goes into the restart parameters alongside "/afterupgrade".
    return HelperCommandLine(upgrade.helper, upgrade.program, RestartParameters("/afterupgrade", method));
}

} // namespace qm::helper_test
