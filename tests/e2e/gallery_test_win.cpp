// The skin gallery driven from outside: its menu bar by the keyboard, its
// windows of every border kind, context menus, the message box, a maximized
// MDI child, and the skin switched, turned off and on again. Pictures of
// what it shows go to the pictures folder.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/driver/controls_win.h"
#include "tests/e2e/driver/input_win.h"
#include "tests/e2e/driver/screenshot_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/e2e_support_win.h"
#include "tests/e2e/gallery_session_win.h"
#include "tests/e2e/skinned_frame_check_win.h"

namespace e2e {
namespace {

void SavePicture(HWND window, const std::wstring& name) {
    std::wstring error;
    EXPECT_FALSE(SaveWindowPicture(window, name, &error).empty()) << Narrow(error);
}

bool HasWindowRegion(HWND window) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const bool has = GetWindowRgn(window, region) != ERROR;
    DeleteObject(region);
    return has;
}

// The screen over the gallery and its open popup together.
void PictureWithPopup(HWND frame, HWND popup, const std::wstring& name) {
    RECT area = WindowRect(frame);
    if (popup) {
        const RECT popupRect = WindowRect(popup);
        UnionRect(&area, &area, &popupRect);
    }
    std::optional<Picture> shot = CaptureScreenRect(area);
    ASSERT_TRUE(shot.has_value());
    std::wstring error;
    EXPECT_TRUE(SaveBmp(*shot, OutputFolder() + name, &error)) << Narrow(error);
}

class Gallery : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(gallery_.Started()) << gallery_.Problem(); }
    void TearDown() override {
        // Leave no menu open for the next test's program.
        for (int i = 0; i < 3 && !gallery_.OpenPopups().empty(); ++i) gallery_.Keys({VK_ESCAPE});
    }

    // Opens a popup with the keys and gives its window rectangle.
    std::optional<RECT> PopupAfter(std::initializer_list<WORD> keys, HWND previous = nullptr) {
        gallery_.Keys(keys);
        HWND popup = nullptr;
        const bool changed = WaitUntil(
            [&] {
                std::vector<HWND> popups = gallery_.OpenPopups();
                popup = popups.empty() ? nullptr : popups.front();
                return popup && popup != previous;
            },
            5000ms);
        if (!changed) return std::nullopt;
        lastPopup_ = popup;
        return WindowRect(popup);
    }

    // The next popup of the menu bar in the arrow's direction. The system's
    // own bar passes through the window's system menu between the last and the
    // first item; that popup hangs from the caption, above the bar, and is
    // stepped over.
    std::optional<RECT> AlongTheBar(WORD arrow, HWND window = nullptr) {
        if (!window) window = gallery_.Frame();
        std::optional<RECT> next = PopupAfter({arrow}, lastPopup_);
        if (next && next->top < ClientRectOnScreen(window).top - 2) next = PopupAfter({arrow}, lastPopup_);
        return next;
    }

    GallerySession gallery_;
    HWND lastPopup_ = nullptr;
};

TEST_F(Gallery, ShowsAnMdiFrameWithItsClient) {
    EXPECT_NE(gallery_.MdiClient(), nullptr) << "the frame holds an MDI client";
    EXPECT_NE(Style(gallery_.Frame()) & WS_THICKFRAME, 0) << "a sizeable frame";
    SavePicture(gallery_.Frame(), L"gallery.bmp");
}

