// The gallery's control pages: every framework control kind in its states,
// and the system's own controls made with CreateWindowEx, each page shown
// and pictured so that a skin on them can be looked at; the check list's
// boxes, the media player's buttons, the picture page control's tabs and an
// embedded scroller's bar checked against the skin's own images.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/driver/input_win.h"
#include "tests/e2e/driver/screenshot_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/driver/window_win.h"
#include "tests/e2e/e2e_support_win.h"
#include "tests/e2e/gallery_session_win.h"
#include "tests/e2e/skin_source_win.h"
#include "tests/e2e/skinned_control_check_win.h"

namespace e2e {
namespace {

class GalleryControls : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gallery_ = new GallerySession(); }
    static void TearDownTestSuite() {
        delete gallery_;
        gallery_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(gallery_->Started()) << gallery_->Problem(); }

    void SavePicture(HWND window, const std::wstring& name) {
        // Every child paints before the picture is taken.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Sync(window);
        std::wstring error;
        EXPECT_FALSE(SaveWindowPicture(window, name, &error).empty()) << Narrow(error);
    }

    static GallerySession* gallery_;
};
GallerySession* GalleryControls::gallery_ = nullptr;

TEST_F(GalleryControls, FrameworkControlsPageByPage) {
    HWND window = gallery_->OpenFromFileMenu('C', L"Framework controls");
    ASSERT_NE(window, nullptr);
    HWND pages = FindChild(window, {L"", L"SysTabControl32"});
    ASSERT_NE(pages, nullptr) << "a page control";
    const wchar_t* names[] = {L"buttons", L"lists", L"ranges", L"bars", L"states", L"more"};
    const int count = static_cast<int>(std::size(names));
    EXPECT_EQ(SendMessageW(pages, TCM_GETITEMCOUNT, 0, 0), count);
    // The tabs take the focus from a click on the first tab; the arrows move on.
    const RECT tabs = WindowRect(pages);
    ASSERT_TRUE(ClickAt(POINT{tabs.left + 12, tabs.top + 8}));
    for (int page = 0; page < count; ++page) {
        if (page > 0) gallery_->Keys({VK_RIGHT});
        EXPECT_TRUE(WaitUntil([&] { return SendMessageW(pages, TCM_GETCURSEL, 0, 0) == page; }, 5000ms)) << page;
        SavePicture(window, std::wstring(L"gallery-controls-") + names[page] + L".bmp");
    }
    EXPECT_NE(FindChild(window, {L"Checked", L"Button"}), nullptr) << "a check box of the first page";
    EXPECT_NE(FindChild(window, {L"", L"msctls_trackbar32"}), nullptr);
    EXPECT_NE(FindChild(window, {L"", L"SysDateTimePick32"}), nullptr);
    EXPECT_NE(FindChild(window, {L"", L"msctls_statusbar32"}), nullptr);
    EXPECT_NE(FindChild(window, {L"Check disabled grayed", L"Button"}), nullptr) << "a check box of the states";
    Close(window);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(window); }, 5000ms));
}

// The drop-down list of the lists page: its button hot under the mouse,
// pressed while held and focused after, its open list with the skin's scroll
// bar; and the disabled combo beside it.
TEST_F(GalleryControls, AComboOpensItsListWithASkinnedBarAndItsButtonFollowsTheMouse) {
    HWND window = gallery_->OpenFromFileMenu('C', L"Framework controls");
    ASSERT_NE(window, nullptr);
    HWND pages = FindChild(window, {L"", L"SysTabControl32"});
    ASSERT_NE(pages, nullptr);
    const RECT tabs = WindowRect(pages);
    ASSERT_TRUE(ClickAt(POINT{tabs.left + 12, tabs.top + 8}));
    gallery_->Keys({VK_RIGHT});
    ASSERT_TRUE(WaitUntil([&] { return SendMessageW(pages, TCM_GETCURSEL, 0, 0) == 1; }, 5000ms));
    HWND combo = FindChild(window, {L"Banana", L"ComboBox"});
    ASSERT_NE(combo, nullptr) << "the drop-down list of the lists page";
    const RECT r = WindowRect(combo);
    const POINT text{r.left + 10, (r.top + r.bottom) / 2};
    const POINT button{r.right - 2 - GetSystemMetrics(SM_CXHSCROLL) / 2, (r.top + r.bottom) / 2};
    auto shows = [&](int frame) {
        return WaitUntil([&] { return CheckComboArrowFrame(combo, frame).empty(); }, 3000ms);
    };

    ASSERT_TRUE(MoveCursor(text));
    Sync(window);
    EXPECT_TRUE(shows(1)) << "normal: " << CheckComboArrowFrame(combo, 1);
    EXPECT_NE(CheckComboArrowFrame(combo, 2), "") << "the check tells the frames apart";
    // Hovering: the pointer moves a little over the button, as a hand does.
    int step = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            MoveCursor(POINT{button.x, button.y + (step++ % 2)});
            return CheckComboArrowFrame(combo, 4).empty();
        },
        3000ms))
        << "hot: " << CheckComboArrowFrame(combo, 4);
    ASSERT_TRUE(PressMouse(button, MouseButton::Left));
    EXPECT_TRUE(shows(2)) << "pressed: " << CheckComboArrowFrame(combo, 2);
    ASSERT_TRUE(ReleaseMouse(button, MouseButton::Left));

    HWND list = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (HWND w : TopLevelWindows(gallery_->ProcessId(), true))
                if (CompareStringOrdinal(ClassName(w).c_str(), -1, L"ComboLBox", -1, TRUE) == CSTR_EQUAL) list = w;
            return list != nullptr;
        },
        5000ms))
        << "the click opens the list";
    EXPECT_TRUE(WaitUntil([&] { return CheckSkinnedComboListBar(list).empty(); }, 3000ms))
        << CheckSkinnedComboListBar(list);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    Sync(list);
    std::wstring error;
    EXPECT_FALSE(SaveWindowPicture(list, L"gallery-combo-list.bmp", &error).empty()) << Narrow(error);
    gallery_->Keys({VK_ESCAPE});
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(list); }, 5000ms)) << "Escape closes the list";
    ASSERT_TRUE(MoveCursor(text));
    EXPECT_TRUE(shows(4)) << "focused: " << CheckComboArrowFrame(combo, 4);
    HWND disabled = nullptr;
    for (HWND c : VisibleDescendantsOfClass(window, L"ComboBox"))
        if (!IsWindowEnabled(c)) disabled = c;
    ASSERT_NE(disabled, nullptr) << "the page's disabled combo";
    EXPECT_EQ(CheckComboArrowFrame(disabled, 3), "") << "disabled";
    Close(window);
}

