/*
 * Decides where each downloaded file goes and under which staged name, whether the size test lets
 * a file be skipped, how far the whole download has come, and what the helper's queue file says,
 * all without touching the disk. PlanDownload gives the engine its destination and currentFile.
 * QueuedDestinations then turns the entries that arrived whole into queue lines, and QueueFileText
 * joins them into the file's text.
 */
#include "upgrader/download_queue.h"

#include <cmath>

#include "base/strings.h"
#include "upgrader/helper_protocol.h"

namespace qm {
namespace {

// An empty path, a trailing backslash or a bare drive colon all count as a folder, never as a
// file.
bool NamesFolder(const std::string& path) {
    return path.empty() || path.back() == '\\' || path.back() == ':';
}

} // namespace

DownloadTarget PlanDownload(const std::string& url, const std::string& destination,
                            const std::array<std::string, kFolderKindCount>& folders, const std::string& runFolder) {
    DownloadTarget target;
    target.url = url;
    const std::string urlName = URLToFileName(url);
    if (!destination.empty()) {
        std::string expanded = ExpandFolderVariables(destination, true, folders);
        // A name without a folder part, such as "a.dll", becomes the temporary folder plus
        // "a.dll", and no folders are made for it.
        if (ExtractFilePath(expanded).empty()) {
            expanded = folders[fkTemp] + expanded;
        } else {
            target.makeFolders = true;
        }
        if (NamesFolder(expanded) && !urlName.empty()) {
            // "C:" becomes "C:\" before the URL's name is added, so the result is "C:\name" and
            // not the drive-relative "C:name".
            if (expanded.back() == ':') expanded += '\\';
            expanded += urlName;
        }
        // A path relative to some drive's current folder ("C:name") would be
        // read by the helper from another place than it was written to.
        if (!NamesFolder(expanded) && IsFullPath(expanded)) {
            target.destination = expanded;
            target.queued = true;
        }
    }
    // A file that is not queued always lands in the temporary folder, and makeFolders is reset
    // even if a destination had set it.
    if (!target.queued) {
        // Also where a destination that names no file ends up: downloaded to
        // the temporary folder and never installed, so nothing half-named is
        // queued for the helper.
        target.destination = folders[fkTemp] + urlName;
        target.makeFolders = false;
    }
    // With a run folder the engine writes under that folder; without one, beside the destination.
    target.currentFile = StagedFileName(runFolder, folders[fkTemp], target.destination);
    return target;
}

bool ContinueAfterSizeTest(bool continueDownload, TacMiscFilesUpgradeBehavior policy, int64_t contentLength,
                           int entryCount, const std::string& localFile, const std::string& programFileName,
                           const std::function<int64_t(const std::string&)>& fileSize) {
    // A list of one entry is always fetched, and so is a file whose ContentLength is unknown (0).
    if (policy != mfuOnlyIfSizeDifferent || contentLength == 0 || entryCount <= 1) return continueDownload;
    const std::string local = StripTempExtension(localFile);
    // The program's own executable is always fetched: whatever its size, the
    // release's one is the one to run.
    if (LowerCase(ExtractFileName(local)) == LowerCase(programFileName)) return continueDownload;
    // A missing fileSize callback counts as a file that cannot be opened.
    const int64_t size = fileSize ? fileSize(local) : -1;
    if (size < 0) return continueDownload;
    return size != contentLength;
}

uint8_t TotalPercentsDone(int fileIndex, int count, uint8_t percentsDone) {
    if (count <= 0) return 0;
    // With fileIndex 1, count 3 and percentsDone 60, 33.33 rounds to 33, and the integer division
    // 60 / 3 adds 20, giving 53.
    const double share = std::nearbyint(static_cast<double>(fileIndex) * 100.0 / count);
    const long long total = static_cast<long long>(share) + percentsDone / count;
    return static_cast<uint8_t>(total & 0xFF);
}

std::vector<std::string> QueuedDestinations(const TauStringList& list, const std::vector<bool>& complete,
                                            const std::vector<std::optional<Sha256Digest>>& hashes,
                                            const std::vector<std::string>& stagedFiles) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) {
        const size_t at = static_cast<size_t>(i);
        if (at >= complete.size() || !complete[at]) continue;
        const bool hashed = at < hashes.size() && hashes[at];
        std::string destination = list.ValueOf(i);
        // An entry without a destination is queued only when it has a hash and a staged file;
        // otherwise it gives no line and no hash line.
        if (!destination.empty())
            lines.push_back(std::move(destination));
        else if (hashed && at < stagedFiles.size() && !stagedFiles[at].empty())
            lines.push_back(kQueueStagedPrefix + ExtractFileName(stagedFiles[at]));
        else
            continue;
        if (hashed) lines.push_back(QueueHashLine(*hashes[at]));
    }
    return lines;
}

std::string QueueFileText(const std::vector<std::string>& lines) {
    std::string text;
    // The last line also ends in CR LF.
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

} // namespace qm