TEST_F(Gallery, OpensAWindowOfEveryBorderKind) {
    struct Row {
        const char* context;
        WORD key;
        std::wstring title;
        LONG wanted;
        LONG unwanted;
        std::wstring picture;
    };
    const Row rows[] = {
        {"sizeable", 'S', L"Sizeable window", WS_THICKFRAME, 0, L"gallery-child-sizeable.bmp"},
        {"fixed", 'F', L"Fixed window", 0, WS_THICKFRAME, L"gallery-child-fixed.bmp"},
        {"dialog frame", 'D', L"Dialog frame window", DS_MODALFRAME, WS_THICKFRAME, L"gallery-child-dialog.bmp"},
        {"tool window", 'T', L"Tool window", 0, WS_THICKFRAME, L"gallery-child-tool.bmp"},
        {"captionless", 'C', L"Captionless window", 0, WS_THICKFRAME, L"gallery-child-captionless.bmp"},
    };
    int number = 0;
    for (const Row& r : rows) {
        // File > New window > kind, by access keys.
        gallery_.Keys({VK_MENU, 'F'});
        ASSERT_NE(gallery_.WaitForPopup(), nullptr) << r.context << ": Alt+F opens File";
        gallery_.Keys({'N'});
        gallery_.Keys({r.key});
        const std::wstring caption = r.title + L" " + std::to_wstring(++number);
        HWND child = gallery_.WaitForChild(caption);
        ASSERT_NE(child, nullptr) << r.context << ": no MDI child \"" << Narrow(caption) << "\"";
        EXPECT_EQ(Style(child) & r.wanted, r.wanted) << r.context;
        EXPECT_EQ(Style(child) & r.unwanted, 0) << r.context;
        EXPECT_NE(ExStyle(child) & WS_EX_MDICHILD, 0) << r.context;
        SavePicture(gallery_.Frame(), r.picture);
    }
    // Floating: top-level windows owned by the gallery.
    gallery_.Keys({VK_CONTROL, VK_SHIFT, 'N'});
    HWND floating = gallery_.WaitForTopLevel(L"Sizeable window " + std::to_wstring(++number));
    ASSERT_NE(floating, nullptr) << "Ctrl+Shift+N opens a floating window";
    EXPECT_EQ(GetWindow(floating, GW_OWNER), gallery_.Frame());
    SavePicture(floating, L"gallery-floating-active.bmp");
    SetForegroundWindow(gallery_.Frame());
    gallery_.Settle();
    SavePicture(floating, L"gallery-floating-inactive.bmp");
    Close(floating);
}

TEST_F(Gallery, ShortcutsOpenAndCloseChildren) {
    gallery_.Keys({VK_CONTROL, 'N'});
    HWND child = gallery_.WaitForChild(L"Sizeable window 1");
    ASSERT_NE(child, nullptr) << "Ctrl+N";
    gallery_.Keys({VK_CONTROL, VK_F4});
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(child); }, 5000ms)) << "Ctrl+F4 closes the active child";
}

TEST_F(Gallery, AltFOpensFileAndTheArrowsMoveAlongTheBarAndWrap) {
    std::optional<RECT> file = PopupAfter({VK_MENU, 'F'});
    ASSERT_TRUE(file) << "Alt+F opens a popup";
    PictureWithPopup(gallery_.Frame(), lastPopup_, L"gallery-menu-file.bmp");
    std::optional<RECT> last = AlongTheBar(VK_LEFT);
    ASSERT_TRUE(last) << "Left from the first item opens another popup";
    EXPECT_GT(last->left, file->left) << "Left from File wraps round to the last item (Help)";
    std::optional<RECT> first = AlongTheBar(VK_RIGHT);
    ASSERT_TRUE(first) << "Right from the last item";
    EXPECT_EQ(first->left, file->left) << "Right from the last item wraps round to File";
    // (Right on File would open its first entry's submenu: the way back is Left.)
    ASSERT_TRUE(AlongTheBar(VK_LEFT)) << "Left from File again";
    std::optional<RECT> window = AlongTheBar(VK_LEFT);
    ASSERT_TRUE(window);
    EXPECT_GT(window->left, file->left) << "Left from Help opens Window, between File and Help";
    EXPECT_LT(window->left, last->left);
    gallery_.Keys({VK_ESCAPE});
    gallery_.Keys({VK_ESCAPE});
    EXPECT_TRUE(gallery_.WaitForNoPopup());
}

// The width of a bar caption as the skinned bar measures it: the menu
// font, the "&" taken as the access-key mark.
int BarCaptionWidth(const std::wstring& caption) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMenuFont);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return r.right - r.left;
}

// Each item is as wide as its caption and 10 pixels; the gallery's entry
// without a caption (between View and Window) takes nothing.
TEST_F(Gallery, AnItemWithoutCaptionTakesNoWidthInTheBar) {
    constexpr int kItemPadding = 10;
    std::optional<RECT> view = PopupAfter({VK_MENU, 'V'});
    ASSERT_TRUE(view) << "Alt+V opens View";
    gallery_.Keys({VK_ESCAPE});
    gallery_.Keys({VK_ESCAPE});
    ASSERT_TRUE(gallery_.WaitForNoPopup());
    std::optional<RECT> window = PopupAfter({VK_MENU, 'W'});
    ASSERT_TRUE(window) << "Alt+W opens Window";
    EXPECT_EQ(window->left - view->left, BarCaptionWidth(L"&View") + kItemPadding)
        << "Window starts right where View ends";
    gallery_.Keys({VK_ESCAPE});
    gallery_.Keys({VK_ESCAPE});
}

