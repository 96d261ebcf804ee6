#include <windows.h>

#include "base/files.h"
#include "base/handles_win.h"
#include "base/strings.h"
#include "base/text_win.h"
#include "upgrader/download_queue.h"
#include "upgrader/helper_protocol.h"
#include "upgrader/helper_start.h"

namespace qm {
namespace {

std::array<std::string, kFolderKindCount> PlatformFolderTable() {
    std::array<std::string, kFolderKindCount> table;
    for (int kind = 0; kind < kFolderKindCount; ++kind) table[kind] = GetFolderOfKind(kind);
    return table;
}

// Deletes the files of folder whose long names end in extension.
void DeleteFilesWithExtension(const std::string& folder, const std::string& extension) {
    for (const std::string& name : FileNamesIn(folder, extension)) {
        // The engine leaves finished files hidden and temporary.
        ForceDeleteFile(folder + name);
    }
}

} // namespace

DownloadTarget PrepareDownload(TauStringList& list, int index, const std::string& runFolder) {
    if (index < 0 || index >= list.Count()) return {};
    const DownloadTarget target =
        PlanDownload(list.NameOf(index), list.ValueOf(index), PlatformFolderTable(), runFolder);
    if (target.makeFolders) ForceFilePath(target.destination);
    if (!runFolder.empty()) ForceFilePath(target.currentFile);
    // The queue file lists the entries' values: the expanded path for a
    // queued file, nothing for one that names no file.
    if (!list.ValueOf(index).empty()) list.SetValueOf(index, target.queued ? target.destination : std::string());
    return target;
}

std::string MakeRunFolder() {
    const std::string temp = GetTempDir();
    const std::string program = ProgramFileName();
    CreateDirectoryW(Widen(RunsFolder(temp, program)).c_str(), nullptr);
    static unsigned made = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string tag = std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount()) + "-" +
                                std::to_string(++made);
        const std::string folder = RunFolder(temp, program, tag);
        // Made here and now, or not taken: a folder someone else made could
        // hold files that are not this run's.
        if (!CreateDirectoryW(Widen(folder).c_str(), nullptr)) continue;
        if (!CreateDirectoryW(Widen(QueuedFolder(folder)).c_str(), nullptr)) {
            DeleteFolderTree(folder);
            return {};
        }
        return folder;
    }
    return {};
}

bool DestinationWritable(const std::string& destination) {
    // The name the older form wrote beside the destination: a left-over there
    // is never to be installed, and one held by another program stands for
    // a destination that cannot be written.
    const std::string probe = destination + TempExtension(destination);
    ForceDeleteFile(probe);
    FileHandle file(CreateFileW(Widen(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return static_cast<bool>(file);
}

bool ReserveFile(const std::string& fileName) {
    FileHandle file(
        CreateFileW(Widen(fileName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file);
}

bool HasRoomFor(const std::string& fileName, int64_t bytes) {
    if (bytes <= 0) return true;
    ULARGE_INTEGER available{}, total{}, free{};
    const std::string folder = ExtractFilePath(fileName);
    if (folder.empty() || !GetDiskFreeSpaceExW(Widen(folder).c_str(), &available, &total, &free)) return true;
    return available.QuadPart >= static_cast<uint64_t>(bytes);
}

bool ContinueAfterSizeTest(bool continueDownload, TacMiscFilesUpgradeBehavior policy, int64_t contentLength,
                           int entryCount, const std::string& localFile) {
    return ContinueAfterSizeTest(continueDownload, policy, contentLength, entryCount, localFile, ProgramFileName(),
                                 GetFileSize64);
}

bool WriteQueueFile(const std::vector<std::string>& lines, const std::string& fileName) {
    if (!ForceDeleteFile(fileName) && GetLastError() != ERROR_FILE_NOT_FOUND) return false;
    if (lines.empty()) return true;
    const std::string text = QueueFileText(lines);
    FileHandle file(CreateFileW(Widen(fileName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(text.size());
    return WriteFile(file.Get(), text.data(), size, &written, nullptr) && written == size;
}

void ClearEarlierRuns() {
    DeleteFolderTree(RunsFolder(GetTempDir(), ProgramFileName()));
    const std::string queue = QueueFileName(GetTempDir());
    for (const std::string& line : QueueLines(ReadSmallFile(queue, kMaxQueueFileBytes))) {
        ForceDeleteFile(line + kTempExtension);
        ForceDeleteFile(line + kExeTempExtension);
    }
    ForceDeleteFile(queue);
    ClearTempFiles();
}

void ClearTempFiles() {
    ForceDeleteFile(HelperFileName());
    // All of them, executables included: one left behind would be installed
    // by the helper of the next upgrade, which takes every ".ueTMP" file of
    // the temporary folder for part of its release.
    const std::string temp = GetTempDir();
    DeleteFilesWithExtension(temp, kExeTempExtension);
    DeleteFilesWithExtension(temp, kTempExtension);
}

} // namespace qm
