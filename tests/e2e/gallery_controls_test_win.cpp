// The gallery's control pages: every framework control kind in its states,
// and the system's own controls made with CreateWindowEx, each page shown
// and pictured so that a skin on them can be looked at.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <iterator>
#include <string>

#include "tests/e2e/driver/input_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/e2e_support_win.h"
#include "tests/e2e/gallery_session_win.h"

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
    const wchar_t* names[] = {L"buttons", L"lists", L"ranges", L"bars", L"states"};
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
        {L"", L"ScrollBar"},
    };
    for (const Row& r : rows)
        EXPECT_NE(FindChild(window, {r.text, r.windowClass}), nullptr) << Narrow(r.text) << " " << Narrow(r.windowClass);
    SavePicture(window, L"gallery-system-controls.bmp");
    Close(window);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(window); }, 5000ms));
}

} // namespace
} // namespace e2e
