// The main dialog wears the skin's frame: caption rows from the skin's Top
// image, the title in the skin's colours, rounded corners keyed out, the
// client area as before; its caption buttons and system menu answer the
// mouse and the keyboard.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/e2e/driver/input_win.h"
#include "tests/e2e/driver/process_win.h"
#include "tests/e2e/driver/screenshot_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/driver/window_win.h"
#include "tests/e2e/e2e_support_win.h"
#include "tests/e2e/skinned_control_check_win.h"
#include "tests/e2e/skinned_frame_check_win.h"
#include "tests/e2e/upgrader_session_win.h"

namespace e2e {
namespace {

// Limits for the program to show its dialog, and to exit after it is closed.
constexpr auto kStartTimeout = 30000ms;
constexpr auto kExitTimeout = 15000ms;
constexpr wchar_t kHintClass[] = L"QuillmarkSkinHint";

// What StartMainDialog reached: the process and the dialog are set as far as starting got.
// `problem` tells which step failed, for the assertion messages.
struct Started {
    std::optional<Process> process;
    HWND dialog = nullptr;
    std::string problem;
};

Started StartMainDialog() {
    Started s;
    const std::wstring program = BuiltProgramPath();
    if (program.empty()) {
        s.problem = "the program was not found";
        return s;
    }
    std::wstring error;
    s.process = Process::Start(program, {}, &error);
    if (!s.process) {
        s.problem = Narrow(error);
        return s;
    }
    // When no window with the caption shows up, the problem lists the windows the process does
    // have.
    s.dialog = WaitForTopLevelWindow(s.process->Id(), kDialogCaption, kStartTimeout);
    if (!s.dialog) {
        s.problem = DescribeWindows(s.process->Id());
        return s;
    }
    s.process->WaitForInputIdle(kStartTimeout);
    // The skin manager skins the windows shortly after they show.
    WaitUntil([&] { return !(Style(s.dialog) & WS_SYSMENU); }, 5000ms);
    ActivateAndSettle(s.dialog);
    return s;
}

// Closes the dialog if it still exists and terminates the process when it does not exit in time.
// It does nothing when the process never started, so it also fits after a failed or already-exited
// start.
void EndProgram(Started& s) {
    if (!s.process) return;
    if (s.dialog && IsWindow(s.dialog)) Close(s.dialog);
    if (!s.process->WaitForExit(kExitTimeout)) s.process->Terminate();
}

// Gives an empty Picture when the capture fails, so the checks always receive a picture.
Picture Shot(HWND window) {
    std::optional<Picture> p = CaptureWindow(window, CaptureMethod::Screen);
    return p ? *p : Picture{};
}

// Window-relative to screen coordinates. With the window at (100, 50), the point (10, 12) gives
// (110, 62).
POINT ScreenPoint(HWND window, POINT inWindow) {
    const RECT r = WindowRect(window);
    return {r.left + inWindow.x, r.top + inWindow.y};
}

// Integer halves: for left 10 and right 21, x is 15.
POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

HWND FindProcessWindowOfClass(DWORD pid, const wchar_t* className) {
    for (HWND w : TopLevelWindows(pid, true))
        if (ClassName(w) == className) return w;
    return nullptr;
}

class SkinnedMainDialog : public ::testing::Test {
protected:
    // One program instance serves every SkinnedMainDialog test. It is created once per suite on
    // the heap and ended in TearDownTestSuite, so each test must leave the dialog running and
    // where it was.
    static void SetUpTestSuite() { started_ = new Started(StartMainDialog()); }
    static void TearDownTestSuite() {
        EndProgram(*started_);
        delete started_;
    }
    // Each test stops at once when starting failed or the skin's source is missing, and otherwise
    // begins with the dialog active and repainted.
    void SetUp() override {
        ASSERT_NE(started_->dialog, nullptr) << started_->problem;
        ASSERT_FALSE(SkinSourceFolder().empty()) << "the skin's source (resources/skin) was not found";
        ASSERT_TRUE(ActivateAndSettle(dialog()));
    }
    HWND dialog() const { return started_->dialog; }
    static Started* started_;
};
Started* SkinnedMainDialog::started_ = nullptr;

TEST_F(SkinnedMainDialog, CaptionRowsAreTheSkinsTopPieceActiveAndInactive) {
    EXPECT_EQ(CheckCaptionRows(Shot(dialog()), true), "");
    std::wstring error;
    EXPECT_FALSE(SaveWindowPicture(dialog(), L"skinned-main-dialog-active.bmp", &error).empty()) << Narrow(error);
    {
        // While the thief lives the dialog is inactive. Leaving the block destroys it, and the
        // next SetUp activates the dialog again.
        ActivationThief thief;
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == thief.window(); }, 3000ms));
        // Sync and the pause give the dialog's thread time to paint its inactive frame before the
        // capture.
        Sync(dialog());
        Sleep(150);
        EXPECT_EQ(CheckCaptionRows(Shot(dialog()), false), "");
        EXPECT_EQ(CheckTitleColour(Shot(dialog()), false), "");
        EXPECT_FALSE(SaveWindowPicture(dialog(), L"skinned-main-dialog-inactive.bmp", &error).empty()) << Narrow(error);
    }
}

