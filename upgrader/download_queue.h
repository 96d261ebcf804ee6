#pragma once
// The program's side of downloading a release: where each file of
// DownloadList goes, under which temporary name, whether it may be skipped,
// and the files handed to the helper program. The decisions are pure and take
// the platform's answers as arguments; download_queue_win.cpp asks the
// platform and touches the disk.
//
// Contract with the upgrader component, per file of DownloadList:
//   DownloadNextFile  → PrepareDownload(list, index, runFolder): folders are created and
//                       the expanded destination is written back into the
//                       entry; the engine then writes target.currentFile.
//   file start        → ContinueAfterSizeTest(...) gives the new ContinueDownload.
//   progress          → TotalPercentsDone(...).
// A download run begins with ClearEarlierRuns() and MakeRunFolder(); each file
// is made with ReserveFile(target.currentFile) before the engine writes it.
// AbortUpgrade calls ClearTempFiles() and deletes the run folder; the
// hand-over (helper_start.h) writes the run's queue file with
// WriteQueueFile(QueuedDestinations(list, complete), ...).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/crypto_types.h"
#include "base/folders.h"
#include "upgrader/util/tau_string_list.h"
#include "upgrader/zuvu_dirodezi_settings.h"

namespace qm {

struct DownloadTarget {
    std::string url;          // the entry's part before the first "="
    std::string destination;  // the final path, without temporary extension
    std::string currentFile;  // StagedFileName of the destination: what the engine writes
    bool queued = false;      // the entry named a destination: written back and listed in the queue file
    bool makeFolders = false; // the destination's folders are to be created
};

// Where the file of one entry goes. A destination (the entry's part after
// "=") has its folder variables expanded (folders: FolderTable of the
// platform) and, when relative, the program folder put in front; one without
// a folder part goes to the temporary folder. A destination that names a
// folder (ends in a backslash) gets the URL's file name, so that the file is
// never called ".uTMP". Without a destination, or with one that is no full
// path even so (a drive-relative "C:name"), the file goes to the temporary
// folder under the URL's file name and is not queued. The file is written to
// where the run folder stages it (StagedFileName); without a run folder,
// beside the destination.
DownloadTarget PlanDownload(const std::string& url, const std::string& destination,
                            const std::array<std::string, kFolderKindCount>& folders,
                            const std::string& runFolder = std::string());

// The size test at the start of a file. With mfuOnlyIfSizeDifferent, a known
// ContentLength and more than one entry, a file other than the program's own
// executable (names compared ignoring case) that exists locally is only
// downloaded when its size differs. localFile: the destination (a temporary
// extension on it is taken off). fileSize answers -1 for a file that cannot
// be opened, which counts as missing. Otherwise continueDownload is returned
// unchanged.
bool ContinueAfterSizeTest(bool continueDownload, TacMiscFilesUpgradeBehavior policy, int64_t contentLength,
                           int entryCount, const std::string& localFile, const std::string& programFileName,
                           const std::function<int64_t(const std::string&)>& fileSize);

// Progress over all files: round(fileIndex × 100 / count) (halves to even)
// plus percentsDone div count, kept to its low 8 bits as the event carries it; 0 for
// an empty list.
uint8_t TotalPercentsDone(int fileIndex, int count, uint8_t percentsDone);

// The lines of the queue file: the destinations (values) of the entries whose
// file arrived whole (complete[i]; missing flags count as not complete), in
// list order. A file skipped, lost or cut off is never queued, so the helper
// cannot install a stale copy lying under its temporary name. An entry with
// a hash (hashes[i], from a signed release) has its QueueHashLine after its
// line, so the helper checks the file again before it installs it; one
// without destination gets a kQueueStagedPrefix line of the file name of
// stagedFiles[i] (where it waits) for its hash line.
std::vector<std::string> QueuedDestinations(const TauStringList& list, const std::vector<bool>& complete,
                                            const std::vector<std::optional<Sha256Digest>>& hashes = {},
                                            const std::vector<std::string>& stagedFiles = {});
// The queue file's content: every line followed by CR LF.
std::string QueueFileText(const std::vector<std::string>& lines);

// Platform side (download_queue_win.cpp).

// PlanDownload for entry index of list with the platform's folders and the
// run folder; creates the folders and writes the expanded destination back
// into the entry. An index outside the list gives an empty target.
DownloadTarget PrepareDownload(TauStringList& list, int index, const std::string& runFolder);
// Makes a fresh run folder for this program (with its "queued" folder) and
// returns it; empty when none could be made. A folder of that name that is
// already there is never taken.
std::string MakeRunFolder();
// Whether a file can be written beside destination, as the helper will
// write it there: a folder the user may not write, a bad or too long name, or
// a file of that name held by another program answer false (the file is then
// lost, before it is fetched). Nothing is left there.
bool DestinationWritable(const std::string& destination);
// Creates fileName new (not there before), shared with nobody, and closes it:
// the engine then writes a file that no one else made. False when it was
// there or cannot be made.
bool ReserveFile(const std::string& fileName);
// Whether the disk of fileName has room for bytes more (what the user may
// use); true when the platform cannot tell.
bool HasRoomFor(const std::string& fileName, int64_t bytes);
// ContinueAfterSizeTest with the program's file name and the file sizes on disk.
bool ContinueAfterSizeTest(bool continueDownload, TacMiscFilesUpgradeBehavior policy, int64_t contentLength,
                           int entryCount, const std::string& localFile);
// Writes QueueFileText(lines) to fileName in UTF-8, replacing an older queue
// file; without lines no file is left there at all, so an earlier run's queue
// is never read as this one's. False when it could not be written.
bool WriteQueueFile(const std::vector<std::string>& lines, const std::string& fileName);
// Deletes the left-overs of an aborted upgrade in the temporary folder: the
// helper program and every ".ueTMP" and ".uTMP" file there. Files written
// next to their destinations are not touched.
void ClearTempFiles();
// Deletes what earlier runs may have left for a helper: the program's run
// folders, the temporary copies of the files a queue file of the older form
// names (beside their destinations), that queue file, and ClearTempFiles'
// files. Only for the holder of the program's upgrade lock.
void ClearEarlierRuns();

} // namespace qm