// While a bar popup is open, the mouse over another bar item opens that
// item's popup; moving on within the item changes nothing.
TEST_F(Gallery, TheMouseOverAnotherBarItemSwitchesPopups) {
    std::optional<RECT> file = PopupAfter({VK_MENU, 'F'});
    ASSERT_TRUE(file) << "Alt+F opens File";
    const HWND filePopup = lastPopup_;
    const RECT client = ClientRectOnScreen(gallery_.Frame());
    const int barMiddle = client.top - GetSystemMetrics(SM_CYMENU) / 2;
    const int editLeft = file->left + BarCaptionWidth(L"&File") + 10;
    ASSERT_TRUE(MoveCursor(POINT{editLeft + 4, barMiddle}));
    HWND editPopup = nullptr;
    EXPECT_TRUE(WaitUntil(
        [&] {
            std::vector<HWND> popups = gallery_.OpenPopups();
            editPopup = popups.empty() ? nullptr : popups.front();
            return editPopup && editPopup != filePopup && IsWindowVisible(editPopup);
        },
        5000ms))
        << "the mouse over Edit opens Edit's popup";
    ASSERT_NE(editPopup, nullptr);
    EXPECT_EQ(WindowRect(editPopup).left, editLeft) << "the popup hangs from Edit";
    EXPECT_FALSE(IsWindow(filePopup) && IsWindowVisible(filePopup)) << "File's popup is closed";
    ASSERT_TRUE(MoveCursor(POINT{editLeft + 8, barMiddle}));
    gallery_.Settle();
    std::vector<HWND> popups = gallery_.OpenPopups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.front(), editPopup) << "moving within Edit keeps its popup";
    gallery_.Keys({VK_ESCAPE});
    gallery_.Keys({VK_ESCAPE});
    EXPECT_TRUE(gallery_.WaitForNoPopup());
}

TEST_F(Gallery, TheRightToLeftWindowMirrorsTheArrows) {
    gallery_.Keys({VK_MENU, 'F'});
    ASSERT_NE(gallery_.WaitForPopup(), nullptr);
    gallery_.Keys({'R'});
    HWND window = gallery_.WaitForTopLevel(L"Right-to-left window");
    ASSERT_NE(window, nullptr);
    EXPECT_NE(ExStyle(window) & WS_EX_LEFTSCROLLBAR, 0) << "a right-to-left window";
    SavePicture(window, L"gallery-right-to-left.bmp");
    SetForegroundWindow(window);
    std::optional<RECT> file = PopupAfter({VK_MENU, 'F'});
    ASSERT_TRUE(file);
    std::optional<RECT> edit = AlongTheBar(VK_LEFT, window);
    ASSERT_TRUE(edit) << "Left moves on in reading order";
    EXPECT_LT(edit->left, file->left) << "the next item lies to the left";
    std::optional<RECT> back = AlongTheBar(VK_RIGHT, window);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->left, file->left) << "Right moves back";
    gallery_.Keys({VK_ESCAPE});
    gallery_.Keys({VK_ESCAPE});
    Close(window);
}

TEST_F(Gallery, ContextMenusOfTheWindowAndOfTheMemo) {
    gallery_.Keys({VK_CONTROL, 'N'});
    HWND child = gallery_.WaitForChild(L"Sizeable window 1");
    ASSERT_NE(child, nullptr);
    // The window's background (between its text and its memo): the gallery's menu.
    RECT client = ClientRectOnScreen(child);
    ClickAt(POINT{client.left + 4, client.top + 44}, MouseButton::Right);
    HWND own = gallery_.WaitForPopup();
    ASSERT_NE(own, nullptr) << "a right click on the window opens the gallery's context menu";
    PictureWithPopup(gallery_.Frame(), own, L"gallery-context-menu.bmp");
    gallery_.Keys({VK_ESCAPE});
    ASSERT_TRUE(gallery_.WaitForNoPopup());
    HWND memo = FindChild(child, {L"", L"Edit"});
    ASSERT_NE(memo, nullptr);
    RECT memoRect = WindowRect(memo);
    ClickAt(POINT{memoRect.left + 20, memoRect.top + 20}, MouseButton::Right);
    HWND edits = gallery_.WaitForPopup();
    ASSERT_NE(edits, nullptr) << "a right click on the memo opens its own context menu";
    PictureWithPopup(gallery_.Frame(), edits, L"gallery-memo-context-menu.bmp");
    gallery_.Keys({VK_ESCAPE});
}

