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
#include "tests/e2e/skinned_frame_check_win.h"
#include "tests/e2e/skinned_image_search_win.h"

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

    // The page of the system's controls, skinned and active; null when it
    // does not come or is not skinned. The pointer waits in the screen's
    // corner: one left over the File menu's place would open a submenu, one
    // over a button of the page would make it hot.
    HWND OpenSystemPage() {
        MoveCursor(POINT{GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2});
        HWND window = gallery_->OpenFromFileMenu('Y', L"System controls");
        if (!window) return nullptr;
        // The skin manager takes the window over once it is active.
        if (!WaitUntil([&] { return !(Style(window) & WS_SYSMENU); }, 5000ms)) return nullptr;
        return ActivateAndSettle(window) ? window : nullptr;
    }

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

// A window of the page by class and place among the visible ones of that
// class (the order they were made in); null when there are fewer.
HWND NthOfClass(HWND window, const wchar_t* windowClass, size_t index) {
    const std::vector<HWND> found = VisibleDescendantsOfClass(window, windowClass);
    return index < found.size() ? found[index] : nullptr;
}

// The corners are never stretched; a tab's bottom corners lie under the pane.
std::string ShowsCorners(HWND control, const wchar_t* file, int frames, int frame, int size,
                         std::initializer_list<int> corners = {0, 3}) {
    if (!control) return "no such control";
    std::string problems;
    for (int corner : corners) problems += CheckShowsSkinPiece(control, FrameCorner(file, frames, frame, corner, size));
    return problems;
}

std::string ShowsFrame(HWND control, const wchar_t* file, int frames, int frame) {
    if (!control) return "no such control";
    return CheckShowsSkinPiece(control, SkinImagePiece{file, frames, frame, RECT{}});
}

// A control the skin leaves alone shows no push-button face, and its own
// frame line at the left or right edge (x from the right when negative) is
// not painted over with the skin's face.
std::string LeftAlone(HWND control, int edgeX) {
    if (!control) return "no such control";
    std::string problems;
    for (int frame = 1; frame <= 5; ++frame)
        if (ShowsCorners(control, L"buttons.bmp", 5, frame, 4).empty())
            problems += "shows the push-button face of frame " + std::to_string(frame) + "; ";
    const std::optional<Picture> shot = CaptureScreenRect(WindowRect(control));
    if (!shot) return problems + "no picture";
    const int x = edgeX < 0 ? shot->width + edgeX : edgeX;
    if (shot->At(x, shot->height / 2) == SkinColour(L"Colours", L"ButtonFace"))
        problems += "its frame line is painted over with the face; ";
    return problems;
}

// The tool bar's empty end shows the skin's face colour, not the system's.
// (The system's tool bar lets its parent erase under it, so this holds for
// the page's face as much as for the tool bar's own face fill.)
std::string FaceFilled(HWND control) {
    if (!control) return "no such control";
    const std::optional<Picture> shot = CaptureScreenRect(WindowRect(control));
    if (!shot) return "no picture";
    const COLORREF face = SkinColour(L"Colours", L"ButtonFace");
    const COLORREF got = shot->At(shot->width - 4, shot->height / 2);
    return got == face ? "" : "the end shows " + std::to_string(got) + " not the face " + std::to_string(face);
}

