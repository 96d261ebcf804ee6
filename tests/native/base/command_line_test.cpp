/*
 * Table tests of SplitCommandLine, which rewrites a command string in place to its program part
 * and puts the rest into the parameters string. The rows show that quotes around a program path
 * and around arguments are removed and that surrounding blanks are dropped. The split falls at the
 * blank before the argument part or at a comma after the file name, while a dash inside a folder
 * name does not split. The rundll rows show where that comma rule does not apply, and a quote
 * right after the start yields an empty program.
 */
#include <gtest/gtest.h>

#include "base/command_line.h"

namespace qm {
namespace {

TEST(CommandLine, SplitCommandLine) {
    struct Row { const char* context; std::string command, program, parameters; };
    const Row rows[] = {
        {"quoted program with quoted argument",
         "\"C:\\Program Files\\Browser\\browser.exe\" -osint -url \"%1\"",
         "C:\\Program Files\\Browser\\browser.exe", "-osint -url %1"},
        {"quoted program alone", "\"C:\\Program Files\\App\\app.exe\"", "C:\\Program Files\\App\\app.exe", ""},
        {"quoted program, blanks around", "  \"C:\\a b\\x.exe\"   %1  ", "C:\\a b\\x.exe", "%1"},
        {"quoted argument after plain program", "C:\\PROGRA~1\\APP\\app.exe \"%1\"", "C:\\PROGRA~1\\APP\\app.exe",
         "%1"},
        {"dash parameter", "C:\\Program Files\\Internet Explorer\\iexplore.exe -nohome",
         "C:\\Program Files\\Internet Explorer\\iexplore.exe", "-nohome"},
        {"slash parameter", "C:\\WINDOWS\\notepad.exe /p %1", "C:\\WINDOWS\\notepad.exe", "/p %1"},
        {"backslash parameter", "C:\\tools\\view.exe \\\\server\\share", "C:\\tools\\view.exe",
         "\\\\server\\share"},
        {"percent parameter", "C:\\Program Files\\B\\b.exe %1", "C:\\Program Files\\B\\b.exe", "%1"},
        {"no extension", "winebrowser %1", "winebrowser", "%1"},
        {"dash inside a folder name is not a split",
         "C:\\my -tools\\run.exe %1", "C:\\my -tools\\run.exe", "%1"},
        {"no parameters", "C:\\WINDOWS\\notepad.exe", "C:\\WINDOWS\\notepad.exe", ""},
        {"rundll with DLL and entry point",
         "C:\\WINDOWS\\system32\\rundll32.exe shell32.dll,OpenAs_RunDLL %1",
         "C:\\WINDOWS\\system32\\rundll32.exe", "shell32.dll,OpenAs_RunDLL %1"},
        {"rundll: the rule splits the file-name part only",
         "rundll32.exe C:\\WINDOWS\\system32\\shimgvw.dll,ImageView_Fullscreen %1",
         "rundll32.exe C:\\WINDOWS\\system32\\shimgvw.dll,ImageView_Fullscreen", "%1"},
        {"comma without rundll", "C:\\x\\tool.exe,1", "C:\\x\\tool.exe", "1"},
        {"one quote only", "C:\\x\\a\"b.exe -x", "C:\\x\\a\"b.exe", "-x"},
        {"quote right after start", "a\"b\" c", "", "b c"},
    };
    for (const Row& r : rows) {
        std::string command = r.command;
        // Preset to "old" so that every row shows the parameters being overwritten, even to empty
        // when none follow.
        std::string parameters = "old";
        SplitCommandLine(command, parameters);
        EXPECT_EQ(command, r.program) << r.context;
        EXPECT_EQ(parameters, r.parameters) << r.context;
    }
}

// Unlike the rows above, an all-blank command is trimmed to empty and the parameters string keeps
// its old value.
TEST(CommandLine, EmptyCommandLeavesParameters) {
    std::string command = "   ";
    std::string parameters = "keep";
    SplitCommandLine(command, parameters);
    EXPECT_EQ(command, "");
    EXPECT_EQ(parameters, "keep");
}

} // namespace
} // namespace qm
