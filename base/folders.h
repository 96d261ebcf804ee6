#pragma once
// Folder kinds and the folder variables of destination paths ("%temp%",
// "%windows%", …). The decisions live here with the platform's answers passed
// in; folders_win.cpp asks the platform.
#include <array>
#include <string>
#include <vector>

namespace qm {

enum TauFolderKind {
    fkCurrent = 0,      // %current%: the application folder
    fkDesktop = 1,
    fkMyDocuments = 2,
    fkMyPictures = 3,
    fkAppData = 4,
    fkProgramFiles = 5,
    fkWindows = 6,
    fkSystem = 7,
    fkTemp = 8,
    fkHelp = 9,
    fkMedia = 10,
    fkCursors = 11,
    fkFonts = 12,       // the helper's font folder inside the temporary folder
    fkNone = 13,        // no folder: empty text
};
constexpr int kFolderKindCount = 14;
constexpr int kFolderVariableCount = 13;  // kinds 0 to 12 have a variable

// "%current%" … "%fonts%"; empty for kind 13 and out-of-range kinds.
std::string FolderVariable(int kind);

// What the platform says; every folder may come with or without its
// trailing backslash.
struct PlatformFolders {
    std::string applicationFolder;  // after the virtual-store rule
    std::string executableFolder;   // where the running executable lies
    std::string windowsFolder;
    std::string systemFolder;
    std::string tempPath;
    bool tempPathExists = false;
    // Shell folders "Desktop", "Personal", "My Pictures", "AppData"; empty
    // when they cannot be read.
    std::string desktop, personal, myPictures, appData;
};

// The folder of one kind, with a trailing backslash except for kind 13;
// empty for kinds outside 0..13.
std::string FolderOfKind(int kind, const PlatformFolders& platform);
std::array<std::string, kFolderKindCount> FolderTable(const PlatformFolders& platform);

// Replaces every folder variable (ignoring case) by its folder; with
// makeAbsolute a relative result (longer than two characters, no ":" as its
// second) gets the application folder in front.
std::string ExpandFolderVariables(const std::string& text, bool makeAbsolute,
                                  const std::array<std::string, kFolderKindCount>& folders);

// Where the application lives. On Vista and later a program started from the
// per-user virtual store is treated as living in its current directory,
// which is the folder the user meant to run it from.
struct ApplicationLocation {
    std::string fileName;  // full path of the executable
    std::string folder;    // with a trailing backslash
};
ApplicationLocation ResolveApplicationLocation(const std::string& executablePath,
                                               const std::string& currentDirectory,
                                               bool vistaOrLater);

// The directories that must exist for fileName, outermost first: for each
// backslash of its directory part, the prefix up to and including it.
std::vector<std::string> DirectoryPrefixes(const std::string& fileName);

// Platform side (folders_win.cpp).
std::string GetTempDir();
std::string GetSystemDir();
std::string GetWindowsDir();
std::string GetFolderOfKind(int kind);
std::string ExpandFolderVariables(const std::string& text, bool makeAbsolute);
// The running executable's full path as the platform gives it (no
// virtual-store rule).
std::string ExecutableFileName();
const std::string& ApplicationFileName();
const std::string& ApplicationFolder();
// The running program's file name without its folder.
std::string ProgramFileName();
void ForceFilePath(const std::string& fileName);
bool DirectoryExists(const std::string& path);
bool IsWindowsVistaOrLater();

} // namespace qm