TEST_F(GalleryControls, SystemControlsMadeWithCreateWindowEx) {
    HWND window = gallery_->OpenFromFileMenu('Y', L"System controls");
    ASSERT_NE(window, nullptr);
    struct Row {
        const wchar_t* text;
        const wchar_t* windowClass;
    };
    const Row rows[] = {
        {L"Push button", L"Button"},        {L"Three states", L"Button"},   {L"Radio two", L"Button"},
        {L"Group box (left alone)", L"Button"}, {L"", L"ComboBox"},         {L"", L"msctls_updown32"},
        {L"", L"SysListView32"},            {L"", L"SysTabControl32"},      {L"", L"ToolbarWindow32"},
        {L"", L"ScrollBar"},                {L"", L"ComboBoxEx32"},
    };
    for (const Row& r : rows)
        EXPECT_NE(FindChild(window, {r.text, r.windowClass}), nullptr) << Narrow(r.text) << " " << Narrow(r.windowClass);
    SavePicture(window, L"gallery-system-controls.bmp");
    Close(window);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(window); }, 5000ms));
}

// --- The kinds of the "More" page and the check list, by pixels ------------------------

// A client pixel of a control as the screen shows it.
std::optional<COLORREF> ScreenPixel(HWND control, int x, int y) {
    POINT p{x, y};
    ClientToScreen(control, &p);
    const std::optional<Picture> shot = CaptureScreenRect(RECT{p.x, p.y, p.x + 1, p.y + 1});
    if (!shot || shot->width < 1) return std::nullopt;
    return shot->At(0, 0);
}

// Whether the colour is a pixel of frame `frame` of the strip inside the
// given columns and rows of the frame (magenta never matches).
bool InFrame(COLORREF got, const SkinImage& image, int frames, int frame, int colFrom, int colTo, int rowFrom,
             int rowTo) {
    if (image.Empty() || got == kMagenta) return false;
    const FrameCut cut = CutFrame(image, frames, frame, false);
    for (int y = std::max(0, rowFrom); y < std::min(cut.height, rowTo); ++y)
        for (int x = std::max(0, colFrom); x < std::min(cut.width, colTo); ++x)
            if (image.At(cut.x + x, cut.y + y) == got) return true;
    return false;
}

// The one visible control of a class with the style bits, below the window.
HWND VisibleWithStyle(HWND window, const wchar_t* className, LONG style) {
    for (HWND h : VisibleDescendantsOfClass(window, className))
        if ((GetWindowLongW(h, GWL_STYLE) & style) == style) return h;
    return nullptr;
}

std::string Expect(bool ok, const std::string& what, std::optional<COLORREF> got) {
    if (ok) return {};
    return what + " (got " + (got ? std::to_string(*got) : std::string("nothing")) + "); ";
}