TEST_F(Gallery, AltSpaceOpensTheSystemMenuAndCloseCloses) {
    gallery_.Keys({VK_MENU, VK_SPACE});
    HWND menu = gallery_.WaitForPopup();
    ASSERT_NE(menu, nullptr) << "Alt+Space opens the system menu";
    PictureWithPopup(gallery_.Frame(), menu, L"gallery-system-menu.bmp");
    gallery_.Keys({VK_ESCAPE});
    EXPECT_TRUE(gallery_.WaitForNoPopup());
    gallery_.Keys({VK_ESCAPE}); // out of the menu bar's keyboard mode
    // A floating window's system menu: its Close entry (access key C) closes it.
    gallery_.Keys({VK_CONTROL, VK_SHIFT, 'N'});
    HWND floating = gallery_.WaitForTopLevel(L"Sizeable window 1");
    ASSERT_NE(floating, nullptr);
    SetForegroundWindow(floating);
    gallery_.Keys({VK_MENU, VK_SPACE});
    ASSERT_NE(gallery_.WaitForPopup(), nullptr);
    gallery_.Keys({'C'});
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(floating); }, 5000ms)) << "Close in the system menu closes";
}

TEST_F(Gallery, AboutShowsTheSystemMessageBox) {
    gallery_.Keys({VK_MENU, 'H'});
    ASSERT_NE(gallery_.WaitForPopup(), nullptr);
    gallery_.Keys({'A'});
    HWND box = gallery_.WaitForTopLevel(L"About Skin Gallery");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ClassName(box), L"#32770");
    SavePicture(box, L"gallery-message-box.bmp");
    gallery_.Keys({VK_RETURN});
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 5000ms));
}

// By its own maximize command or by the MDI client's message, the frame
// shows the maximized child's buttons in its strip, and they act on it.
TEST_F(Gallery, AMaximizedChildIsClosedByTheCloseButtonAtTheEndOfTheMenuStrip) {
    const struct {
        const char* context;
        bool byClient;
    } rows[] = {{"the child's maximize command", false}, {"the MDI client's maximize message", true}};
    int number = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        gallery_.Keys({VK_CONTROL, 'N'});
        HWND child = gallery_.WaitForChild(L"Sizeable window " + std::to_wstring(++number));
        ASSERT_NE(child, nullptr);
        if (r.byClient)
            PostMessageW(gallery_.MdiClient(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child), 0);
        else
            PostSystemCommand(child, SC_MAXIMIZE);
        ASSERT_TRUE(WaitUntil([&] { return IsZoomed(child) != FALSE; }, 5000ms));
        gallery_.Settle();
        EXPECT_FALSE(HasWindowRegion(child)) << "no region of the restored size clips the maximized child";
        if (!r.byClient) SavePicture(gallery_.Frame(), L"gallery-maximized-child.bmp");
        // The strip lies right above the client area; its last button closes the child.
        RECT client = ClientRectOnScreen(gallery_.Frame());
        const int stripMiddle = client.top - GetSystemMetrics(SM_CYMENU) / 2;
        ClickAt(POINT{client.right - 10, stripMiddle});
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(child); }, 5000ms)) << "the close button acts on the child";
        gallery_.Settle();
    }
}

// A child that stays restored behind a newly maximized one keeps the
// skin's region of its own size, and so does the one that steps back when
// another child is activated maximized.
TEST_F(Gallery, ARestoredChildBehindAMaximizedOneKeepsItsRegion) {
    gallery_.Keys({VK_CONTROL, 'N'});
    HWND first = gallery_.WaitForChild(L"Sizeable window 1");
    ASSERT_NE(first, nullptr);
    gallery_.Keys({VK_CONTROL, 'N'});
    HWND second = gallery_.WaitForChild(L"Sizeable window 2");
    ASSERT_NE(second, nullptr);
    gallery_.Settle();
    ASSERT_EQ(CheckCornersKeyedOut(first), "");
    PostSystemCommand(second, SC_MAXIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return IsZoomed(second) != FALSE; }, 5000ms));
    gallery_.Settle();
    EXPECT_FALSE(IsZoomed(first));
    EXPECT_EQ(CheckCornersKeyedOut(first), "") << "the restored child behind the maximized one";
    EXPECT_FALSE(HasWindowRegion(second)) << "the maximized child is not clipped";
    // Activating the first child maximizes it and restores the second.
    PostMessageW(gallery_.MdiClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(first), 0);
    ASSERT_TRUE(WaitUntil([&] { return IsZoomed(first) != FALSE && !IsZoomed(second); }, 5000ms));
    gallery_.Settle();
    EXPECT_EQ(CheckCornersKeyedOut(second), "") << "the child that stepped back";
    EXPECT_FALSE(HasWindowRegion(first));
}