// The page is a plain window without a framework form: the skin frames it
// and chooses its children's skins by window class and style alone.
TEST_F(GalleryControls, SystemControlsMadeWithCreateWindowEx) {
    ASSERT_FALSE(SkinSourceFolder().empty()) << "the skin's source (resources/skin) was not found";
    HWND window = OpenSystemPage();
    ASSERT_NE(window, nullptr);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sync(window);

    auto child = [&](const wchar_t* text, const wchar_t* windowClass) {
        return FindChild(window, {text, windowClass});
    };
    HWND disabledCombo = nullptr;
    for (HWND c : VisibleDescendantsOfClass(window, L"ComboBox"))
        if (!IsWindowEnabled(c)) disabledCombo = c;
    HWND extended = child(L"", L"ComboBoxEx32");
    auto shot = [&] { return CaptureWindow(window).value_or(Picture{}); };
    // Classes the skin's table leaves out keep their own look; they are there.
    auto present = [&](const wchar_t* windowClass) {
        return child(L"", windowClass) ? std::string() : "no " + Narrow(windowClass);
    };
    struct Row {
        const char* what;
        std::function<std::string()> check;
    };
    const Row rows[] = {
        {"caption, active", [&] { return CheckCaptionRows(shot(), true); }},
        {"title colour", [&] { return CheckTitleColour(shot(), true); }},
        {"corners", [&] { return CheckCornersKeyedOut(window); }},
        {"close button",
         [&] {
             const SkinCaptionButton close = CaptionButtonOfSkin(L"Button0", Width(WindowRect(window)));
             return CheckButtonFrame(shot(), close, 1);
         }},
        {"push button", [&] { return ShowsCorners(child(L"Push button", L"Button"), L"buttons.bmp", 5, 1, 4); }},
        {"disabled push button", [&] { return ShowsCorners(child(L"Disabled", L"Button"), L"buttons.bmp", 5, 3, 4); }},
        {"check box", [&] { return ShowsFrame(child(L"Check box", L"Button"), L"checkbox.bmp", 12, 1); }},
        {"check box, text on the left",
         [&] { return ShowsFrame(child(L"Text on the left", L"Button"), L"checkbox.bmp", 12, 1); }},
        {"three-state check box",
         [&] { return ShowsFrame(child(L"Three states", L"Button"), L"checkbox.bmp", 12, 1); }},
        {"radio button", [&] { return ShowsFrame(child(L"Radio one", L"Button"), L"radiobutton.bmp", 8, 1); }},
        {"drop-down combo", [&] { return CheckComboArrowFrame(NthOfClass(window, L"ComboBox", 0), 1); }},
        {"drop-down list", [&] { return CheckComboArrowFrame(NthOfClass(window, L"ComboBox", 1), 1); }},
        {"extended combo",
         [&] { return extended ? CheckComboArrowFrame(GetWindow(extended, GW_CHILD), 1) : "no extended combo"; }},
        {"disabled combo",
         [&] { return disabledCombo ? CheckComboArrowFrame(disabledCombo, 3) : "no disabled combo"; }},
        {"edit border", [&] { return CheckSkinnedEditBorder(child(L"42", L"Edit")); }},
        {"tab strip",
         [&] {
             return ShowsCorners(child(L"", L"SysTabControl32"), L"tab.bmp", 5, 1, 4, {0, 1});
         }},
        {"tool bar", [&] { return FaceFilled(child(L"", L"ToolbarWindow32")); }},
        {"size grip", [&] { return ShowsFrame(child(L"", L"ScrollBar"), L"extraimages.bmp", 5, 5); }},
        {"group box left alone", [&] { return LeftAlone(child(L"Group box (left alone)", L"Button"), 0); }},
        {"owner-drawn button left alone", [&] { return LeftAlone(child(L"Owner-drawn (left alone)", L"Button"), -1); }},
        {"up-down", [&] { return present(L"msctls_updown32"); }},
        {"list view", [&] { return present(L"SysListView32"); }},
    };
    for (const Row& row : rows) EXPECT_EQ(row.check(), "") << row.what;
    SavePicture(window, L"gallery-system-controls.bmp");
    Close(window);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(window); }, 5000ms)) << "closing destroys the page";
}