// Each item's box of the check list: the checkbox strip's frame by its state.
std::string CheckListBoxes(HWND window) {
    HWND list = VisibleWithStyle(window, L"ListBox", LBS_OWNERDRAWFIXED);
    if (!list) return "no check list on the page";
    const SkinImage strip = LoadSkinImage(L"checkbox.bmp");
    const int frames = SkinValue(L"Buttons", L"CheckButtonFrame", 12);
    if (strip.Empty() || frames != 12) return "the skin's check strip is not the twelve-frame one";
    const int itemHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    const int fw = strip.width / frames;
    // Unchecked, checked, grayed, disabled, disabled and checked.
    const int expected[] = {1, 5, 9, 4, 8};
    std::string problems;
    for (int item = 0; item < 5; ++item) {
        const auto got = ScreenPixel(list, 8, item * itemHeight + itemHeight / 2);
        const int frame = expected[item];
        const int cx = fw / 2, cy = strip.height / 2;
        if (strip.At((frame - 1) * fw + cx, cy) == kMagenta) continue;
        problems += Expect(got && InFrame(*got, strip, frames, frame, cx - 1, cx + 2, cy - 1, cy + 2),
                           "item " + std::to_string(item) + " frame " + std::to_string(frame), got);
    }
    return problems;
}

// The player's buttons: the [Buttons] face's top edge, normal for play and
// disabled for stop (stop is not among its EnabledButtons).
std::string MediaPlayerButtons(HWND window) {
    const std::vector<HWND> players = VisibleDescendantsOfClass(window, L"QmMediaPlayer");
    if (players.empty()) return "no media player on the page";
    HWND player = players.front();
    const SkinImage face = LoadSkinImage(L"buttons.bmp");
    const int left = SkinValue(L"Buttons", L"LeftWidth", 4);
    const int right = SkinValue(L"Buttons", L"RightWidth", 4);
    RECT client;
    GetClientRect(player, &client);
    const int buttonWidth = client.right / 7;  // seven buttons shown
    std::string problems;
    for (auto [index, frame, what] : {std::tuple{0, 1, "play normal"}, std::tuple{2, 3, "stop disabled"}}) {
        const auto got = ScreenPixel(player, index * buttonWidth + left + 2, 0);
        const int fw = face.width / 5;
        problems += Expect(got && InFrame(*got, face, 5, frame, left, fw - right, 0, 1), what, got);
    }
    return problems;
}

// The picture page control's selected tab: the Tabs face's second frame.
std::string PictureTabs(HWND window) {
    HWND pages = VisibleWithStyle(window, L"SysTabControl32", TCS_OWNERDRAWFIXED);
    if (!pages) return "no picture page control on the page";
    const SkinImage tabs = LoadSkinImage(L"tab.bmp");
    const int left = SkinValue(L"Tabs", L"LeftWidth", 4), right = SkinValue(L"Tabs", L"RightWidth", 4);
    const int top = SkinValue(L"Tabs", L"TopHeight", 4), bottom = SkinValue(L"Tabs", L"BottomHeight", 3);
    const int fw = tabs.width / 5;
    std::optional<COLORREF> got;
    // Inside the first tab's edges, left of its caption.
    for (int x = 6; x <= 10; ++x) {
        got = ScreenPixel(pages, x, 11);
        if (got && InFrame(*got, tabs, 5, 2, left, fw - right, top, tabs.height - bottom)) return {};
    }
    return Expect(false, "the selected tab's face", got);
}

// The embedded scroller's scroll-bar control: the first arrow's frame 9.
std::string EmbeddedScrollBar(HWND window) {
    HWND bar = VisibleWithStyle(window, L"ScrollBar", SBS_VERT);
    if (!bar) return "no vertical scroll bar on the page";
    const SkinImage arrows = LoadSkinImage(L"scrollbararrow.bmp");
    const auto got = ScreenPixel(bar, 8, GetSystemMetrics(SM_CYVSCROLL) / 2);
    return Expect(got && InFrame(*got, arrows, 23, 9, 0, arrows.width / 23, 0, arrows.height), "the first arrow", got);
}

TEST_F(GalleryControls, RemainingKindsWearTheSkin) {
    HWND window = gallery_->OpenFromFileMenu('C', L"Framework controls");
    ASSERT_NE(window, nullptr);
    HWND pages = FindChild(window, {L"", L"SysTabControl32"});
    ASSERT_NE(pages, nullptr);
    ASSERT_FALSE(SkinSourceFolder().empty()) << "the skin's own images are found";
    struct Row {
        int page;
        const char* kind;
        std::function<std::string(HWND)> check;
    } const rows[] = {
        {1, "check list box", CheckListBoxes},
        {5, "media player", MediaPlayerButtons},
        {5, "picture page control", PictureTabs},
        {5, "embedded scroll bar", EmbeddedScrollBar},
    };
    const RECT tabs = WindowRect(pages);
    ASSERT_TRUE(ClickAt(POINT{tabs.left + 12, tabs.top + 8}));
    int shown = 0;
    for (const Row& r : rows) {
        while (shown < r.page) {
            gallery_->Keys({VK_RIGHT});
            ++shown;
        }
        ASSERT_TRUE(WaitUntil([&] { return SendMessageW(pages, TCM_GETCURSEL, 0, 0) == r.page; }, 5000ms)) << r.kind;
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Sync(window);
        EXPECT_EQ(r.check(window), "") << r.kind;
    }
    Close(window);
}

} // namespace
} // namespace e2e
