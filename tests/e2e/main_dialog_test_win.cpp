// The main dialog as a person meets it: started as a program, looked at on
// the screen, and closed again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/driver/process_query_win.h"
#include "tests/e2e/driver/process_win.h"
#include "tests/e2e/driver/screenshot_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/driver/window_win.h"
#include "tests/e2e/e2e_support_win.h"

namespace e2e {
namespace {

constexpr wchar_t kCaption[] = L"Quillmark Web Install";
constexpr auto kStartTimeout = 30000ms;
constexpr auto kExitTimeout = 15000ms;

const std::vector<std::wstring> kMemoLines = {
    L"Thank you for completing the Quillmark Web Install.",
    L"",
    L"Please click the Download button below to obtain the latest release of",
    L"Quillmark.",
    L"",
    L"For Technical support call 1-800-555-0147 (toll-free)",
    L"",
};

// The program under test: QM_E2E_APP when set, else app\QuillmarkWebInstall.exe
// in the build tree that holds this test executable.
std::wstring ProgramPath() {
    std::wstring path = EnvironmentValue(L"QM_E2E_APP");
    if (!path.empty()) return path;
    return FindUpwards(ExeFolder(), L"app\\QuillmarkWebInstall.exe", 3);
}

// What the program shows instead of its dialog, for the failure message.
std::string DescribeMissingDialog(const Process& process) {
    if (std::optional<DWORD> code = process.WaitForExit(0ms)) {
        return "the program ended with exit code " + std::to_string(*code) + " before its dialog appeared";
    }
    std::string shown;
    for (HWND window : TopLevelWindows(process.Id(), true)) {
        shown += "\n  \"" + Narrow(Text(window).value_or(L"(no answer)")) + "\" of class " + Narrow(ClassName(window));
        // A message box says what went wrong in its children.
        for (HWND child : Children(window)) {
            std::wstring text = Text(child).value_or(L"");
            if (!text.empty()) shown += "\n    " + Narrow(ClassName(child)) + ": " + Narrow(text);
        }
    }
    return "no visible window \"Quillmark Web Install\" appeared; visible windows of the program:" +
           (shown.empty() ? std::string(" none") : shown);
}

struct StartedDialog {
    std::optional<Process> process;
    HWND dialog = nullptr;
    std::string problem; // why there is no dialog
};

StartedDialog StartProgram() {
    StartedDialog started;
    std::wstring program = ProgramPath();
    if (program.empty()) {
        started.problem = "the program was not found (build it, or set QM_E2E_APP): " + Narrow(ExeFolder()) +
                          "..\\..\\app\\QuillmarkWebInstall.exe";
        return started;
    }
    std::wstring error;
    started.process = Process::Start(program, {}, &error);
    if (!started.process) {
        started.problem = Narrow(error);
        return started;
    }
    started.dialog = WaitForTopLevelWindow(started.process->Id(), kCaption, kStartTimeout);
    if (!started.dialog) {
        started.problem = DescribeMissingDialog(*started.process);
        return started;
    }
    started.process->WaitForInputIdle(kStartTimeout);
    return started;
}

bool ContainsNoCase(const std::wstring& text, const std::wstring& part) {
    std::wstring a = text, b = part;
    CharLowerBuffW(a.data(), static_cast<DWORD>(a.size()));
    CharLowerBuffW(b.data(), static_cast<DWORD>(b.size()));
    return a.find(b) != std::wstring::npos;
}

// The memo is whatever edit-like child shows several lines; the framework's
// own class name may stand in for the system's "Edit".
HWND FindMemo(HWND dialog) {
    for (HWND child : Children(dialog)) {
        std::wstring name = ClassName(child);
        if ((ContainsNoCase(name, L"edit") || ContainsNoCase(name, L"memo")) && (Style(child) & ES_MULTILINE)) {
            return child;
        }
    }
    return nullptr;
}

// One program instance serves all the looking; closing has its own test.
class MainDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { started_ = new StartedDialog(StartProgram()); }
    static void TearDownTestSuite() {
        if (started_->dialog) Close(started_->dialog);
        if (started_->process && !started_->process->WaitForExit(kExitTimeout)) started_->process->Terminate();
        delete started_;
        started_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(started_->dialog, nullptr) << started_->problem;
        ASSERT_TRUE(IsWindow(started_->dialog)) << "the dialog has gone";
    }
    static HWND dialog() { return started_->dialog; }
    static DWORD ProcessId() { return started_->process->Id(); }

private:
    static inline StartedDialog* started_ = nullptr;
};

TEST_F(MainDialog, ShowsItsCaption) {
    EXPECT_EQ(Narrow(Text(dialog()).value_or(L"(no answer)")), "Quillmark Web Install");
}

TEST_F(MainDialog, HasAClientAreaOf443By233) {
    RECT client = ClientRectOnScreen(dialog());
    EXPECT_EQ(Width(client), 443);
    EXPECT_EQ(Height(client), 233);
}

TEST_F(MainDialog, IsAFixedDialogWithoutMinimizeOrMaximizeBox) {
    // The skin engine takes WS_SYSMENU away while it paints the frame itself,
    // so only the boxes that must never be there are checked.
    LONG style = Style(dialog());
    struct Row {
        const char* context;
        LONG bit;
    };
    const Row absent[] = {
        {"minimize box", WS_MINIMIZEBOX},
        {"maximize box", WS_MAXIMIZEBOX},
        {"sizing border", WS_THICKFRAME},
        {"child window", WS_CHILD},
    };
    for (const Row& row : absent) {
        SCOPED_TRACE(row.context);
        EXPECT_EQ(style & row.bit, 0) << std::hex << "style 0x" << style;
    }
    EXPECT_NE(style & WS_VISIBLE, 0);
}

TEST_F(MainDialog, IsCentredOnTheScreen) {
    RECT window = WindowRect(dialog());
    RECT screen = VirtualScreen();
    // Twice the centre, so that odd sizes need no rounding.
    int dx = (window.left + window.right) - (screen.left + screen.right);
    int dy = (window.top + window.bottom) - (screen.top + screen.bottom);
    EXPECT_LE(std::abs(dx), 2) << "window " << window.left << "," << window.top << "-" << window.right << ","
                               << window.bottom << " on a screen of " << Width(screen) << "x" << Height(screen);
    EXPECT_LE(std::abs(dy), 2) << "window " << window.left << "," << window.top << "-" << window.right << ","
                               << window.bottom << " on a screen of " << Width(screen) << "x" << Height(screen);
}

TEST_F(MainDialog, HasTheDownloadButtonBelowTheText) {
    HWND button = FindChild(dialog(), {L"Download", L""});
    ASSERT_NE(button, nullptr) << "no child with the text \"Download\"";
    EXPECT_EQ(GetParent(button), dialog());
    RECT r = RectInParentClient(button);
    EXPECT_EQ(r.left, 168);
    EXPECT_EQ(r.top, 176);
    EXPECT_EQ(Width(r), 75);
    EXPECT_EQ(Height(r), 25);
    EXPECT_TRUE(IsWindowVisible(button));
    EXPECT_TRUE(IsWindowEnabled(button));
}

TEST_F(MainDialog, ShowsTheSevenLinesOfText) {
    HWND memo = FindMemo(dialog());
    ASSERT_NE(memo, nullptr) << "no multi-line edit among the dialog's children";
    RECT r = RectInParentClient(memo);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 32);
    EXPECT_EQ(Width(r), 353);
    EXPECT_EQ(Height(r), 105);