TEST_F(Gallery, TurningTheSkinOffGivesBackTheStandardFrame) {
    gallery_.Keys({VK_F9}); // View > Skin > Skinned
    const HWND frame = gallery_.Frame();
    // The skin manager carries the switch out a moment later (250 ms).
    EXPECT_TRUE(WaitUntil([&] { return !HasWindowRegion(frame); }, 5000ms)) << "no window region";
    EXPECT_TRUE(WaitUntil([&] { return GetMenu(frame) != nullptr; }, 5000ms)) << "the native menu bar is back";
    EXPECT_NE(Style(frame) & WS_SYSMENU, 0);
    SavePicture(frame, L"gallery-unskinned.bmp");
    gallery_.Keys({VK_F9});
    gallery_.Keys({VK_F8}); // the next skin
    EXPECT_TRUE(IsWindow(frame)) << "the gallery survives the switches";
}

} // namespace
} // namespace e2e

namespace e2e {
namespace {

// A file of this test run's own, removed again at the end.
class ScratchFile {
public:
    ScratchFile(const std::wstring& name, const std::string& bytes) : path_(OutputFolder() + name) {
        HANDLE file =
            CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        if (file != INVALID_HANDLE_VALUE) {
            WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
            CloseHandle(file);
        }
    }
    ~ScratchFile() { DeleteFileW(path_.c_str()); }
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};

TEST(GalleryStart, OpensAStoredSkinFileFromItsCommandLine) {
    const std::wstring skin = StoredSkinPath();
    ASSERT_FALSE(skin.empty()) << "the stored skin of the source tree was not found (set QM_E2E_SKIN)";
    GallerySession gallery({skin});
    ASSERT_TRUE(gallery.Started()) << gallery.Problem();
    EXPECT_EQ(gallery.WaitForTopLevel(L"Skin Gallery"), gallery.Frame());
    for (int i = 0; i < 3; ++i) gallery.Keys({VK_F8}); // file, built-in, file
    EXPECT_TRUE(IsWindow(gallery.Frame()));
    for (HWND window : TopLevelWindows(gallery.ProcessId(), true))
        EXPECT_NE(ClassName(window), L"#32770") << "no message about the skin";
}

TEST(GalleryStart, AMissingSkinFileFallsBackToTheBuiltInSkinQuietly) {
    GallerySession gallery({OutputFolder() + L"no-such-skin.skin"});
    ASSERT_TRUE(gallery.Started()) << gallery.Problem();
    for (HWND window : TopLevelWindows(gallery.ProcessId(), true))
        EXPECT_NE(ClassName(window), L"#32770") << "a missing file is no error";
}

TEST(GalleryStart, ADamagedSkinFileIsReportedAndTheBuiltInSkinTakesOver) {
    ScratchFile damaged(L"damaged.skin", std::string(64, '\x5A'));
    std::wstring error;
    std::optional<Process> process = Process::Start(GalleryPath(), {damaged.Path()}, &error);
    ASSERT_TRUE(process.has_value()) << Narrow(error);
    HWND message = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (HWND window : TopLevelWindows(process->Id(), true))
                if (ClassName(window) == L"#32770") message = window;
            return message != nullptr;
        },
        30000ms))
        << "the damaged skin is reported in a message box";
    PostMessageW(message, WM_COMMAND, IDOK, 0);
    // The message carries the program's title too: the gallery is the other window.
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(message) || !IsWindowVisible(message); }, 10000ms));
    HWND frame = WaitForTopLevelWindow(process->Id(), L"Skin Gallery", 30000ms);
    ASSERT_NE(frame, nullptr) << "the gallery goes on with the built-in skin";
    EXPECT_EQ(ClassName(frame), L"QmForm");
    Close(frame);
    EXPECT_TRUE(process->WaitForExit(15000ms).has_value()) << "the gallery ends when its window closes";
    if (process->Running()) process->Terminate();
}

} // namespace
} // namespace e2e
