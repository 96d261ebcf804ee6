// The two standard message boxes of the upgrader: the wizard's close
// question and the lost-file question.
#include <gtest/gtest.h>

#include "tests/win/upgrader/windows_test_support_win.h"
#include "upgrader/upgrader_windows.h"

namespace qm {
namespace {

// Holds what the queued callback read from the box. found stays false if no dialog is seen on the
// thread, or if its buttons are not exactly a Yes and No pair.
struct Seen {
    std::string caption, text;
    LONG style = 0, exStyle = 0;
    bool found = false;
};

// Reads the box shown by `ask` and answers it with `button`.
template <class Ask>
bool AnswerBox(Ask ask, int button, Seen& seen) {
    // The captures by reference stay valid because ask() only returns once this callback has
    // posted the answer.
    test::RunLater(200, [&seen, button] {
        HWND box = test::FindThreadDialog();
        if (!box) return;
        seen.found = true;
        seen.caption = test::WindowText(box);
        seen.text = test::StaticText(box);
        seen.style = GetWindowLongW(box, GWL_STYLE);
        seen.exStyle = GetWindowLongW(box, GWL_EXSTYLE);
        // A Yes/No message box has IDYES and IDNO items but no IDOK.
        seen.found = seen.found && GetDlgItem(box, IDYES) && GetDlgItem(box, IDNO) && !GetDlgItem(box, IDOK);
        // A WM_COMMAND with a button id closes a message box with that id as its result.
        PostMessageW(box, WM_COMMAND, button, 0);
    });
    return ask();
}

TEST(UpgraderMessageBoxes, AbortQuestion) {
    test::ApplicationScope app("Quillmark Test");
    struct Row {
        const char* context;
        TauZuvuDirodeziLanguage language;
        int button;
        bool expected;
        std::string text;
    };
    const Row rows[] = {
        {"English, Yes", wlEnglish, IDYES, true,
         "The update is not completed.\nWould you like to abort upgrading?"},
        {"English, No", wlEnglish, IDNO, false, "The update is not completed.\nWould you like to abort upgrading?"},
        {"German, Yes", wlGerman, IDYES, true,
         "Die Aktualisierung ist nicht abgeschlossen.\nMöchten Sie die Aktualisierung abbrechen?"},
    };
    for (const Row& row : rows) {
        test::LanguageScope language(row.language);
        Seen seen;
        // AskAbortUpgrade gives true for Yes, which means aborting.
        EXPECT_EQ(AnswerBox([] { return AskAbortUpgrade(); }, row.button, seen), row.expected) << row.context;
        EXPECT_TRUE(seen.found) << row.context << ": a box with Yes and No";
        EXPECT_EQ(seen.caption, "Quillmark Test") << row.context;
        EXPECT_EQ(seen.text, row.text) << row.context;
    }
}

TEST(UpgraderMessageBoxes, LostFileQuestion) {
    test::ApplicationScope app("Quillmark Test");
    struct Row {
        const char* context;
        TauZuvuDirodeziLanguage language;
        std::string file;
        int code;
        int button;
        bool expected;
        std::string caption, text;
    };
    const Row rows[] = {
        {"English, skip", wlEnglish, "data.pak", 404, IDYES, true, "Error #404",
         "File data.pak not found or inaccessible.\n\nTry to skip this file and continue upgrade?"},
        {"English, abort", wlEnglish, "data.pak", 403, IDNO, false, "Error #403",
         "File data.pak not found or inaccessible.\n\nTry to skip this file and continue upgrade?"},
        {"German", wlGerman, "setup.exe", 500, IDYES, true, "Fehler #500",
         "Die Datei setup.exe wurde nicht gefunden.\n\nDiese Datei überspringen und die Aktualisierung fortsetzen?"},
    };
    for (const Row& row : rows) {
        test::LanguageScope language(row.language);
        Seen seen;
        // The file name goes into the text and the code goes into the caption, for example 404
        // gives "Error #404".
        EXPECT_EQ(AnswerBox([&] { return AskSkipLostFile(row.file, row.code); }, row.button, seen), row.expected)
            << row.context;
        EXPECT_TRUE(seen.found) << row.context;
        EXPECT_EQ(seen.caption, row.caption) << row.context;
        EXPECT_EQ(seen.text, row.text) << row.context;
        // The lost-file box must be topmost.
        EXPECT_TRUE(seen.exStyle & WS_EX_TOPMOST) << row.context << ": system-modal boxes stay on top";
    }
}

} // namespace
} // namespace qm
