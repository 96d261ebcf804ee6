// From the info file to what the helper installs: the release's files are
// planned as the program plans them, the queue file is written for the files
// that arrived, and the helper reads it back. Whatever the info file says,
// every queued path comes back unchanged, nothing the plan did not queue is
// ever in the queue, every file is written inside the run's folder, and the
// helper finds each queued file where the program wrote it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "upgrader/download_queue.h"
#include "upgrader/helper_protocol.h"
#include "upgrader/info_file.h"

namespace {

std::array<std::string, qm::kFolderKindCount> Folders() {
    std::array<std::string, qm::kFolderKindCount> folders;
    const char* const paths[qm::kFolderKindCount] = {
        "C:\\Program Files\\Quill\\", "C:\\Users\\u\\Desktop\\", "C:\\Users\\u\\Documents\\",
        "C:\\Users\\u\\Pictures\\",   "C:\\Users\\u\\AppData\\", "C:\\Program Files\\",
        "C:\\Windows\\",              "C:\\Windows\\system32\\", "C:\\Temp\\",
        "C:\\Windows\\HELP\\",        "C:\\Windows\\MEDIA\\",    "C:\\Windows\\CURSORS\\",
        "C:\\Temp\\Updater FONTS\\",  "",
    };
    for (int kind = 0; kind < qm::kFolderKindCount; ++kind) folders[kind] = paths[kind];
    return folders;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const std::array<std::string, qm::kFolderKindCount> folders = Folders();

    qm::TauStringList list;
    if (!qm::CollectDownloadList(text, list)) {
        if (list.Count() != 0) __builtin_trap();  // a refused release leaves nothing to fetch
        return 0;
    }
    if (list.Count() > qm::kMaxReleaseFiles) __builtin_trap();

    // The plan, as the program prepares each file; which files arrive whole
    // is taken from the input's bytes.
    static const std::string run = qm::RunFolder(folders[qm::fkTemp], "quill.exe", "1-2-3");
    std::map<std::string, std::string> planned;  // destination → the file written for it
    std::vector<bool> complete;
    for (int i = 0; i < list.Count(); ++i) {
        const qm::DownloadTarget target = qm::PlanDownload(list.NameOf(i), list.ValueOf(i), folders, run);
        if (target.currentFile.compare(0, run.size(), run) != 0) __builtin_trap();  // only inside the run folder
        const std::string extension = qm::TempExtension(target.destination);
        if (target.currentFile.size() < extension.size() ||
            target.currentFile.compare(target.currentFile.size() - extension.size(), extension.size(), extension) != 0)
            __builtin_trap();
        if (!list.ValueOf(i).empty()) list.SetValueOf(i, target.queued ? target.destination : std::string());
        if (target.queued) planned[target.destination] = target.currentFile;
        complete.push_back(size == 0 || (data[static_cast<size_t>(i) % size] & 1) == 0);
    }

    const std::vector<std::string> lines = qm::QueuedDestinations(list, complete);
    for (const std::string& line : lines) {
        const auto written = planned.find(line);
        if (written == planned.end()) __builtin_trap();  // nothing from outside the plan
        // The helper looks for it where the program wrote it.
        if (qm::StagedFileName(run, folders[qm::fkTemp], line) != written->second) __builtin_trap();
    }
    const std::vector<std::string> back = qm::QueueLines(qm::QueueFileText(lines));
    if (back != lines) __builtin_trap();  // every queued path comes back unchanged
    return 0;
}
