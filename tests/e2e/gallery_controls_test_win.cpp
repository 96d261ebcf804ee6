// The gallery's control pages: every framework control kind in its states,
// and the system's own controls made with CreateWindowEx, each page shown
// and pictured so that a skin on them can be looked at.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "tests/e2e/driver/input_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/e2e_support_win.h"
#include "tests/e2e/gallery_session_win.h"
#include "tests/e2e/skinned_control_check_win.h"

namespace e2e {
namespace {

class GalleryControls : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(gallery_.Started()) << gallery_.Problem(); }

    // Opens a window from the File menu by its access key.
    HWND Open(WORD key, const std::wstring& caption) {
        gallery_.Keys({VK_MENU, 'F'});
        if (!gallery_.WaitForPopup()) return nullptr;
        gallery_.Keys({key});
        return gallery_.WaitForTopLevel(caption);
    }
    void SavePicture(HWND window, const std::wstring& name) {
        // Every child paints before the picture is taken.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Sync(window);
        std::wstring error;
        EXPECT_FALSE(SaveWindowPicture(window, name, &error).empty()) << Narrow(error);
    }

    GallerySession gallery_;
};

TEST_F(GalleryControls, FrameworkControlsPageByPage) {
    HWND window = Open('C', L"Framework controls");
    ASSERT_NE(window, nullptr);
    HWND pages = FindChild(window, {L"", L"SysTabControl32"});
    ASSERT_NE(pages, nullptr) << "a page control";
    EXPECT_EQ(SendMessageW(pages, TCM_GETITEMCOUNT, 0, 0), 4);
    const wchar_t* names[] = {L"buttons", L"lists", L"ranges", L"bars"};
    // The tabs take the focus from a click on the first tab; the arrows move on.
    const RECT tabs = WindowRect(pages);
    ASSERT_TRUE(ClickAt(POINT{tabs.left + 12, tabs.top + 8}));
    for (int page = 0; page < 4; ++page) {
        if (page > 0) gallery_.Keys({VK_RIGHT});
        EXPECT_TRUE(WaitUntil([&] { return SendMessageW(pages, TCM_GETCURSEL, 0, 0) == page; }, 5000ms)) << page;
        SavePicture(window, std::wstring(L"gallery-controls-") + names[page] + L".bmp");
    }
    EXPECT_NE(FindChild(window, {L"Checked", L"Button"}), nullptr) << "a check box of the first page";
    EXPECT_NE(FindChild(window, {L"", L"msctls_trackbar32"}), nullptr);
    EXPECT_NE(FindChild(window, {L"", L"SysDateTimePick32"}), nullptr);
    EXPECT_NE(FindChild(window, {L"", L"msctls_statusbar32"}), nullptr);
    Close(window);
}

// The drop-down list of the lists page: its button hot under the mouse,
// pressed while held and focused after, its open list with the skin's scroll
// bar; and the disabled combo beside it.
TEST_F(GalleryControls, AComboOpensItsListWithASkinnedBarAndItsButtonFollowsTheMouse) {
    HWND window = Open('C', L"Framework controls");
    ASSERT_NE(window, nullptr);
    HWND pages = FindChild(window, {L"", L"SysTabControl32"});
    ASSERT_NE(pages, nullptr);
    const RECT tabs = WindowRect(pages);
    ASSERT_TRUE(ClickAt(POINT{tabs.left + 12, tabs.top + 8}));
    gallery_.Keys({VK_RIGHT});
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
            for (HWND w : TopLevelWindows(gallery_.ProcessId(), true))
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
    gallery_.Keys({VK_ESCAPE});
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
    HWND window = Open('Y', L"System controls");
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
}

} // namespace
} // namespace e2e
