#include "upgrader-helper/helper_win.h"

#include <windows.h>

#include "base/file_attributes.h"
#include "base/files.h"
#include "base/folders.h"
#include "base/handles_win.h"
#include "base/strings.h"
#include "base/text_win.h"
#include "upgrader-helper/checkpoint.h"
#include "upgrader-helper/file_install_win.h"
#include "upgrader-helper/font_install_win.h"
#include "upgrader-helper/program_wait_win.h"
#include "upgrader-helper/staged_file_win.h"
#include "upgrader/helper_protocol.h"
#include "upgrader/safe_destination.h"
#include "upgrader/upgrade_lock_win.h"

namespace qm {
namespace {


void ShowNoParameters() { MessageBoxW(nullptr, L"No Parameters Set", L"Upgrader", MB_OK | MB_ICONINFORMATION); }

// The name of an existing file as the disk spells it; empty when it is not there.
std::string NameOnDisk(const std::string& fileName) {
    WIN32_FIND_DATAW found{};
    FindHandle find(FindFirstFileW(Widen(fileName).c_str(), &found));
    if (!find || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
    return Narrow(found.cFileName);
}

bool RunCommand(const std::string& program, const std::string& parameters, const std::string& folder) {
    std::wstring command = Widen(QuoteArgument(program) + " " + parameters);
    const std::wstring directory = Widen(folder);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION created{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        directory.empty() ? nullptr : directory.c_str(), &startup, &created))
        return false;
    CloseHandle(created.hThread);
    CloseHandle(created.hProcess);
    return true;
}

class Installation {
public:
    Installation(const HelperArguments& arguments, const std::string& tempFolder)
        : args_(arguments), temp_(tempFolder) {}

    void Run() {
        FindProgramAndWait();
        // The queue is read under the lock: another copy of the program may
        // have cleared the files before the helper got it.
        lock_.Take(temp_, programName_);
        FindRunFolder();
        if (installs_) {
            const std::string queue = ReadSmallFile(QueueFileName(source_), kMaxQueueFileBytes);
            programInTemp_ = FileExists(source_ + programName_ + kExeTempExtension);
            backupFolder_ = BackupFolder(args_.programFolder, programName_);
            queue_ = QueueEntries(queue);
            for (const QueuedFile& file : queue_)
                if (!file.destination.empty()) InstallQueued(file);
            Checkpoint("queue-installed");
            for (const std::string& name : FileNamesIn(source_, kExeTempExtension)) InstallExecutable(name);
            Checkpoint("executables-installed");
            InstallFonts(FontFolder(temp_));
            Checkpoint("fonts-installed");
        }
        const std::string command = setupCommand_.empty() ? args_.programCommand : setupCommand_;
        RunCommand(command, args_.restartParams, args_.programFolder);
        Checkpoint("command-started");
        // The rest of a run folder (files without destination) waits there
        // until the program's next download clears it.
        if (installs_) DeleteFileW(Widen(QueueFileName(source_)).c_str());
        Checkpoint("queue-deleted");
        if (!setupCommand_.empty()) FinishExternalSetup();
    }

private:
    void FindProgramAndWait() {
        // The program's own process, when the program named it: a file that
        // cannot be opened for another reason than sharing (read-only,
        // access denied) would otherwise pass for a program that has ended.
        WaitForProcess(args_.processId);
        if (FileExists(args_.programCommand)) {
            programName_ = NameOnDisk(args_.programCommand);
            WaitUntilWritable(args_.programCommand);
        }
        if (programName_.empty()) programName_ = ExtractFileName(args_.programCommand);
        Checkpoint("program-ended");
    }

    // The files come from the run folder named on the command line or, in
    // the older form without one, from the temporary folder itself. A run
    // folder that is not one of this program's, in the helper's own
    // temporary folder, is none to install from.
    void FindRunFolder() {
        if (args_.runFolder.empty()) {
            source_ = temp_;
            return;
        }
        source_ = args_.runFolder;
        const std::string parent = ExtractFilePath(source_.substr(0, source_.size() - 1));
        installs_ = SameText(parent, RunsFolder(temp_, programName_)) && DirectoryExists(source_);
    }

    // A file with a queued hash is installed only while it still has it,
    // held against writes from the check until it is in place: true with
    // held set then, and true for a file without a hash (a queue of the form
    // without hashes installs as before).
    static bool Unchanged(const QueuedFile& file, const std::string& source, FileHandle& held) {
        if (!file.hashed) return true;
        if (file.hashValid) held = HoldIfUnchanged(source, file.sha256);
        return held.Valid();
    }

