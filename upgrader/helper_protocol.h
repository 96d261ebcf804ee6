#pragma once
// What the program and its helper program share: the names of the files they
// leave for each other in the temporary folder, the helper's command line,
// and the rules both sides must read the same way. The program writes, the
// helper reads; keeping both directions in one file keeps them in step.
//
//   <temp>\Update <program>.exe      the helper itself
//   <temp>\Updater FONTS\            fonts for the helper to install
//   <run>\                           the folder of one download run (RunFolder),
//                                    made fresh for it, named on the helper's
//                                    command line; in it:
//     UpgraderQueue.txt              final paths of the files that have a
//                                    destination, one per line, CR LF after each
//     <name>.uTMP / .ueTMP           a file meant for the temporary folder
//     queued\<key>\<name>.uTMP / .ueTMP   a file waiting for its destination elsewhere
// The form without a run folder (an older program's) keeps everything in the
// temporary folder itself, and a queued file beside its destination as
// <destination>.uTMP / .ueTMP.
#include <cstdint>
#include <string>
#include <vector>

#include "base/crypto_types.h"

namespace qm {

constexpr const char* kHelperResourceName = "AUUPG";  // the resource's name and type
constexpr const char* kHelperFilePrefix = "Update ";
constexpr const char* kQueueFileName = "UpgraderQueue.txt";
constexpr const char* kFontFolderName = "Updater FONTS";
constexpr const char* kExeTempExtension = ".ueTMP";
constexpr const char* kTempExtension = ".uTMP";
constexpr const char* kBackupFolderSuffix = " Update Backup\\";
// A queue file larger than this is not one the program wrote; it is not read.
constexpr int64_t kMaxQueueFileBytes = 16 << 20;

// ".ueTMP" when the name ends in "exe" exactly as written (lower case), else
// ".uTMP": "SETUP.EXE" is an ordinary file to the helper.
std::string TempExtension(const std::string& fileName);
// The name without a trailing ".ueTMP" or ".uTMP" (as written); unchanged
// when it has neither.
std::string StripTempExtension(const std::string& fileName);

// tempFolder + "Update " + programFileName (tempFolder ends in a backslash).
std::string HelperFileName(const std::string& tempFolder, const std::string& programFileName);
std::string QueueFileName(const std::string& tempFolder);
// The name of the lock that lets one run at a time of a program (by its file
// name, as the helper's own file name is) use tempFolder: the same for every
// spelling (case) of folder and name, and free of backslashes, which a kernel
// object's name may not hold.
std::string UpgradeLockName(const std::string& tempFolder, const std::string& programFileName);

// The folder that holds the run folders of a program: tempFolder + "Update "
// + programFileName + " runs\". Everything in it belongs to the program's
// runs, so whoever holds the program's lock may clear it.
std::string RunsFolder(const std::string& tempFolder, const std::string& programFileName);
// A run folder: RunsFolder + the run's tag + "\".
std::string RunFolder(const std::string& tempFolder, const std::string& programFileName, const std::string& tag);
// runFolder + "queued\": where the files for destinations outside the
// temporary folder wait.
std::string QueuedFolder(const std::string& runFolder);
// Where a run stages the file for destination (a full path): a destination in
// the temporary folder itself waits in the run folder under its own name, any
// other one under its own name in a folder named by a key of its path in the
// run folder's "queued\" folder (the same path in any spelling, the same
// key); both with TempExtension(destination). Without a run folder (the
// older form): destination + TempExtension(destination).
std::string StagedFileName(const std::string& runFolder, const std::string& tempFolder,
                           const std::string& destination);

std::string FontFolder(const std::string& tempFolder);  // with its trailing backslash

// RestartParams followed by the digit of the upgrade method (0, 1 or 2; other
// values are clamped into that range).
std::string RestartParameters(const std::string& restartParams, int upgradeMethodCode);

// One argument quoted so that the platform's standard parsing gives it back
// exactly, blanks and backslashes included.
std::string QuoteArgument(const std::string& argument);

// The argument that carries the program's process id, after all others.
constexpr const char* kProcessIdPrefix = "/waitpid:";
// The argument that names the run folder, before the process id.
constexpr const char* kRunFolderPrefix = "/runfolder:";

// The helper's parameters: a blank, the program path, " +", the restart
// parameters, then with a runFolder (not empty) a blank and the quoted
// run-folder argument, and with a processId (not 0) a blank and the
// process-id argument. The program path is quoted: an unquoted path with
// blanks ("C:\Program Files\...") would reach the helper as several
// arguments and lose doubled blanks.
std::string HelperParameters(const std::string& programPath, const std::string& restartParameters,
                             uint32_t processId = 0, const std::string& runFolder = std::string());
// The whole command line: the quoted helper path, then HelperParameters. The
// helper's own name always holds a blank ("Update "), so unquoted it would
// name a different program.
std::string HelperCommandLine(const std::string& helperPath, const std::string& programPath,
                              const std::string& restartParameters, uint32_t processId = 0,
                              const std::string& runFolder = std::string());

// What the helper reads from its arguments (those after its own path).
struct HelperArguments {
    // False when there is nothing usable: no argument at all, or no program
    // path with a folder part (the helper would not know where to install).
    bool usable = false;
    std::string programCommand;  // the program path, trimmed
    std::string programFolder;   // up to and including its last backslash
    std::string restartParams;   // passed to the restarted program
    bool externalSetup = false;  // the upgrade method digit was "1"
    uint32_t processId = 0;      // the program's process to wait for; 0: none given
    std::string runFolder;       // the run folder to install from; empty: none given
};
// The arguments are joined with one blank after each. The restart part
// begins at the first argument (after the first) that starts with "+": the
// program command is everything before it; the restart parameters are the
// text after the "+" without its last two characters (the method digit and
// the final blank), and external-setup mode is that digit being "1". Without
// such an argument, all of the text is the program command and there are no
// restart parameters. A last argument of kProcessIdPrefix and a decimal
// process id (not 0) is taken off first, then a last argument of
// kRunFolderPrefix and a full path ending in a backslash, so that the form
// without them reads as it always did.
HelperArguments ParseHelperArguments(const std::vector<std::string>& arguments);

// programFolder + the program's file name without its last four characters
// (".exe") + " Update Backup\".
std::string BackupFolder(const std::string& programFolder, const std::string& programName);

// Whether a path names a file wherever it is read: a drive with its root
// ("C:\...") or a share ("\\server\..."). The helper installs only such
// paths, so the program queues no other.
bool IsFullPath(const std::string& path);

// A queued file's line may be followed by a line of its SHA-256: this
// prefix and 64 hex digits. The helper then installs the file only when it
// still has that hash, read while the file is held against writes. A file
// without destination, which waits in the run folder itself, is named for
// its hash by a line of kQueueStagedPrefix and its name there (with its
// temporary extension). A helper of the form without hashes skips such lines
// (they name no full path); a queue without them installs as it always did.
constexpr const char* kQueueHashPrefix = "#sha256=";
constexpr const char* kQueueStagedPrefix = "#staged=";
std::string QueueHashLine(const Sha256Digest& sha256);

struct QueuedFile {
    std::string destination; // as QueueLines gives it; empty for a staged name
    std::string stagedName;  // the file's name in the run folder (a "#staged=" line)
    // A hash line followed the destination's line. A malformed one (not 64
    // hex digits) leaves hashed true and hashValid false: the file is then
    // not installed, as nothing can show that it is the file meant.
    bool hashed = false;
    bool hashValid = false;
    Sha256Digest sha256{};
};
// The queue file's entries: the destinations of QueueLines and the staged
// names that are plain file names, in order, each with the hash line right
// after its line (a hash line after anything else is ignored).
std::vector<QueuedFile> QueueEntries(const std::string& content);

// Lines of the queue file, split at CR LF; the text after the last CR LF is a
// line too. Only lines that name a file by its full path count: empty lines,
// lines ending in a backslash (a folder) and relative paths (which would
// depend on the helper's current folder) are left out.
std::vector<std::string> QueueLines(const std::string& content);

// The name a font is registered under: face + " (TrueType)" for ".TTF",
// face + " (OpenType)" for ".OTF" (extension compared in capitals); empty for
// any other file, which the helper does not install.
std::string FontRegistryName(const std::string& fileName, const std::string& faceName);

} // namespace qm
