/*
 * Tests the agreement between the program and its update helper. It covers the temporary
 * extensions, the fixed names under the temporary folder, and the restart parameters with their
 * trailing method digit. It also checks quoting and the command line built for the helper, read
 * back by ParseHelperArguments, with the optional run folder and process id. Lock, run, staged and
 * backup names are checked too. Queue-file parsing handles hash and staged lines while staying
 * readable by the destination-only reader. Font registry names close the file.
 */
#include <gtest/gtest.h>

#include "base/strings.h"
#include "upgrader/helper_protocol.h"

namespace qm {
namespace {

TEST(HelperProtocol, TempExtension) {
    struct Row { const char* context; std::string name; std::string extension; };
    // The check is case-sensitive and looks only at the last three characters. Any name ending in
    // lower-case "exe", even without a dot, gets .ueTMP, and every other name gets .uTMP.
    const Row rows[] = {
        {"lower-case exe", "C:\\P\\setup.exe", ".ueTMP"},
        {"capitals are an ordinary file", "C:\\P\\SETUP.EXE", ".uTMP"},
        {"mixed case", "C:\\P\\Setup.Exe", ".uTMP"},
        {"ends in exe without a dot", "C:\\P\\myexe", ".ueTMP"},
        {"exe inside the name", "C:\\P\\exe.txt", ".uTMP"},
        {"library", "C:\\P\\lib.dll", ".uTMP"},
        {"empty", "", ".uTMP"},
        {"just exe", "exe", ".ueTMP"},
    };
    for (const Row& r : rows) EXPECT_EQ(TempExtension(r.name), r.extension) << r.context;
}

TEST(HelperProtocol, StripTempExtension) {
    struct Row { const char* context; std::string name; std::string stripped; };
    // Only the exact-case suffixes are removed. Any other name comes back unchanged.
    const Row rows[] = {
        {"executable", "C:\\T\\a.exe.ueTMP", "C:\\T\\a.exe"},
        {"other file", "C:\\T\\a.txt.uTMP", "C:\\T\\a.txt"},
        {"no temporary extension", "C:\\T\\a.txt", "C:\\T\\a.txt"},
        {"compared as written", "C:\\T\\a.txt.UTMP", "C:\\T\\a.txt.UTMP"},
        {"only the extension", ".uTMP", ""},
    };
    for (const Row& r : rows) EXPECT_EQ(StripTempExtension(r.name), r.stripped) << r.context;
}


TEST(HelperProtocol, SharedFileNames) {
    EXPECT_EQ(HelperFileName("C:\\T\\", "quill.exe"), "C:\\T\\Update quill.exe");
    EXPECT_EQ(QueueFileName("C:\\T\\"), "C:\\T\\UpgraderQueue.txt");
    EXPECT_EQ(FontFolder("C:\\T\\"), "C:\\T\\Updater FONTS\\");
}

TEST(HelperProtocol, RestartParameters) {
    struct Row { const char* context; std::string params; int method; std::string expected; };
    // The method is clamped to 0..2 and appended as one digit: 7 becomes 2 and -3 becomes 0. A
    // blank stands for an empty setting, so the digit still has text before it.
    const Row rows[] = {
        {"self-upgrade default", "/afterupgrade", 0, "/afterupgrade0"},
        {"external setup", "/afterupgrade", 1, "/afterupgrade1"},
        {"redirect", "/afterupgrade", 2, "/afterupgrade2"},
        {"empty setting stored as a blank", " ", 0, " 0"},
        {"out of range high", "/x", 7, "/x2"},
        {"out of range low", "/x", -3, "/x0"},
    };
    for (const Row& r : rows) EXPECT_EQ(RestartParameters(r.params, r.method), r.expected) << r.context;
}

TEST(HelperProtocol, QuoteArgument) {
    struct Row { const char* context; std::string argument; std::string quoted; };
    const Row rows[] = {
        {"plain path", "C:\\P\\a.exe", "\"C:\\P\\a.exe\""},
        {"blanks", "C:\\Program Files\\a.exe", "\"C:\\Program Files\\a.exe\""},
        {"trailing backslash doubled before the closing quote", "C:\\P\\", "\"C:\\P\\\\\""},
        {"quote escaped", "a\"b", "\"a\\\"b\""},
        {"backslashes before a quote doubled", "a\\\"b", "\"a\\\\\\\"b\""},
        {"empty", "", "\"\""},
    };
    for (const Row& r : rows) EXPECT_EQ(QuoteArgument(r.argument), r.quoted) << r.context;
}

TEST(HelperProtocol, CommandLine) {
    // The parameters start with a blank, then the quoted program path, then "+" and the restart
    // text. The full command line puts the quoted helper path in front.
    EXPECT_EQ(HelperParameters("C:\\Program Files\\Q\\quill.exe", "/afterupgrade0"),
              " \"C:\\Program Files\\Q\\quill.exe\" +/afterupgrade0");
    EXPECT_EQ(HelperCommandLine("C:\\T\\Update quill.exe", "C:\\Q\\quill.exe", "/afterupgrade1"),
              "\"C:\\T\\Update quill.exe\" \"C:\\Q\\quill.exe\" +/afterupgrade1");
}

TEST(HelperProtocol, ParseHelperArguments) {
    struct Row {
        const char* context;
        std::vector<std::string> args;
        bool usable;
        std::string command, folder, params;
        bool external;
    };
    // The arguments before the first one starting with "+" join with blanks into the program path.
    // Those from "+" onward join into the restart text, the "+" is dropped, and the last character
    // is taken off as the method. "1" means external setup. Usable needs both a folder and a file
    // name. For example, "+", "0" joins to "+ 0", which becomes " 0" and then " ".
    const Row rows[] = {
        {"quoted program path", {"C:\\Q\\quill.exe", "+/afterupgrade0"}, true, "C:\\Q\\quill.exe", "C:\\Q\\",
         "/afterupgrade", false},
        {"external setup digit", {"C:\\Q\\quill.exe", "+/afterupgrade1"}, true, "C:\\Q\\quill.exe", "C:\\Q\\",
         "/afterupgrade", true},
        {"redirect digit is not external", {"C:\\Q\\quill.exe", "+/afterupgrade2"}, true, "C:\\Q\\quill.exe",
         "C:\\Q\\", "/afterupgrade", false},
        {"unquoted path with a blank comes in two parts",
         {"C:\\Program", "Files\\Q\\quill.exe", "+/afterupgrade0"}, true, "C:\\Program Files\\Q\\quill.exe",
         "C:\\Program Files\\Q\\", "/afterupgrade", false},
        {"plus inside the path is not the restart part", {"C:\\Notepad++\\q.exe", "+/r0"}, true,
         "C:\\Notepad++\\q.exe", "C:\\Notepad++\\", "/r", false},
        {"restart parameters with a blank", {"C:\\Q\\q.exe", "+/a", "b1"}, true, "C:\\Q\\q.exe", "C:\\Q\\", "/a b",
         true},
        {"blank restart setting", {"C:\\Q\\q.exe", "+", "0"}, true, "C:\\Q\\q.exe", "C:\\Q\\", " ", false},
        {"plus alone", {"C:\\Q\\q.exe", "+"}, true, "C:\\Q\\q.exe", "C:\\Q\\", "", false},
        {"no restart part", {"C:\\Q\\q.exe"}, true, "C:\\Q\\q.exe", "C:\\Q\\", "", false},
        {"no arguments", {}, false, "", "", "", false},
        {"empty argument", {"", "+/r0"}, false, "", "", "/r", false},
        {"no folder part", {"q.exe", "+/r0"}, false, "q.exe", "", "/r", false},
        {"folder without a file", {"C:\\Q\\", "+/r0"}, false, "C:\\Q\\", "C:\\Q\\", "/r", false},
    };
    for (const Row& r : rows) {
        const HelperArguments parsed = ParseHelperArguments(r.args);
        EXPECT_EQ(parsed.usable, r.usable) << r.context;
        EXPECT_EQ(parsed.programCommand, r.command) << r.context;
        EXPECT_EQ(parsed.programFolder, r.folder) << r.context;
        EXPECT_EQ(parsed.restartParams, r.params) << r.context;
        EXPECT_EQ(parsed.externalSetup, r.external) << r.context;
    }
}

TEST(HelperProtocol, ProcessIdAfterTheOtherArguments) {
    // "/waitpid:" is appended only for a non-zero id.
    EXPECT_EQ(HelperParameters("C:\\Q\\quill.exe", "/afterupgrade0", 4242),
              " \"C:\\Q\\quill.exe\" +/afterupgrade0 /waitpid:4242");
    EXPECT_EQ(HelperParameters("C:\\Q\\quill.exe", "/afterupgrade0", 0), " \"C:\\Q\\quill.exe\" +/afterupgrade0")
        << "no process id, the form as before";
    struct Row {
        const char* context;
        std::vector<std::string> args;
        uint32_t processId;
        std::string params;
        bool external;
    };
    // The id is taken only when it is a non-zero decimal that fits 32 bits. Otherwise it stays in
    // the restart text, which still loses its last character as the method. That is why
    // "/waitpid:4294967296" reads back as "/waitpid:429496729". A lone argument is always the
    // program path.
    const Row rows[] = {
        {"process id after the restart part", {"C:\\Q\\q.exe", "+/afterupgrade1", "/waitpid:4242"}, 4242,
         "/afterupgrade", true},
        {"the old form still reads", {"C:\\Q\\q.exe", "+/afterupgrade0"}, 0, "/afterupgrade", false},
        {"largest id", {"C:\\Q\\q.exe", "+/r0", "/waitpid:4294967295"}, 4294967295u, "/r", false},
        {"too large: an ordinary argument", {"C:\\Q\\q.exe", "+/r", "/waitpid:4294967296"}, 0,
         "/r /waitpid:429496729", false},
        {"not a number: an ordinary argument", {"C:\\Q\\q.exe", "+/r", "/waitpid:12a"}, 0, "/r /waitpid:12",
         false},
        {"zero is none", {"C:\\Q\\q.exe", "+/r", "/waitpid:0"}, 0, "/r /waitpid:", false},
        {"never the program path", {"/waitpid:12"}, 0, "", false},
    };
    for (const Row& r : rows) {
        const HelperArguments parsed = ParseHelperArguments(r.args);
        EXPECT_EQ(parsed.processId, r.processId) << r.context;
        EXPECT_EQ(parsed.restartParams, r.params) << r.context;
        EXPECT_EQ(parsed.externalSetup, r.external) << r.context;
    }
}

TEST(HelperProtocol, UpgradeLockName) {
    // The name must start with the fixed prefix and hold no backslash. Neither the case nor a
    // trailing backslash on the folder changes it, while another folder or another program does.
    const std::string name = UpgradeLockName("C:\\Users\\u\\Temp\\", "quill.exe");
    EXPECT_EQ(name.find('\\'), std::string::npos) << "a kernel object's name holds no backslash";
    EXPECT_EQ(name.rfind("Quillmark upgrade ", 0), 0u);
    EXPECT_EQ(UpgradeLockName("c:\\users\\U\\TEMP\\", "Quill.EXE"), name) << "one program, any spelling";
    EXPECT_EQ(UpgradeLockName("C:\\Users\\u\\Temp", "quill.exe"), name) << "with or without its last backslash";
    EXPECT_NE(UpgradeLockName("D:\\Temp\\", "quill.exe"), name) << "another folder, another lock";
    EXPECT_NE(UpgradeLockName("C:\\Users\\u\\Temp\\", "other.exe"), name) << "another program, another lock";
}

TEST(HelperProtocol, RunFoldersAndStagedFiles) {
    const std::string temp = "C:\\Temp\\";
    // The runs folder is the temporary folder, then "Update ", the program name and " runs\". A
    // run folder adds its id and a backslash, and the queued folder adds "queued\".
    const std::string run = RunFolder(temp, "quill.exe", "12-34-1");
    EXPECT_EQ(RunsFolder(temp, "quill.exe"), "C:\\Temp\\Update quill.exe runs\\");
    EXPECT_EQ(run, "C:\\Temp\\Update quill.exe runs\\12-34-1\\");
    EXPECT_EQ(QueuedFolder(run), run + "queued\\");
    struct Row {
        const char* context;
        std::string runFolder, destination, staged;  // staged: "" when checked by its parts below
    };
    // A destination directly in the temporary folder, matched in any case, waits in the run folder
    // under its own name. Without a run folder, the file waits beside its destination.
    const Row rows[] = {
        {"a file for the temporary folder waits in the run folder", run, "C:\\Temp\\notes.txt",
         run + "notes.txt.uTMP"},
        {"an executable for the temporary folder too", run, "C:\\Temp\\quill.exe", run + "quill.exe.ueTMP"},
        {"the temporary folder in another spelling", run, "c:\\TEMP\\notes.txt", run + "notes.txt.uTMP"},
        {"without a run folder: beside the destination", "", "C:\\Q\\lib\\a.dll", "C:\\Q\\lib\\a.dll.uTMP"},
        {"without a run folder, an executable", "", "C:\\Q\\tool.exe", "C:\\Q\\tool.exe.ueTMP"},
    };
    for (const Row& r : rows) EXPECT_EQ(StagedFileName(r.runFolder, temp, r.destination), r.staged) << r.context;

    const std::string elsewhere = StagedFileName(run, temp, "C:\\Q\\lib\\a.dll");
    EXPECT_EQ(elsewhere.rfind(QueuedFolder(run), 0), 0u) << elsewhere;
    EXPECT_EQ(ExtractFileName(elsewhere), "a.dll.uTMP") << "the file keeps its name";
    // Two spellings of one destination share the prefix through 16 characters past the queued
    // folder, so they land in the same subfolder.
    EXPECT_EQ(StagedFileName(run, temp, "c:\\q\\LIB\\A.DLL").substr(0, QueuedFolder(run).size() + 16),
              elsewhere.substr(0, QueuedFolder(run).size() + 16))
        << "one destination in any spelling, one folder";
    EXPECT_NE(ExtractFilePath(StagedFileName(run, temp, "C:\\Q\\other\\a.dll")), ExtractFilePath(elsewhere))
        << "files of one name for two destinations never meet";
    EXPECT_EQ(ExtractFileName(StagedFileName(run, temp, "C:\\Q\\tool.exe")), "tool.exe.ueTMP");
    // The font folder sits inside the temporary folder, but only files directly in the temporary
    // folder wait in the run folder itself.
    EXPECT_EQ(StagedFileName(run, temp, "C:\\Temp\\Updater FONTS\\q.ttf").rfind(QueuedFolder(run), 0), 0u)
        << "a font waits for its folder like any file outside the temporary folder";
}

TEST(HelperProtocol, RunFolderBeforeTheProcessId) {
    const std::string run = "C:\\Temp\\Update quill.exe runs\\7-8-1\\";
    // The run-folder argument is quoted as a whole, so its trailing backslash is doubled, and it
    // comes before the process id.
    EXPECT_EQ(HelperParameters("C:\\Q\\quill.exe", "/afterupgrade0", 4242, run),
              " \"C:\\Q\\quill.exe\" +/afterupgrade0 "
              "\"/runfolder:C:\\Temp\\Update quill.exe runs\\7-8-1\\\\\" /waitpid:4242");
    struct Row {
        const char* context;
        std::vector<std::string> args;
        std::string runFolder;
        uint32_t processId;
        std::string params;
    };
    // The run folder is taken only when it is absolute and ends in a backslash. Otherwise it stays
    // in the restart text, and its last character is dropped as the method: "x\0" becomes "x\".
    const Row rows[] = {
        {"run folder and process id", {"C:\\Q\\q.exe", "+/afterupgrade1", "/runfolder:" + run, "/waitpid:42"}, run,
         42, "/afterupgrade"},
        {"run folder alone", {"C:\\Q\\q.exe", "+/afterupgrade0", "/runfolder:" + run}, run, 0, "/afterupgrade"},
        {"the old form still reads", {"C:\\Q\\q.exe", "+/afterupgrade0"}, "", 0, "/afterupgrade"},
        {"a relative folder is an ordinary argument", {"C:\\Q\\q.exe", "+/r", "/runfolder:x\\0"}, "", 0,
         "/r /runfolder:x\\"},
        {"a folder must end in a backslash", {"C:\\Q\\q.exe", "+/r", "/runfolder:C:\\T\\x0"}, "", 0,
         "/r /runfolder:C:\\T\\x"},
        {"never the program path", {"/runfolder:" + run}, "", 0, ""},
    };
    for (const Row& r : rows) {
        const HelperArguments parsed = ParseHelperArguments(r.args);
        EXPECT_EQ(parsed.runFolder, r.runFolder) << r.context;
        EXPECT_EQ(parsed.processId, r.processId) << r.context;
        EXPECT_EQ(parsed.restartParams, r.params) << r.context;
    }
}

TEST(HelperProtocol, BackupFolder) {
    struct Row { const char* context; std::string folder, name, expected; };
    // The backup folder is the program folder, then the name as given, including its case, then "
    // Update Backup\". In these rows, "quill.exe" loses ".exe", while "a.e" is kept whole.
    const Row rows[] = {
        {"program", "C:\\Q\\", "quill.exe", "C:\\Q\\quill Update Backup\\"},
        {"name as found on disk", "C:\\Q\\", "Quill.EXE", "C:\\Q\\Quill Update Backup\\"},
        {"short name keeps all of it", "C:\\Q\\", "a.e", "C:\\Q\\a.e Update Backup\\"},
    };
    for (const Row& r : rows) EXPECT_EQ(BackupFolder(r.folder, r.name), r.expected) << r.context;
}

TEST(HelperProtocol, QueueLines) {
    using Lines = std::vector<std::string>;
    struct Row { const char* context; std::string content; Lines lines; };
    // Lines end only at CR LF, so a lone LF stays inside a line. Empty lines, lines ending in a
    // backslash, and paths that are not absolute (including drive-relative ones such as "C:b.txt")
    // are dropped. Network shares are kept.
    const Row rows[] = {
        {"as the program writes it", "C:\\Q\\a.dll\r\nC:\\Q\\sub\\b.txt\r\n", Lines{"C:\\Q\\a.dll", "C:\\Q\\sub\\b.txt"}},
        {"last line without CR LF", "C:\\Q\\a.dll\r\nC:\\Q\\b.txt", Lines{"C:\\Q\\a.dll", "C:\\Q\\b.txt"}},
        {"empty file", "", Lines{}},
        {"empty lines", "\r\n\r\nC:\\Q\\a\r\n", Lines{"C:\\Q\\a"}},
        {"a folder names no file", "C:\\Q\\sub\\\r\nC:\\Q\\a\r\n", Lines{"C:\\Q\\a"}},
        {"relative path", "a.txt\r\nsub\\b.txt\r\nC:b.txt\r\n", Lines{}},
        {"network share", "\\\\srv\\share\\a.txt\r\n", Lines{"\\\\srv\\share\\a.txt"}},
        {"a lone LF stays inside the line", "C:\\Q\\a\nb\r\n", Lines{"C:\\Q\\a\nb"}},
    };
    for (const Row& r : rows) EXPECT_EQ(QueueLines(r.content), r.lines) << r.context;
}

TEST(HelperProtocol, QueueEntries) {
    const std::string hashA(64, 'a'), hashB = "0123456789ABCDEF0123456789abcdef0123456789abcdef0123456789ABCDEF";
    Sha256Digest a{}, b{};
    a.fill(0xaa);
    // b is filled so that its bytes are the ones hashB spells, which lets the mixed-case hash be
    // checked against a digest.
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>((i % 8) * 0x22 + 1);
    struct Entry {
        std::string destination, staged;
        bool hashed, valid;
        Sha256Digest sha256;
    };
    using Entries = std::vector<Entry>;
    struct Row {
        const char* context;
        std::string content;
        Entries entries;
    };
    // A hash line attaches only to the entry directly before it. The first one sets hashed, and
    // hashValid needs exactly 64 hex digits in either case. A hash after a dropped line or a
    // repeated hash is ignored. A staged entry needs a non-empty name with no folder part, and a
    // dropped staged line takes its hash line with it.
    const Row rows[] = {
        {"the form without hashes", "C:\\Q\\a.dll\r\nC:\\Q\\b.txt\r\n",
         Entries{{"C:\\Q\\a.dll", "", false, false, {}}, {"C:\\Q\\b.txt", "", false, false, {}}}},
        {"a hash after each", "C:\\Q\\a.dll\r\n#sha256=" + hashA + "\r\nC:\\Q\\b.txt\r\n#sha256=" + hashB + "\r\n",
         Entries{{"C:\\Q\\a.dll", "", true, true, a}, {"C:\\Q\\b.txt", "", true, true, b}}},
        {"a hash for some only", "C:\\Q\\a.dll\r\nC:\\Q\\b.txt\r\n#sha256=" + hashB,
         Entries{{"C:\\Q\\a.dll", "", false, false, {}}, {"C:\\Q\\b.txt", "", true, true, b}}},
        {"a short hash is malformed", "C:\\Q\\a.dll\r\n#sha256=abc\r\n",
         Entries{{"C:\\Q\\a.dll", "", true, false, {}}}},
        {"a hash with other characters is malformed", "C:\\Q\\a.dll\r\n#sha256=" + std::string(64, 'g') + "\r\n",
         Entries{{"C:\\Q\\a.dll", "", true, false, {}}}},
        {"a hash after no file is ignored", "#sha256=" + hashA + "\r\nC:\\Q\\a.dll\r\n",
         Entries{{"C:\\Q\\a.dll", "", false, false, {}}}},
        {"a hash after a skipped line is ignored", "C:\\Q\\a.dll\r\nrelative.txt\r\n#sha256=" + hashA + "\r\n",
         Entries{{"C:\\Q\\a.dll", "", false, false, {}}}},
        {"only the first hash counts", "C:\\Q\\a.dll\r\n#sha256=" + hashA + "\r\n#sha256=" + hashB + "\r\n",
         Entries{{"C:\\Q\\a.dll", "", true, true, a}}},
        {"a file in the run folder by its name", "#staged=quill.exe.ueTMP\r\n#sha256=" + hashA + "\r\n",
         Entries{{"", "quill.exe.ueTMP", true, true, a}}},
        {"a staged name with a folder part is none", "#staged=..\\quill.exe.ueTMP\r\n#sha256=" + hashA + "\r\n",
         Entries{}},
        {"an empty staged name is none", "#staged=\r\n#sha256=" + hashA + "\r\n", Entries{}},
    };
    for (const Row& r : rows) {
        const std::vector<QueuedFile> got = QueueEntries(r.content);
        ASSERT_EQ(got.size(), r.entries.size()) << r.context;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].destination, r.entries[i].destination) << r.context;
            EXPECT_EQ(got[i].stagedName, r.entries[i].staged) << r.context;
            EXPECT_EQ(got[i].hashed, r.entries[i].hashed) << r.context;
            EXPECT_EQ(got[i].hashValid, r.entries[i].valid) << r.context;
            if (r.entries[i].valid) EXPECT_EQ(got[i].sha256, r.entries[i].sha256) << r.context;
        }
        // Read by the form without hashes, the same files are queued.
        std::vector<std::string> destinations;
        // Staged entries have no destination, so they are left out when comparing with the
        // destination-only reader.
        for (const QueuedFile& f : got)
            if (!f.destination.empty()) destinations.push_back(f.destination);
        EXPECT_EQ(QueueLines(r.content), destinations) << r.context;
    }
    // The written hash line has the same form that QueueEntries reads back.
    EXPECT_EQ(QueueHashLine(a), "#sha256=" + hashA);
}

TEST(HelperProtocol, FontRegistryName) {
    struct Row { const char* context; std::string file, face, expected; };
    // Only .ttf and .otf, in any case, give a registry name: the face plus " (TrueType)" or "
    // (OpenType)". Other extensions give an empty name. The extension is taken from the last path
    // part only, so "fonts.ttf\readme" has none.
    const Row rows[] = {
        {"TrueType", "quill.ttf", "Quill Sans", "Quill Sans (TrueType)"},
        {"TrueType in capitals", "QUILL.TTF", "Quill Sans", "Quill Sans (TrueType)"},
        {"OpenType", "quill.otf", "Quill Serif", "Quill Serif (OpenType)"},
        {"bitmap font is not installed", "quill.fon", "Quill", ""},
        {"collection is not installed", "quill.ttc", "Quill", ""},
        {"no extension", "quill", "Quill", ""},
        {"extension of a folder", "fonts.ttf\\readme", "Quill", ""},
    };
    for (const Row& r : rows) EXPECT_EQ(FontRegistryName(r.file, r.face), r.expected) << r.context;
}

} // namespace
} // namespace qm
