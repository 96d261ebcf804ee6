/*
 * Maps folder kinds to folder paths and expands folder variables such as "%temp%" in destination
 * paths, using platform answers passed in as a PlatformFolders value. FolderOfKind picks the
 * folder for one kind. FolderTable runs it over every kind into an array indexed by kind, and
 * ExpandFolderVariables substitutes that array's entries for the variables.
 */
#include "base/folders.h"

#include "base/strings.h"

namespace qm {

std::string FolderVariable(int kind) {
    // Indexed by kind, so the order must match enum values 0 to 12; fkNone has no entry.
    static const char* const variables[kFolderVariableCount] = {
        "%current%", "%desktop%", "%mydocuments%", "%mypictures%", "%appdata%",
        "%programfiles%", "%windows%", "%system%", "%temp%", "%help%",
        "%media%", "%cursors%", "%fonts%"};
    if (kind < 0 || kind >= kFolderVariableCount) return {};
    return variables[kind];
}

namespace {
// Falls back to the executable's folder when the temporary path is empty or does not exist.
std::string TempFolder(const PlatformFolders& p) {
    return IncludeTrailingBackslash(p.tempPathExists ? p.tempPath : p.executableFolder);
}
} // namespace

std::string FolderOfKind(int kind, const PlatformFolders& p) {
    const std::string windows = IncludeTrailingBackslash(p.windowsFolder);
    switch (kind) {
    case fkCurrent: return IncludeTrailingBackslash(p.applicationFolder);
    case fkDesktop: return IncludeTrailingBackslash(p.desktop);
    case fkMyDocuments: return IncludeTrailingBackslash(p.personal);
    case fkMyPictures: return IncludeTrailingBackslash(p.myPictures);
    case fkAppData: return IncludeTrailingBackslash(p.appData);
    // Keeps the drive part of the Windows folder: "C:\Windows\" gives "C:\" + "Program Files\".
    case fkProgramFiles: return windows.substr(0, 3) + "Program Files\\";
    case fkWindows: return windows;
    case fkSystem: return IncludeTrailingBackslash(p.systemFolder);
    case fkTemp: return TempFolder(p);
    case fkHelp: return windows + "HELP\\";
    case fkMedia: return windows + "MEDIA\\";
    case fkCursors: return windows + "CURSORS\\";
    case fkFonts: return TempFolder(p) + "Updater FONTS\\";
    default: return {};
    }
}

std::array<std::string, kFolderKindCount> FolderTable(const PlatformFolders& platform) {
    std::array<std::string, kFolderKindCount> table;
    for (int kind = 0; kind < kFolderKindCount; ++kind) table[kind] = FolderOfKind(kind, platform);
    return table;
}

std::string ExpandFolderVariables(const std::string& text, bool makeAbsolute,
                                  const std::array<std::string, kFolderKindCount>& folders) {
    std::string result = text;
    for (int kind = 0; kind < kFolderVariableCount; ++kind)
        result = ReplaceAllIgnoreCase(result, FolderVariable(kind), folders[kind]);
    // Only results longer than two characters with no colon in second place get the application
    // folder in front. "sub\a.txt" becomes folders[fkCurrent] + "sub\a.txt", while "C:\a.txt" and
    // "ab" stay as they are.
    if (makeAbsolute && result.size() > 2 && result[1] != ':') result = folders[fkCurrent] + result;
    return result;
}

ApplicationLocation ResolveApplicationLocation(const std::string& executablePath,
                                               const std::string& currentDirectory,
                                               bool vistaOrLater) {
    ApplicationLocation location{executablePath, ExtractFilePath(executablePath)};
    // The test runs on the lower-cased folder, so any letter case of the virtual-store path
    // matches; otherwise the executable's own path is kept.
    if (vistaOrLater && LowerCase(location.folder).find("\\appdata\\local\\virtualstore") != std::string::npos) {
        location.folder = IncludeTrailingBackslash(currentDirectory);
        location.fileName = location.folder + ExtractFileName(executablePath);
    }
    return location;
}

std::vector<std::string> DirectoryPrefixes(const std::string& fileName) {
    std::vector<std::string> prefixes;
    const std::string directory = ExtractFilePath(fileName);
    // Each backslash yields one prefix, so a directory part "C:\a\b\" gives "C:\", "C:\a\",
    // "C:\a\b\".
    for (size_t i = 0; i < directory.size(); ++i)
        if (directory[i] == '\\') prefixes.push_back(directory.substr(0, i + 1));
    return prefixes;
}

} // namespace qm
