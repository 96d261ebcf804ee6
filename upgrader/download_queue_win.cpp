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
        const std::wstring path = Widen(folder + name);
        // The engine leaves finished files hidden and temporary; a read-only
        // one would not go either.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
    }
}

} // namespace

DownloadTarget PrepareDownload(TauStringList& list, int index) {
    if (index < 0 || index >= list.Count()) return {};
    const DownloadTarget target =
        PlanDownload(list.NameOf(index), list.ValueOf(index), PlatformFolderTable());
    if (target.makeFolders) ForceFilePath(target.destination);
    // The queue file lists the entries' values: the expanded path for a
    // queued file, nothing for one that names no file.
    if (!list.ValueOf(index).empty()) list.SetValueOf(index, target.queued ? target.destination : std::string());
    return target;
}

bool ContinueAfterSizeTest(bool continueDownload, TacMiscFilesUpgradeBehavior policy, int64_t contentLength,
                           int entryCount, const std::string& currentFile) {
    return ContinueAfterSizeTest(continueDownload, policy, contentLength, entryCount, currentFile,
                                 ExtractFileName(ApplicationFileName()), GetFileSize64);
}

bool WriteQueueFile(const TauStringList& list, const std::string& fileName) {
    return list.SaveValuesToFile(fileName);
}

void ClearTempFiles() {
    const std::wstring helper = Widen(HelperFileName());
    if (GetFileAttributesW(helper.c_str()) != INVALID_FILE_ATTRIBUTES) {
        SetFileAttributesW(helper.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(helper.c_str());
    }
    // All of them, executables included: one left behind would be installed
    // by the helper of the next upgrade, which takes every ".ueTMP" file of
    // the temporary folder for part of its release.
    const std::string temp = GetTempDir();
    DeleteFilesWithExtension(temp, kExeTempExtension);
    DeleteFilesWithExtension(temp, kTempExtension);
}

} // namespace qm