TEST_F(SkinnedMainDialog, TitleInTheSkinsActiveColour) { EXPECT_EQ(CheckTitleColour(Shot(dialog()), true), ""); }

TEST_F(SkinnedMainDialog, RoundedCornersAreKeyedOut) {
    EXPECT_EQ(CheckCornersKeyedOut(dialog()), "");
    // Nothing else lies under the dialog: its corner shows the desktop.
    const RECT r = WindowRect(dialog());
    // A one-pixel capture at the window's top-left corner. Because the region keys that pixel out,
    // the desktop colour shows there, provided no other window lies beneath.
    std::optional<Picture> corner = CaptureScreenRect({r.left, r.top, r.left + 1, r.top + 1});
    ASSERT_TRUE(corner.has_value());
    EXPECT_EQ(corner->At(0, 0), GetSysColor(COLOR_DESKTOP));
}

TEST_F(SkinnedMainDialog, ClientAreaAndFrameSizes) {
    const RECT client = ClientRectOnScreen(dialog());
    // The client area keeps its fixed 443×233 size. The frame's four widths each equal the sizes
    // read from the skin's images.
    EXPECT_EQ(Width(client), 443);
    EXPECT_EQ(Height(client), 233);
    const RECT outer = WindowRect(dialog());
    const SkinFrameSizes sizes = FrameSizesOfSkin();
    EXPECT_EQ(client.left - outer.left, sizes.left);
    EXPECT_EQ(client.top - outer.top, sizes.caption);
    EXPECT_EQ(outer.right - client.right, sizes.right);
    EXPECT_EQ(outer.bottom - client.bottom, sizes.bottom);
    EXPECT_EQ(CaptionOf(dialog()), "Quillmark Web Install");
}