    std::optional<std::wstring> text = Text(memo);
    ASSERT_TRUE(text.has_value()) << "the memo does not answer WM_GETTEXT";
    // Stored lines, each ended by a line break: the seventh, empty line shows
    // as the text ending in two line breaks.
    std::vector<std::wstring> lines = SplitLines(*text);
    ASSERT_EQ(lines.size(), kMemoLines.size()) << Narrow(*text);
    for (size_t i = 0; i < kMemoLines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(Narrow(lines[i]), Narrow(kMemoLines[i]));
    }
}

TEST_F(MainDialog, LeavesAPictureOfItself) {
    ASSERT_TRUE(Sync(dialog()));
    // Skinned frames and controls paint in more than one pass; give them a moment.
    Sleep(500);
    ASSERT_TRUE(Sync(dialog()));
    std::optional<Picture> picture = CaptureWindow(dialog(), CaptureMethod::Screen);
    ASSERT_TRUE(picture.has_value());
    RECT window = WindowRect(dialog());
    EXPECT_EQ(picture->width, Width(window));
    EXPECT_EQ(picture->height, Height(window));
    std::set<COLORREF> colours;
    for (int y = 0; y < picture->height; y += 3) {
        for (int x = 0; x < picture->width; x += 3) colours.insert(picture->At(x, y));
    }
    EXPECT_GE(colours.size(), 3u) << "the dialog shows as a plain area";

    std::wstring error;
    std::wstring path = SaveWindowPicture(dialog(), L"main-dialog.bmp", &error);
    EXPECT_FALSE(path.empty()) << Narrow(error);
}

// Start-up pays only for what the dialog needs: the network, the shell and
// the cryptography are loaded when Download first calls them, the common
// controls when the first image list or common control is made.
TEST_F(MainDialog, StartsWithoutTheLibrariesOnlyTheDownloadNeeds) {
    ASSERT_TRUE(Sync(dialog()));
    const std::vector<std::wstring> modules = LoadedModules(ProcessId());
    ASSERT_NE(std::find(modules.begin(), modules.end(), L"user32.dll"), modules.end())
        << "the program's libraries cannot be listed";
    for (const wchar_t* library : {L"wininet.dll", L"ws2_32.dll", L"shell32.dll", L"bcrypt.dll", L"comctl32.dll"}) {
        EXPECT_EQ(std::find(modules.begin(), modules.end(), library), modules.end())
            << Narrow(library) << " is loaded before Download was clicked";
    }
}

// Each window the display knows of costs the start a few milliseconds: the
// upgrader's thread window is message-only, its timer window waits for the
// first timer.
TEST_F(MainDialog, StartsWithoutHiddenWindowsOfTheUpgrader) {
    ASSERT_TRUE(Sync(dialog()));
    for (HWND window : TopLevelWindows(ProcessId(), false)) {
        const std::wstring name = ClassName(window);
        EXPECT_NE(name, L"TauThreadWindow") << "the thread window is a top-level window";
        EXPECT_NE(name, L"TauZuvuDirodeziTimerWindow") << "the timer window is made before any timer";
    }
}

TEST(MainDialogLifetime, ClosingTheDialogEndsTheProcess) {
    StartedDialog started = StartProgram();
    ASSERT_NE(started.dialog, nullptr) << started.problem;
    ASSERT_TRUE(Close(started.dialog));
    std::optional<DWORD> code = started.process->WaitForExit(kExitTimeout);
    ASSERT_TRUE(code.has_value()) << "the process still runs after its dialog was closed";
    EXPECT_EQ(*code, 0u);
    EXPECT_TRUE(TopLevelWindows(started.process->Id(), false).empty());
}

} // namespace
} // namespace e2e
