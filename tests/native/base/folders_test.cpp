/*
 * Tests of the folder helpers against SamplePlatform, a fixed set of machine folders. FolderOfKind
 * turns an fk constant into a folder that ends in a backslash. ExpandFolderVariables replaces
 * %name% markers with those folders and can make relative paths absolute.
 * ResolveApplicationLocation applies the VirtualStore rule, and DirectoryPrefixes lists each
 * folder above a path.
 */
#include <gtest/gtest.h>

#include "base/folders.h"
#include "tests/native/base/sample_folders.h"

namespace qm {
namespace {

using test::SamplePlatform;

TEST(Folders, FolderOfKind) {
    const PlatformFolders p = SamplePlatform();
    struct Row { const char* context; int kind; std::string folder; };
    // The rows show a missing trailing backslash being added, an empty shell folder becoming a
    // lone backslash, and Program Files taken beside the Windows folder. Help, media and cursors
    // are upper-case subfolders of Windows, fonts is a subfolder of temp, and kinds outside the
    // table give an empty string.
    const Row rows[] = {
        {"current", fkCurrent, "C:\\Apps\\Quill\\"},
        {"desktop gets its backslash", fkDesktop, "C:\\Users\\u\\Desktop\\"},
        {"my documents", fkMyDocuments, "C:\\Users\\u\\Documents\\"},
        {"unreadable shell folder is a lone backslash", fkMyPictures, "\\"},
        {"app data", fkAppData, "C:\\Users\\u\\AppData\\Roaming\\"},
        {"program files beside the Windows folder", fkProgramFiles, "C:\\Program Files\\"},
        {"windows", fkWindows, "C:\\WINDOWS\\"},
        {"system", fkSystem, "C:\\WINDOWS\\system32\\"},
        {"temp", fkTemp, "C:\\Temp\\"},
        {"help", fkHelp, "C:\\WINDOWS\\HELP\\"},
        {"media", fkMedia, "C:\\WINDOWS\\MEDIA\\"},
        {"cursors", fkCursors, "C:\\WINDOWS\\CURSORS\\"},
        {"fonts of the helper", fkFonts, "C:\\Temp\\Updater FONTS\\"},
        {"kind 13 is empty", fkNone, ""},
        {"out of range", 14, ""},
        {"negative", -1, ""},
    };
    for (const Row& r : rows) EXPECT_EQ(FolderOfKind(r.kind, p), r.folder) << r.context;
}

TEST(Folders, TempFolderFallsBackToTheExecutableFolder) {
    PlatformFolders p = SamplePlatform();
    // With no temp path the executable folder stands in and gains a backslash; fonts follows it,
    // since it is built on temp.
    p.tempPathExists = false;
    p.executableFolder = "D:\\Run";
    EXPECT_EQ(FolderOfKind(fkTemp, p), "D:\\Run\\");
    EXPECT_EQ(FolderOfKind(fkFonts, p), "D:\\Run\\Updater FONTS\\");
}

TEST(Folders, ExpandFolderVariables) {
    const auto folders = FolderTable(SamplePlatform());
    struct Row { const char* context; std::string text; bool absolute; std::string expected; };
    // Names match in any case and every occurrence is replaced; a backslash in the text after a
    // variable is kept, so it doubles. With the absolute flag a relative path gets the current
    // folder in front, while drive paths and two-character texts stay as given.
    const Row rows[] = {
        {"temp in capitals", "%TEMP%setup.exe", false, "C:\\Temp\\setup.exe"},
        {"current", "%current%help.chm", false, "C:\\Apps\\Quill\\help.chm"},
        {"windows with a backslash doubles it", "%windows%\\win.ini", false, "C:\\WINDOWS\\\\win.ini"},
        {"every occurrence", "%temp%a;%Temp%b", false, "C:\\Temp\\a;C:\\Temp\\b"},
        {"several variables", "%system%x %fonts%y", false, "C:\\WINDOWS\\system32\\x C:\\Temp\\Updater FONTS\\y"},
        {"relative made absolute", "sub\\file.txt", true, "C:\\Apps\\Quill\\sub\\file.txt"},
        {"drive path stays", "C:\\file.txt", true, "C:\\file.txt"},
        {"two characters stay", "ab", true, "ab"},
        {"relative without the flag", "sub\\file.txt", false, "sub\\file.txt"},
        {"unknown variable kept", "%nothing%x", false, "%nothing%x"},
        {"expanded variable is absolute", "%programfiles%Quill\\q.exe", true, "C:\\Program Files\\Quill\\q.exe"},
        {"empty", "", true, ""},
    };
    for (const Row& r : rows) EXPECT_EQ(ExpandFolderVariables(r.text, r.absolute, folders), r.expected) << r.context;
}

TEST(Folders, VirtualStoreRule) {
    struct Row {
        const char* context;
        std::string exe, cwd;
        bool vista;
        std::string fileName, folder;
    };
    // On Vista an executable inside a VirtualStore folder, matched in any case, is taken to live
    // in the current directory under the same file name. Before Vista, or outside such a folder,
    // its own path stands. A trailing backslash on the current directory is not doubled.
    const Row rows[] = {
        {"ordinary location", "C:\\Apps\\q.exe", "C:\\Work", true, "C:\\Apps\\q.exe", "C:\\Apps\\"},
        {"virtual store on Vista", "C:\\Users\\u\\AppData\\Local\\VirtualStore\\Program Files\\Q\\q.exe",
         "C:\\Program Files\\Q", true, "C:\\Program Files\\Q\\q.exe", "C:\\Program Files\\Q\\"},
        {"virtual store before Vista", "C:\\Users\\u\\AppData\\Local\\VirtualStore\\Q\\q.exe", "C:\\Q", false,
         "C:\\Users\\u\\AppData\\Local\\VirtualStore\\Q\\q.exe", "C:\\Users\\u\\AppData\\Local\\VirtualStore\\Q\\"},
        {"current directory with backslash", "C:\\x\\appdata\\local\\virtualstore\\q.exe", "D:\\", true,
         "D:\\q.exe", "D:\\"},
    };
    for (const Row& r : rows) {
        const ApplicationLocation location = ResolveApplicationLocation(r.exe, r.cwd, r.vista);
        EXPECT_EQ(location.fileName, r.fileName) << r.context;
        EXPECT_EQ(location.folder, r.folder) << r.context;
    }
}

TEST(Folders, DirectoryPrefixes) {
    // Prefixes run from the drive root down, each ending in a backslash; a bare file name has
    // none, and a trailing backslash adds no extra entry.
    EXPECT_EQ(DirectoryPrefixes("C:\\a\\b\\f.txt"), (std::vector<std::string>{"C:\\", "C:\\a\\", "C:\\a\\b\\"}));
    EXPECT_EQ(DirectoryPrefixes("f.txt"), std::vector<std::string>{});
    EXPECT_EQ(DirectoryPrefixes("C:\\a\\b\\"), (std::vector<std::string>{"C:\\", "C:\\a\\", "C:\\a\\b\\"}));
}

} // namespace
} // namespace qm