TEST_F(SkinnedMainDialog, DraggingTheCaptionMovesTheWindow) {
    const RECT before = WindowRect(dialog());
    // The press lands at y = 12, inside the caption band and at its horizontal middle. The drag
    // should move the window by (−30, +20).
    const POINT from = ScreenPoint(dialog(), {Width(before) / 2, 12});
    const POINT to{from.x - 30, from.y + 20};
    ASSERT_TRUE(MoveCursor(from));
    ASSERT_TRUE(PressMouse(from, MouseButton::Left));
    Sleep(100);
    // The cursor passes an intermediate point before reaching its end.
    MoveCursor({from.x - 10, from.y + 5});
    MoveCursor(to);
    ReleaseMouse(to, MouseButton::Left);
    // The wait watches only the left edge. The top is checked once the move has been seen.
    EXPECT_TRUE(WaitUntil([&] { return WindowRect(dialog()).left == before.left - 30; }, 3000ms))
        << "the window stayed at " << WindowRect(dialog()).left << "," << WindowRect(dialog()).top;
    EXPECT_EQ(WindowRect(dialog()).top, before.top + 20);
    // Back where it was, for the other tests' pictures.
    SetWindowPos(dialog(), nullptr, before.left, before.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Sync(dialog());
}

TEST_F(SkinnedMainDialog, AltSpaceOpensTheSkinnedSystemMenu) {
    // Alt+Space opens the menu. The wait looks for a top-level window of class #32768 in the
    // program's process. Escape then closes it, and the test waits until it is gone, so later
    // tests start with no menu open.
    ASSERT_TRUE(PressKeys({VK_MENU, VK_SPACE}));
    HWND menu = nullptr;
    EXPECT_TRUE(
        WaitUntil([&] { return (menu = FindProcessWindowOfClass(started_->process->Id(), L"#32768")); }, 3000ms));
    PressKeys({VK_ESCAPE});
    EXPECT_TRUE(WaitUntil([&] { return !FindProcessWindowOfClass(started_->process->Id(), L"#32768"); }, 3000ms));
}

// The focus of the dialog's thread, as the program itself sees it.
HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

TEST_F(SkinnedMainDialog, TheDownloadButtonWearsTheSkinsButtonFace) {
    HWND button = FindChild(dialog(), {L"Download", L""});
    ASSERT_NE(button, nullptr);
    // Away from the button first, so that arriving on it is a move.
    ASSERT_TRUE(MoveCursor(ScreenPoint(dialog(), {20, 60})));
    Sync(dialog());
    // The face at rest is frame 5 when the button has the focus, and frame 1 otherwise.
    const int rest = FocusOf(dialog()) == button ? 5 : 1;
    EXPECT_TRUE(WaitUntil([&] { return CheckSkinButtonFace(button, rest).empty(); }, 3000ms))
        << "at rest (frame " << rest << "): " << CheckSkinButtonFace(button, rest);
    const POINT at = Centre(WindowRect(button));
    // Moving one pixel left of the centre first makes the arrival at the centre a move onto the
    // button, which should show the hot frame 4.
    ASSERT_TRUE(MoveCursor({at.x - 1, at.y}));
    ASSERT_TRUE(MoveCursor(at));
    EXPECT_TRUE(WaitUntil([&] { return CheckSkinButtonFace(button, 4).empty(); }, 3000ms))
        << "hot: " << CheckSkinButtonFace(button, 4);
    std::wstring error;
    // The picture is kept for inspection. Its result is not checked.
    SaveWindowPicture(dialog(), L"skinned-download-button-hot.bmp", &error);
    ASSERT_TRUE(MoveCursor(ScreenPoint(dialog(), {20, 60})));
    EXPECT_TRUE(WaitUntil([&] { return CheckSkinButtonFace(button, rest).empty(); }, 3000ms))
        << "after the mouse left: " << CheckSkinButtonFace(button, rest);
}

TEST_F(SkinnedMainDialog, TheMemoWearsTheSkinnedEditBorder) {
    // The dialog must show exactly one visible edit, and its border is waited on for up to 3 s.
    const std::vector<HWND> edits = VisibleDescendantsOfClass(dialog(), L"EDIT");
    ASSERT_EQ(edits.size(), 1u) << "the dialog shows one memo";
    EXPECT_TRUE(WaitUntil([&] { return CheckSkinnedEditBorder(edits[0]).empty(); }, 3000ms))
        << CheckSkinnedEditBorder(edits[0]);
}

// Each of these ends the program, so each starts its own.
TEST(SkinnedMainDialogButtons, CloseButtonHoverPressHintAndRelease) {
    Started s = StartMainDialog();
    ASSERT_NE(s.dialog, nullptr) << s.problem;
    const RECT r = WindowRect(s.dialog);
    // Button0's rectangle is computed from the current window width, because the button is placed
    // from the right edge. Frames checked: 1 at rest, 2 hot, 3 pressed.
    const SkinCaptionButton close = CaptionButtonOfSkin(L"Button0", Width(r));
    ASSERT_FALSE(close.image.Empty());
    EXPECT_EQ(CheckButtonFrame(Shot(s.dialog), close, 1), "") << "at rest";

    const POINT at = ScreenPoint(s.dialog, Centre(close.rect));
    // From elsewhere, so that arriving on the button is a move, with the
    // dialog active (only an active frame follows the mouse).
    ASSERT_TRUE(ActivateAndSettle(s.dialog));
    // The cursor is parked first at y = 100, below the caption and away from its buttons.
    ASSERT_TRUE(MoveCursor(ScreenPoint(s.dialog, {Width(WindowRect(s.dialog)) / 2, 100})));
    ASSERT_TRUE(MoveCursor({at.x - 1, at.y}));
    ASSERT_TRUE(MoveCursor(at));
    EXPECT_TRUE(WaitUntil([&] { return CheckButtonFrame(Shot(s.dialog), close, 2).empty(); }, 3000ms))
        << "hot: " << CheckButtonFrame(Shot(s.dialog), close, 2);

    // The dialog's skin data leaves xoCaptionButtonHint out of its Options:
    // no hint, however long the mouse rests (the hint itself is tested under
    // Wine with the option on).
    Sleep(1500);
    EXPECT_EQ(FindProcessWindowOfClass(s.process->Id(), kHintClass), nullptr);
    std::wstring error;
    SaveWindowPicture(s.dialog, L"skinned-close-button-hot.bmp", &error);

    ASSERT_TRUE(PressMouse(at, MouseButton::Left));
    EXPECT_TRUE(WaitUntil([&] { return CheckButtonFrame(Shot(s.dialog), close, 3).empty(); }, 3000ms))
        << "pressed: " << CheckButtonFrame(Shot(s.dialog), close, 3);
    ASSERT_TRUE(ReleaseMouse(at, MouseButton::Left));
    // Releasing the left button over the close button must end the process.
    EXPECT_TRUE(s.process->WaitForExit(kExitTimeout).has_value()) << "the close button closes the dialog";
    EndProgram(s);
}

TEST(SkinnedMainDialogButtons, RightClickOnTheCaptionOpensTheSystemMenuAndCloseCloses) {
    Started s = StartMainDialog();
    ASSERT_NE(s.dialog, nullptr) << s.problem;
    // A right-click at y = 12 in the middle of the caption, away from the caption buttons.
    const POINT at = ScreenPoint(s.dialog, {Width(WindowRect(s.dialog)) / 2, 12});
    ASSERT_TRUE(ClickAt(at, MouseButton::Right));
    HWND menu = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (menu = FindProcessWindowOfClass(s.process->Id(), L"#32768")); }, 3000ms))
        << DescribeWindows(s.process->Id());
    // The pause lets the menu finish drawing before the picture is taken.
    Sleep(200);
    std::wstring error;
    // The capture starts at the dialog's top-left and reaches the farthest right and bottom edges
    // of the dialog and the menu.
    const RECT d = WindowRect(s.dialog), m = WindowRect(menu);
    if (std::optional<Picture> both =
            CaptureScreenRect({d.left, d.top, std::max(d.right, m.right), std::max(d.bottom, m.bottom)}))
        SaveBmp(*both, OutputFolder() + L"skinned-system-menu-open.bmp", &error);
    // The item "&Close" by its access key.
    ASSERT_TRUE(PressKeys({'C'}));
    EXPECT_TRUE(s.process->WaitForExit(kExitTimeout).has_value()) << "Close in the system menu closes the dialog";
    EndProgram(s);
}