    // The queue's entry for a file waiting in the run folder itself under
    // fileName: by its staged name, or by a destination in the temporary
    // folder. None when the queue names it not.
    const QueuedFile* EntryInRunFolder(const std::string& fileName) const {
        for (const QueuedFile& file : queue_) {
            const bool named =
                file.destination.empty()
                    ? SameText(file.stagedName, fileName)
                    : SameText(StagedFileName(args_.runFolder, temp_, file.destination), source_ + fileName);
            if (named) return &file;
        }
        return nullptr;
    }

    void InstallQueued(const QueuedFile& file) {
        const std::string& line = file.destination;
        // Only where the program checked the file would land: the platform
        // reads the path as it is written.
        if (!QueuedPathIsSafe(line)) return;
        const bool isProgram = SameText(line, args_.programCommand);
        const bool executable = TempExtension(line) == kExeTempExtension;
        const std::string source = StagedFileName(args_.runFolder, temp_, line);
        // Executables queued in the temporary folder are left to the
        // executable step, which may take one for the setup.
        if (executable && SameText(ExtractFilePath(line), temp_)) return;
        FileHandle held;
        if (!Unchanged(file, source, held)) return;
        if (!isProgram && !executable) {
            if (!MoveReplacing(source, line)) return;
            Checkpoint("queued-file-moved");
            ApplyFileAttributes(line, {atrArchive});
            return;
        }
        // The program itself (named in capitals it came as ".uTMP"), or an
        // executable with a destination, which came as ".ueTMP": installed
        // like the program, kept in the backup folder first and then
        // replaced in one step.
        if (!FileExists(source)) return;
        CreateDirectoryW(Widen(backupFolder_).c_str(), nullptr);
        if (!ReplaceWithBackup(source, line, backupFolder_ + ExtractFileName(line))) return;
        Checkpoint("queued-executable-replaced");
        ApplyFileAttributes(line, {atrArchive});
        if (isProgram) programInTemp_ = true;
    }

    void InstallExecutable(const std::string& fileName) {
        FileHandle held;
        const QueuedFile* entry = EntryInRunFolder(fileName);
        if (entry && !Unchanged(*entry, source_ + fileName, held)) return;
        std::string name = fileName.substr(0, fileName.size() - std::string(kExeTempExtension).size());
        bool isSetup = false;
        if (!programInTemp_ && name.size() >= 3 && name.compare(name.size() - 3, 3, "exe") == 0) {
            if (args_.externalSetup) {
                isSetup = true;
            } else {
                // The release's executable replaces the program under the
                // program's own name.
                name = programName_;
            }
            programInTemp_ = true;
        }
        CreateDirectoryW(Widen(backupFolder_).c_str(), nullptr);
        const std::string target = args_.programFolder + name;
        if (!ReplaceWithBackup(source_ + fileName, target, backupFolder_ + name)) return;
        Checkpoint("executable-replaced");
        if (isSetup) {
            ApplyFileAttributes(target, {atrHidden, atrArchive});
            setupCommand_ = target;
        } else {
            ApplyFileAttributes(target, {atrArchive});
        }
    }

    void FinishExternalSetup() {
        WaitUntilWritable(setupCommand_);
        Checkpoint("setup-ended");
        // Never the program: it is what the user is left with.
        if (!SameText(setupCommand_, args_.programCommand)) ForceDeleteFile(setupCommand_);
        RunCommand(args_.programCommand, args_.restartParams, args_.programFolder);
    }

    UpgradeLock lock_;
    const HelperArguments& args_;
    const std::string temp_;
    std::string source_;   // where the downloaded files and the queue are
    std::vector<QueuedFile> queue_;
    bool installs_ = true;  // false: the run folder given is none of this program's
    std::string programName_;
    std::string backupFolder_;
    bool programInTemp_ = false;
    std::string setupCommand_;  // in external-setup mode, the installed setup program
};

} // namespace

int RunHelper(const std::vector<std::string>& arguments, const std::string& tempFolder) {
    const HelperArguments parsed = ParseHelperArguments(arguments);
    if (!parsed.usable) {
        ShowNoParameters();
        return 1;
    }
    Installation(parsed, IncludeTrailingBackslash(tempFolder)).Run();
    return 0;
}

} // namespace qm
