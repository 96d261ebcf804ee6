/*
 * StartHelper writes the helper program and the queue file, then starts the helper from the
 * temporary folder. The start goes through the shell with the runas verb when elevation is needed,
 * and through CreateProcessW otherwise. The elevated path keeps the process handle only to probe
 * it, and ElevatedStartOutcome turns the shell's answers into messages. The plain path reports
 * only whether a process was created.
 */
#include <windows.h>
#include <shellapi.h>

#include "base/folders.h"
#include "base/handles_win.h"
#include "base/late_shell_win.h"
#include "base/message_pump_win.h"
#include "base/record.h"
#include "base/strings.h"
#include "base/text_win.h"
#include "framework/stream.h"
#include "upgrader/download_queue.h"
#include "upgrader/helper_protocol.h"
#include "upgrader/helper_start.h"
#include "upgrader/util/resources_win.h"

namespace qm {
namespace {

HelperStartOutcome StartElevated(const std::string& helper, const std::string& parameters,
                                 const std::string& folder) {
    const std::wstring file = Widen(helper);
    const std::wstring params = Widen(parameters);
    const std::wstring directory = Widen(folder);
    SHELLEXECUTEINFOW info;
    ZeroRecord(info);
    // NOCLOSEPROCESS makes the shell hand back hProcess so it can be probed below, and NOASYNC
    // makes the call finish its work before it returns.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC | SEE_MASK_NOZONECHECKS;
    info.lpVerb = L"runas";
    info.lpFile = file.c_str();
    info.lpParameters = params.c_str();
    info.lpDirectory = directory.c_str();
    info.nShow = SW_SHOWNORMAL;
    const bool executed = late::ShellExecuteExW(&info) != FALSE;
    // GetLastError is read straight after the call, before another call can overwrite it.
    // ERROR_CANCELLED means the user declined the prompt, and it becomes abortUpgrade.
    const bool cancelled = !executed && GetLastError() == ERROR_CANCELLED;
    // A handle is taken only on success, and the truth of this wrapper becomes gotProcess.
    ProcessHandle process(executed ? info.hProcess : nullptr);
    ServePendingMessages();
    DWORD exitCode = 0;
    const bool exitCodeRead = process && GetExitCodeProcess(process.Get(), &exitCode);
    return ElevatedStartOutcome(executed, cancelled, static_cast<bool>(process), exitCodeRead);
}

HelperStartOutcome StartPlain(const std::string& commandLine, const std::string& folder) {
    HelperStartOutcome outcome;
    std::wstring command = Widen(commandLine);
    const std::wstring directory = Widen(folder);
    STARTUPINFOW startup;
    ZeroRecord(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION created{};
    // Nothing waits on the child: both handles are closed at once. command is a mutable buffer
    // because CreateProcessW may write into its command line.
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(), &startup,
                       &created)) {
        CloseHandle(created.hThread);
        CloseHandle(created.hProcess);
        outcome.started = true;
    }
    return outcome;
}

} // namespace

// Built the same way as in StartHelper, so this name matches the file actually written.
std::string HelperFileName() { return HelperFileName(GetTempDir(), ExtractFileName(ApplicationFileName())); }

bool WriteHelperProgram(const std::string& fileName) {
    const std::wstring name = Widen(kHelperResourceName);
    TMemoryStream bytes;
    if (!LoadResourceToStream(GetModuleHandleW(nullptr), name.c_str(), name.c_str(), &bytes)) return false;
    const std::wstring path = Widen(fileName);
    // A hidden or read-only left-over would refuse to be overwritten.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr));
    if (!file) return false;
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(bytes.Size());
    // Success needs the whole resource written in one call; a short write returns false.
    return WriteFile(file.Get(), bytes.Memory(), size, &written, nullptr) && written == size;
}

HelperStartOutcome StartHelper(const std::vector<std::string>& queue, const std::string& restartParameters,
                               const std::string& runFolder) {
    const std::string temp = GetTempDir();
    const std::string helper = HelperFileName(temp, ExtractFileName(ApplicationFileName()));
    // Started without its own bytes or its queue, the helper would run an
    // older helper left there, or install an older release's files.
    if (runFolder.empty() || !WriteHelperProgram(helper) || !WriteQueueFile(queue, QueueFileName(runFolder)))
        return {};
    const std::string program = ApplicationFileName();
    // The helper works in the temporary folder, so it holds no handle on the
    // program's folder while it replaces files there.
    // The helper waits for this very process to end before it touches a file.
    const uint32_t self = GetCurrentProcessId();
    // The elevated start takes the arguments apart from the file, while the plain start needs one
    // command line that begins with the helper path.
    if (NeedsElevation())
        return StartElevated(helper, HelperParameters(program, restartParameters, self, runFolder), temp);
    return StartPlain(HelperCommandLine(helper, program, restartParameters, self, runFolder), temp);
}

} // namespace qm