TEST(SkinnedMainDialogButtons, TwoRightClicksWithAHotButtonClose) {
    Started s = StartMainDialog();
    ASSERT_NE(s.dialog, nullptr) << s.problem;
    const SkinCaptionButton close = CaptionButtonOfSkin(L"Button0", Width(WindowRect(s.dialog)));
    const POINT at = ScreenPoint(s.dialog, Centre(close.rect));
    // From elsewhere, so that arriving on the button is a move, with the
    // dialog active (only an active frame follows the mouse).
    ASSERT_TRUE(ActivateAndSettle(s.dialog));
    ASSERT_TRUE(MoveCursor(ScreenPoint(s.dialog, {Width(WindowRect(s.dialog)) / 2, 100})));
    ASSERT_TRUE(MoveCursor({at.x - 1, at.y}));
    ASSERT_TRUE(MoveCursor(at));
    ASSERT_TRUE(WaitUntil([&] { return CheckButtonFrame(Shot(s.dialog), close, 2).empty(); }, 3000ms));
    // Two right clicks on the hot close button must end the program. The mouse calls' results are
    // not checked; only the exit is.
    PressMouse(at, MouseButton::Right);
    ReleaseMouse(at, MouseButton::Right);
    PressMouse(at, MouseButton::Right);
    ReleaseMouse(at, MouseButton::Right);
    EXPECT_TRUE(s.process->WaitForExit(kExitTimeout).has_value())
        << "still running; windows: " << DescribeWindows(s.process->Id());
    EndProgram(s);
}

} // namespace
} // namespace e2e