// The skins of the page's buttons follow the mouse and the clicks as the
// buttons' own looks would: a push button hot under the pointer, a check box
// checked and then mixed, a radio button checked.
TEST_F(GalleryControls, SystemButtonsFollowTheMouse) {
    ASSERT_FALSE(SkinSourceFolder().empty()) << "the skin's source (resources/skin) was not found";
    HWND window = OpenSystemPage();
    ASSERT_NE(window, nullptr);
    HWND push = FindChild(window, {L"Push button", L"Button"});
    HWND check = FindChild(window, {L"Check box", L"Button"});
    HWND threeStates = FindChild(window, {L"Three states", L"Button"});
    HWND radio = FindChild(window, {L"Radio two", L"Button"});
    ASSERT_TRUE(push && check && threeStates && radio);
    auto centre = [](HWND w) {
        const RECT r = WindowRect(w);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    // The pointer moves a little, as a hand does, until the frame shows.
    auto hovering = [&](HWND w, auto&& shows) {
        int step = 0;
        return WaitUntil(
            [&] {
                const POINT c = centre(w);
                MoveCursor(POINT{c.x + (step++ % 2), c.y});
                return shows().empty();
            },
            3000ms);
    };
    auto pushShows = [&](int frame) { return ShowsCorners(push, L"buttons.bmp", 5, frame, 4); };
    EXPECT_TRUE(hovering(push, [&] { return pushShows(4); })) << "hot: " << pushShows(4);

    ASSERT_TRUE(ClickAt(centre(check)));
    EXPECT_TRUE(WaitUntil([&] { return SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 3000ms));
    // A check box has no hot frame: checked is frame 5, mixed frame 9.
    ASSERT_TRUE(MoveCursor(centre(push)));
    auto checkShows = [&](HWND box, int frame) { return ShowsFrame(box, L"checkbox.bmp", 12, frame); };
    EXPECT_TRUE(WaitUntil([&] { return checkShows(check, 5).empty(); }, 3000ms)) << "checked: " << checkShows(check, 5);
    for (int click = 0; click < 2; ++click) ASSERT_TRUE(ClickAt(centre(threeStates)));
    EXPECT_TRUE(WaitUntil([&] { return SendMessageW(threeStates, BM_GETCHECK, 0, 0) == BST_INDETERMINATE; }, 3000ms));
    ASSERT_TRUE(MoveCursor(centre(push)));
    EXPECT_TRUE(WaitUntil([&] { return checkShows(threeStates, 9).empty(); }, 3000ms))
        << "mixed: " << checkShows(threeStates, 9);

    ASSERT_TRUE(ClickAt(centre(radio)));
    EXPECT_TRUE(WaitUntil([&] { return SendMessageW(radio, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 3000ms));
    ASSERT_TRUE(MoveCursor(centre(push)));
    auto radioShows = [&](int frame) { return ShowsFrame(radio, L"radiobutton.bmp", 8, frame); };
    EXPECT_TRUE(WaitUntil([&] { return radioShows(5).empty(); }, 3000ms)) << "checked: " << radioShows(5);
    Close(window);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(window); }, 5000ms));
}

// Skinned off from the gallery's menu, the page and its controls take the
// system's look back; on again, the page is skinned anew when it is next
// activated, as every window without a framework form is.
TEST_F(GalleryControls, SystemControlsPageTakesTheSkinOffAndOnAgain) {
    ASSERT_FALSE(SkinSourceFolder().empty()) << "the skin's source (resources/skin) was not found";
    HWND window = OpenSystemPage();
    ASSERT_NE(window, nullptr);
    HWND push = FindChild(window, {L"Push button", L"Button"});
    HWND edit = FindChild(window, {L"42", L"Edit"});
    ASSERT_TRUE(push && edit);
    auto pushSkinned = [&] { return ShowsCorners(push, L"buttons.bmp", 5, 1, 4).empty(); };
    auto skinned = [&] {
        return (!(Style(window) & WS_SYSMENU)) && pushSkinned() && CheckSkinnedEditBorder(edit).empty();
    };
    EXPECT_TRUE(WaitUntil(skinned, 3000ms)) << "skinned at first";

    // The shortcut is the gallery frame's: the page has no menu of its own,
    // and its owner's shortcuts reach it.
    ASSERT_TRUE(ActivateAndSettle(window));
    gallery_->Keys({VK_F9}); // View > Skin > Skinned
    EXPECT_TRUE(WaitUntil([&] { return (Style(window) & WS_SYSMENU) != 0; }, 5000ms)) << "the frame's own look";
    ASSERT_TRUE(ActivateAndSettle(window));
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(WaitUntil([&] { return !pushSkinned(); }, 3000ms)) << "the push button's own look";
    EXPECT_NE(CheckSkinnedEditBorder(edit), "") << "the edit's own border";
    SavePicture(window, L"gallery-system-controls-unskinned.bmp");

    ASSERT_TRUE(ActivateAndSettle(gallery_->Frame()));
    gallery_->Keys({VK_F9});
    // The switch is carried out a moment later, on the frame first.
    ASSERT_TRUE(WaitUntil([&] { return GetMenu(gallery_->Frame()) == nullptr; }, 5000ms)) << "the frame skinned again";
    ASSERT_TRUE(ActivateAndSettle(window));
    EXPECT_TRUE(WaitUntil(skinned, 5000ms)) << "skinned again";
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
