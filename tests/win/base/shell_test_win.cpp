/*
 * Checks GetAssociatedCommand, which follows an extension's default registry value to a file type
 * key and takes the program path from one of its shell verbs' commands, and WithScheme. WriteType
 * builds a throwaway file type with each row's verbs, and the rows fix how the verb is chosen:
 * "open" itself, else the first verb whose name contains "open" in any case, else the first verb
 * that has a command. Quotes and arguments are dropped from the command, and a type with no usable
 * command gives an empty string.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "base/shell.h"
#include "tests/win/support/registry_guard_win.h"

namespace qm {
namespace {

// Each row points ".html" at a file type of its own, written into the test
// prefix's registry; the prefix's own association is put back afterwards.
struct TypeKey {
    std::wstring verb;     // sub-key of "shell"
    std::wstring command;  // default value of its "command"; empty: no command key
};

void WriteType(const std::wstring& type, const std::vector<TypeKey>& verbs) {
    // The previous row's verbs are deleted first so they cannot linger into this row.
    RegDeleteTreeW(HKEY_CLASSES_ROOT, type.c_str());
    test::WriteString(HKEY_CLASSES_ROOT, type, L"Test page");
    for (const TypeKey& v : verbs) {
        const std::wstring verbKey = type + L"\\shell\\" + v.verb;
        // An empty default value makes the verb key even when it has no command.
        test::WriteString(HKEY_CLASSES_ROOT, verbKey, L"");
        if (!v.command.empty()) test::WriteString(HKEY_CLASSES_ROOT, verbKey + L"\\command", v.command);
    }
}

TEST(ShellWin, GetAssociatedCommand) {
    test::RegistryValueGuard association(HKEY_CLASSES_ROOT, L".html", L"");
    struct Row {
        const char* context;
        std::vector<TypeKey> verbs;
        std::string program;
    };
    const Row rows[] = {
        {"open verb, quoted program", {{L"open", L"\"C:\\Program Files\\QmBrowser\\qm.exe\" -url \"%1\""}},
         "C:\\Program Files\\QmBrowser\\qm.exe"},
        {"open verb wins over others",
         {{L"edit", L"C:\\tools\\edit.exe %1"}, {L"open", L"C:\\tools\\view.exe %1"}}, "C:\\tools\\view.exe"},
        {"first verb containing open",
         {{L"edit", L"C:\\tools\\edit.exe %1"}, {L"OpenNew", L"C:\\tools\\new.exe -n %1"},
          {L"zopen", L"C:\\tools\\z.exe %1"}},
         "C:\\tools\\new.exe"},
        {"no open verb: first verb with a command",
         {{L"edit", L""}, {L"print", L"C:\\tools\\print.exe /p %1"}, {L"view", L"C:\\tools\\v.exe"}},
         "C:\\tools\\print.exe"},
        {"open verb without a command key", {{L"open", L""}}, ""},
        {"no verbs", {}, ""},
    };
    for (const Row& r : rows) {
        const std::wstring type = L"QmTest.Page";
        WriteType(type, r.verbs);
        // The extension now names the test type; the guard restores its old value when the test
        // ends.
        ASSERT_TRUE(test::WriteString(HKEY_CLASSES_ROOT, L".html", type)) << r.context;
        EXPECT_EQ(GetAssociatedCommand(".html"), r.program) << r.context;
        // Each row removes its type so the next row starts from nothing.
        RegDeleteTreeW(HKEY_CLASSES_ROOT, type.c_str());
    }
}

TEST(ShellWin, UnknownOrEmptyExtension) {
    test::RegistryValueGuard association(HKEY_CLASSES_ROOT, L".qmnothing", L"");
    // An empty extension, a bare dot and an unassociated extension all give an empty string.
    EXPECT_EQ(GetAssociatedCommand(""), "");
    EXPECT_EQ(GetAssociatedCommand("."), "");
    EXPECT_EQ(GetAssociatedCommand(".qmnothing"), "");
    // A type name that names no key.
    ASSERT_TRUE(test::WriteString(HKEY_CLASSES_ROOT, L".qmnothing", L"QmTest.Missing"));
    EXPECT_EQ(GetAssociatedCommand(".qmnothing"), "");
}

TEST(ShellWin, WithScheme) {
    EXPECT_EQ(WithScheme("example.test/page"), "http://example.test/page");
    EXPECT_EQ(WithScheme("https://example.test/"), "https://example.test/");
    EXPECT_EQ(WithScheme("ftp://h/f"), "ftp://h/f");
}

} // namespace
} // namespace qm
