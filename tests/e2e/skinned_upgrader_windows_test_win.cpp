// The upgrader's windows wear the skin's frame like the main dialog: the ask
// window, the wizard, the lost-file question (a standard message box), the
// message window and the password window, each active and inactive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/driver/screenshot_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/driver/window_win.h"
#include "tests/e2e/e2e_support_win.h"
#include "tests/e2e/skinned_control_check_win.h"
#include "tests/e2e/skinned_frame_check_win.h"
#include "tests/e2e/upgrade_fixture_win.h"

namespace e2e {
namespace {

namespace tx = upgrader_text;

using SkinnedUpgraderWindows = UpgradeFixture;

// Gives an empty Picture when the capture fails, so the checks always receive a picture.
Picture Shot(HWND window) {
    std::optional<Picture> p = CaptureWindow(window, CaptureMethod::Screen);
    return p ? *p : Picture{};
}

// The window's frame against the skin, active and then inactive, with a
// picture of each.
void ExpectSkinnedFrame(HWND window, const std::wstring& name) {
    // The order matters. First wait until the frame is skinned (WS_SYSMENU removed), then check
    // the window active, then check it inactive under an ActivationThief.
    ASSERT_FALSE(SkinSourceFolder().empty()) << "the skin's source (resources/skin) was not found";
    ASSERT_TRUE(WaitUntil([&] { return !(Style(window) & WS_SYSMENU); }, 5000ms)) << "the frame was never skinned";
    ASSERT_TRUE(ActivateAndSettle(window));
    Sleep(200);
    std::wstring error;
    EXPECT_EQ(CheckCaptionRows(Shot(window), true), "");
    EXPECT_EQ(CheckTitleColour(Shot(window), true), "");
    EXPECT_EQ(CheckCornersKeyedOut(window), "");
    EXPECT_FALSE(SaveWindowPicture(window, L"skinned-" + name + L"-active.bmp", &error).empty()) << Narrow(error);
    {
        ActivationThief thief;
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == thief.window(); }, 3000ms));
        Sync(window);
        Sleep(200);
        EXPECT_EQ(CheckCaptionRows(Shot(window), false), "");
        EXPECT_EQ(CheckTitleColour(Shot(window), false), "");
        EXPECT_FALSE(SaveWindowPicture(window, L"skinned-" + name + L"-inactive.bmp", &error).empty()) << Narrow(error);
    }
    // Activates the window again after the thief is gone, so the caller's next steps find it in
    // front.
    ActivateAndSettle(window);
}

// Every visible edit of the window wears the skinned border.
void ExpectSkinnedEdits(HWND window) {
    // The window must show at least one visible edit, and each edit's border is waited on for up
    // to 3 s.
    const std::vector<HWND> edits = VisibleDescendantsOfClass(window, L"EDIT");
    EXPECT_FALSE(edits.empty()) << "the window shows an edit";
    for (HWND edit : edits)
        EXPECT_TRUE(WaitUntil([&] { return CheckSkinnedEditBorder(edit).empty(); }, 3000ms))
            << CheckSkinnedEditBorder(edit);
}

// Both bars of the wizard wear the skin, and at least one is filled far
// enough to show its chunks.
void ExpectSkinnedProgressBars(HWND wizard) {
    // Exactly two bars are expected. CheckSkinnedProgressBar reports through `chunk` whether a bar
    // shows a chunk, and at least one bar must.
    const std::vector<HWND> bars = ProgressBars(wizard);
    EXPECT_EQ(bars.size(), 2u) << "the file's bar and the whole download's bar";
    bool anyChunk = false;
    for (HWND bar : bars) {
        bool chunk = false;
        EXPECT_TRUE(WaitUntil([&] { return CheckSkinnedProgressBar(bar, &chunk).empty(); }, 3000ms))
            << CheckSkinnedProgressBar(bar);
        anyChunk = anyChunk || chunk;
    }
    EXPECT_TRUE(anyChunk) << "no bar was filled far enough to show a chunk";
    std::wstring error;
    SaveWindowPicture(wizard, L"skinned-wizard-progress.bmp", &error);
}

// Moves the window without resizing, reordering or activating it. Sync and the pause let it
// repaint before anything is captured.
void MoveWindowTo(HWND window, POINT at) {
    SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Sync(window);
    Sleep(200);
}

// Moves a window beside another, so that it covers none of it, while it lives.
class MovedAside {
public:
    // Remembers the window's top-left and moves it 4 pixels past the other's right edge at the
    // same top. With the other's right edge at 800 and top at 100, the window goes to (804, 100).
    // The destructor puts it back.
    MovedAside(HWND window, HWND other) : window_(window) {
        const RECT mine = WindowRect(window);
        const RECT theirs = WindowRect(other);
        home_ = {mine.left, mine.top};
        MoveWindowTo(window, {theirs.right + 4, theirs.top});
    }
    ~MovedAside() { MoveWindowTo(window_, home_); }
    MovedAside(const MovedAside&) = delete;
    MovedAside& operator=(const MovedAside&) = delete;

private:
    HWND window_;
    POINT home_{};
};

// A release information text with CRLF line ends whose `#version=` line carries the given version.
std::string InfoFileOfVersion(const std::string& version) {
    return "Quillmark release information\r\n\r\n#version=" + version + "\r\n";
}

TEST_F(SkinnedUpgraderWindows, AskWizardAndLostFileQuestion) {
    std::string error;
    // The extra file answers with status 404, which brings up the lost-file question.
    ASSERT_TRUE(server_->PutFault(release_.extraPath, "status=404", &error)) << error;
    StartAndPressDownload();
    // StartAndPressDownload's fatal failures leave only that function, so the test checks for them
    // here.
    if (HasFatalFailure()) return;
    HWND ask = WaitFor(UpgraderWindow::Ask);
    ASSERT_NE(ask, nullptr);
    {
        SCOPED_TRACE("the ask window");
        ExpectSkinnedFrame(ask, L"ask-window");
    }
    HWND yes = FindButton(ask, tx::kYes);
    ASSERT_NE(yes, nullptr);
    ASSERT_TRUE(Click(yes));

    HWND wizard = WaitFor(UpgraderWindow::Wizard);
    ASSERT_NE(wizard, nullptr);
    HWND box = WaitFor(UpgraderWindow::SystemBox);
    ASSERT_NE(box, nullptr) << RequestTargets(*server_);
    {
        SCOPED_TRACE("the lost-file question");
        ExpectSkinnedFrame(box, L"lost-file-box");
    }
    {
        SCOPED_TRACE("the wizard's controls while it waits for the answer");
        // The question box and the main dialog are moved beside the wizard so that neither covers
        // its progress bars. Both return to their places when the block ends, before the box is
        // answered.
        MovedAside boxAside(box, wizard);
        MovedAside dialogAside(program_.dialog, wizard);
        // The program's settings hide the wizard's address field.
        ExpectSkinnedProgressBars(wizard);
    }
    // The box must carry the expected error caption and lost-file text, and is answered Yes.
    AnswerSystemBox(box, std::string(tx::kError) + " #404", tx::LostFile("extra.dat"), IDYES);
    if (HasFatalFailure()) return;
    ExpectCompleted(wizard);
    {
        SCOPED_TRACE("the wizard");
        ExpectSkinnedFrame(wizard, L"wizard");
    }
}

TEST_F(SkinnedUpgraderWindows, MessageWindow) {
    std::string error;
    // A fresh server serving only the info file, which leads the upgrader to its message window.
    ASSERT_TRUE(server_->Reset(&error)) << error;
    ASSERT_TRUE(server_->PutFile(kInfoPath, InfoFileOfVersion("1.0"), &error)) << error;
    StartAndPressDownload();
    if (HasFatalFailure()) return;
    HWND message = WaitFor(UpgraderWindow::Message);
    ASSERT_NE(message, nullptr);
    ExpectSkinnedFrame(message, L"message-window");
    HWND close = FindButton(message, tx::kClose);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(Click(close));
    EXPECT_TRUE(WaitGone(message));
}

TEST_F(SkinnedUpgraderWindows, PasswordWindow) {
    std::string error;
    ASSERT_TRUE(server_->Reset(&error)) << error;
    ASSERT_TRUE(server_->PutFile(kInfoPath, InfoFileOfVersion("1.0"), &error)) << error;
    // The info file now demands authorisation, so the upgrader shows its password window.
    ASSERT_TRUE(server_->PutFault(kInfoPath, "auth=Updates", &error)) << error;
    StartAndPressDownload();
    if (HasFatalFailure()) return;
    HWND password = WaitFor(UpgraderWindow::Password);
    ASSERT_NE(password, nullptr);
    ExpectSkinnedFrame(password, L"password-window");
    ExpectSkinnedEdits(password);
    HWND cancel = FindButton(password, tx::kCancel);
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(Click(cancel));
    EXPECT_TRUE(WaitGone(password));
}

} // namespace
} // namespace e2e
