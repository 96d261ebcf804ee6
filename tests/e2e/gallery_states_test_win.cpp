// The gallery's framework controls in every state, checked on the screen
// against the skin's own images: push, bit, menu and speed buttons normal,
// hot under the mouse, pressed while held, focused, disabled and right to
// left; check boxes and radio buttons checked, grayed, disabled, with the
// text on the left and right to left; up-down halves, header items, tabs,
// tool-bar buttons, status-bar panels, progress bars, group boxes and
// scroll-bar controls; list scroll bars whose arrows light up and whose
// thumb, arrows and wheel scroll the list; a list view's face and bars; a tab
// set's upside-down tabs; date-time pickers' arrow and border; a track bar moved by the keyboard
// with its native tics; closable tabs the form may refuse to close.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/driver/controls_win.h"
#include "tests/e2e/driver/input_win.h"
#include "tests/e2e/driver/screenshot_win.h"
#include "tests/e2e/driver/text_win.h"
#include "tests/e2e/e2e_support_win.h"
#include "tests/e2e/gallery_session_win.h"
#include "tests/e2e/skin_source_win.h"
#include "tests/e2e/skinned_control_check_win.h"

namespace e2e {
namespace {

constexpr auto kLook = 3000ms;

// The pages of the framework controls window, by their tabs' captions.
using Page = const wchar_t*;
constexpr Page kButtonsPage = L"Buttons";
constexpr Page kListsPage = L"Lists";
constexpr Page kRangesPage = L"Ranges";
constexpr Page kBarsPage = L"Bars";
constexpr Page kStatesPage = L"States";

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

RECT Offset(RECT r, int dx, int dy) {
    OffsetRect(&r, dx, dy);
    return r;
}

Picture Shot(HWND window) {
    std::optional<Picture> p = CaptureScreenRect(WindowRect(window));
    return p ? *p : Picture{};
}

// Polls a check that gives "" once the screen shows what it wants.
std::string Eventually(const std::function<std::string()>& check) {
    std::string last;
    WaitUntil([&] { return (last = check()).empty(); }, kLook);
    return last;
}

class GalleryStates : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        gallery_ = new GallerySession();
        if (gallery_->Started()) window_ = gallery_->OpenFromFileMenu('C', L"Framework controls");
        if (window_) pages_ = FindChild(window_, {L"", L"SysTabControl32"});
    }
    static void TearDownTestSuite() {
        if (window_ && IsWindow(window_)) Close(window_);
        delete gallery_;
        gallery_ = nullptr;
        window_ = pages_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(gallery_->Started()) << gallery_->Problem();
        ASSERT_NE(window_, nullptr) << "the framework controls window did not open";
        ASSERT_NE(pages_, nullptr);
        ASSERT_FALSE(SkinSourceFolder().empty()) << "the skin's source (resources/skin) was not found";
    }
    void TearDown() override { ReleaseMouse(Away(), MouseButton::Left); }

    static int PageIndex(Page page) {
        const int count = static_cast<int>(Answer(pages_, TCM_GETITEMCOUNT).value_or(0));
        for (int i = 0; i < count; ++i)
            if (TabCaption(pages_, i).value_or(L"") == page) return i;
        return -1;
    }
    // Shows a page by a click on its tab, as a person does.
    void ShowPage(Page page) {
        const int index = PageIndex(page);
        ASSERT_GE(index, 0) << "no page " << Narrow(page);
        if (Answer(pages_, TCM_GETCURSEL).value_or(-1) != index) {
            const std::optional<RECT> tab = RectAnswer(pages_, TCM_GETITEMRECT, static_cast<WPARAM>(index));
            ASSERT_TRUE(tab.has_value());
            const RECT client = ClientRectOnScreen(pages_);
            ASSERT_TRUE(ClickAt(Centre(Offset(*tab, client.left, client.top))));
            ASSERT_TRUE(WaitUntil([&] { return Answer(pages_, TCM_GETCURSEL).value_or(-1) == index; }, 5000ms));
        }
        ASSERT_TRUE(MoveCursor(Away()));
        gallery_->Settle();
    }
    // A point of the window where no control lies: the caption.
    POINT Away() const {
        const RECT r = WindowRect(window_);
        return {r.left + 60, r.top + 10};
    }
    // A control of the page shown (the hidden pages have captions of their own).
    HWND Control(const wchar_t* text, const wchar_t* windowClass = L"Button") const {
        return VisibleChild(window_, text, windowClass);
    }
    static HWND VisibleChild(HWND parent, const std::wstring& text, const std::wstring& windowClass) {
        for (HWND child : Children(parent)) {
            if (!IsWindowVisible(child)) continue;
            const bool classMatches = windowClass.empty() || CompareStringOrdinal(ClassName(child).c_str(), -1,
                                                                                  windowClass.c_str(), -1, TRUE) == CSTR_EQUAL;
            if (classMatches && Text(child).value_or(L"") == text) return child;
            if (HWND below = VisibleChild(child, text, windowClass)) return below;
        }
        return nullptr;
    }
    void SavePicture(const std::wstring& name) {
        std::wstring error;
        EXPECT_FALSE(SaveWindowPicture(window_, name, &error).empty()) << Narrow(error);
    }

    static GallerySession* gallery_;
    static HWND window_;
    static HWND pages_;
};
GallerySession* GalleryStates::gallery_ = nullptr;
HWND GalleryStates::window_ = nullptr;
HWND GalleryStates::pages_ = nullptr;

// --- Push buttons --------------------------------------------------------------------

// Frames of the [Buttons] image: 1 normal, 2 pressed, 3 disabled, 4 hot,
// 5 focused; a menu button shows its focus as hot.
TEST_F(GalleryStates, ButtonFacesFollowTheMouseAndTheFocus) {
    struct Kind {
        Page page;
        const wchar_t* caption;
        int focusedFrame;
        const wchar_t* picture;
    };
    const Kind kinds[] = {
        {kStatesPage, L"Push", 5, L"push"},
        {kButtonsPage, L"Bit Normal", 5, L"bit-button"},
        {kButtonsPage, L"Menu button", 4, L"menu-button"},
    };
    for (const Kind& k : kinds) {
        ShowPage(k.page);
        HWND button = Control(k.caption);
        ASSERT_NE(button, nullptr) << Narrow(k.caption);
        const POINT on = Centre(WindowRect(button));
        struct Step {
            const char* state;
            std::function<bool()> act;
            int frame;
            const wchar_t* picture;
        };
        const Step steps[] = {
            {"normal", [] { return true; }, 1, L"normal"},
            {"hot", [&] { return MoveCursor({on.x - 1, on.y}) && MoveCursor(on); }, 4, L"hot"},
            {"pressed", [&] { return PressMouse(on, MouseButton::Left); }, 2, L"pressed"},
            {"hot again after the click", [&] { return ReleaseMouse(on, MouseButton::Left); }, 4, nullptr},
            {"focused", [&] { return MoveCursor(Away()); }, k.focusedFrame, L"focused"},
        };
        for (const Step& s : steps) {
            ASSERT_TRUE(s.act()) << Narrow(k.caption) << " " << s.state;
            EXPECT_EQ(Eventually([&] { return CheckSkinButtonFace(button, s.frame); }), "")
                << Narrow(k.caption) << " " << s.state;
            if (s.picture)
                SavePicture(std::wstring(L"gallery-states-") + k.picture + L"-" + s.picture + L".bmp");
        }
    }
}

TEST_F(GalleryStates, ButtonsDisabledDefaultAndRightToLeft) {
    struct Row {
        Page page;
        const wchar_t* caption;
        int frame;
        LONG exStyle;
    };
    const Row rows[] = {
        {kStatesPage, L"Push disabled", 3, 0},
        {kStatesPage, L"Push right to left", 1, WS_EX_RTLREADING},
        {kButtonsPage, L"Bit Disabled", 3, 0},
        {kButtonsPage, L"Default", 5, 0},
    };
    for (const Row& r : rows) {
        ShowPage(r.page);
        HWND button = Control(r.caption);
        ASSERT_NE(button, nullptr) << Narrow(r.caption);
        EXPECT_EQ(ExStyle(button) & r.exStyle, r.exStyle) << Narrow(r.caption);
        EXPECT_EQ(Eventually([&] { return CheckSkinButtonFace(button, r.frame); }), "") << Narrow(r.caption);
    }
}

// Speed buttons: down 2, hot 4, normal 1; a flat one shows no face until
// the mouse is over it.
TEST_F(GalleryStates, SpeedButtonsDownFlatAndHot) {
    ShowPage(kButtonsPage);
    HWND down = Control(L"1", L"");
    HWND plain = Control(L"2", L"");
    HWND flat = Control(L"3", L"");
    ASSERT_TRUE(down && plain && flat);
    EXPECT_EQ(Eventually([&] { return CheckSkinButtonFace(down, 2); }), "") << "down";
    EXPECT_EQ(Eventually([&] { return CheckSkinButtonFace(plain, 1); }), "") << "normal";
    const COLORREF face = SkinColour(L"Colours", L"ButtonFace");
    const RECT flatRect = WindowRect(flat);
    auto faceOnly = [&] {
        const std::optional<Picture> shot = CaptureScreenRect(flatRect);
        if (!shot) return std::string("no picture");
        return shot->At(shot->width / 2, 0) == face && shot->At(0, shot->height / 2) == face
                   ? std::string()
                   : std::string("the flat button's edge is not the face colour");
    };
    EXPECT_EQ(Eventually(faceOnly), "") << "flat at rest";
    for (HWND button : {flat, plain}) {
        const POINT on = Centre(WindowRect(button));
        ASSERT_TRUE(MoveCursor({on.x - 1, on.y}));
        ASSERT_TRUE(MoveCursor(on));
        EXPECT_EQ(Eventually([&] { return CheckSkinButtonFace(button, 4); }), "") << Narrow(*Text(button)) << " hot";
    }
    SavePicture(L"gallery-states-speed-button-hot.bmp");
    ASSERT_TRUE(MoveCursor(Away()));
    EXPECT_EQ(Eventually(faceOnly), "") << "flat after the mouse left";
}

// Tool-bar buttons wear the [Buttons] face inside their bounds: hot 4, pressed 2.
TEST_F(GalleryStates, ToolBarButtonsHotAndPressed) {
    ShowPage(kBarsPage);
    HWND bar = FindChild(window_, {L"", TOOLBARCLASSNAMEW});
    ASSERT_NE(bar, nullptr);
    std::optional<RECT> item = RectAnswer(bar, TB_GETITEMRECT, 0);
    ASSERT_TRUE(item.has_value());
    const RECT client = ClientRectOnScreen(bar);
    RECT face = Offset(*item, client.left, client.top);
    InflateRect(&face, -1, -1);
    const SlicedFace buttons{L"buttons.bmp", L"Buttons", 5};
    const POINT on = Centre(face);
    ASSERT_TRUE(MoveCursor({on.x - 1, on.y}));
    ASSERT_TRUE(MoveCursor(on));
    EXPECT_EQ(Eventually([&] { return CheckSlicedFace(face, buttons, 4); }), "") << "hot";
    ASSERT_TRUE(PressMouse(on, MouseButton::Left));
    EXPECT_EQ(Eventually([&] { return CheckSlicedFace(face, buttons, 2); }), "") << "pressed";
    SavePicture(L"gallery-states-tool-button-pressed.bmp");
    ASSERT_TRUE(ReleaseMouse(on, MouseButton::Left));
    ASSERT_TRUE(MoveCursor(Away()));
}

// A progress bar of both kinds shows the skin's bar and chunks; a group
// box its rounded frame line in the skin's shadow colour.
TEST_F(GalleryStates, ProgressBarsAndGroupBoxes) {
    ShowPage(kRangesPage);
    const std::vector<HWND> bars = VisibleDescendantsOfClass(window_, PROGRESS_CLASSW);
    ASSERT_EQ(bars.size(), 2u);
    for (HWND bar : bars) {
        bool chunk = false;
        EXPECT_EQ(Eventually([&] { return CheckSkinnedProgressBar(bar, &chunk); }), "");
        EXPECT_TRUE(chunk) << "filled far enough to show a chunk";
    }
    ShowPage(kStatesPage);
    HWND group = Control(L"Radio buttons");
    ASSERT_NE(group, nullptr);
    const COLORREF shadow = SkinColour(L"Colours", L"ButtonShadow");
    const RECT r = WindowRect(group);
    EXPECT_EQ(Eventually([&] {
                  const std::optional<Picture> shot = CaptureScreenRect(r);
                  if (!shot) return std::string("no picture");
                  std::string row;
                  for (int x = 0; x < 4; ++x) row += std::to_string(shot->At(x, shot->height / 2)) + " ";
                  return shot->At(1, shot->height / 2) == shadow ? std::string() : "left edge: " + row;
              }),
              "");
}

// --- Check boxes and radio buttons ----------------------------------------------------

// Where a check box or radio button shows its frame of the skin's strip:
// one frame wide, centred vertically, at the left or (text on the left) at the right.
StripOnScreen GlyphOf(HWND button, const SkinImage& strip, int frames) {
    const RECT r = WindowRect(button);
    const int w = strip.width / frames;
    const bool right = (Style(button) & BS_LEFTTEXT) != 0;
    const int left = right ? Width(r) - w : 0;
    const int top = (Height(r) - strip.height) / 2;
    return {&strip, frames, RECT{left, top, left + w, top + strip.height}};
}

struct GlyphRow {
    const wchar_t* caption;
    int frame;
    bool atRight;
    LONG exStyle;
};

void ExpectGlyphs(HWND window, const wchar_t* image, const wchar_t* framesKey, const std::vector<GlyphRow>& rows) {
    const SkinImage strip = LoadSkinImage(image);
    const int frames = SkinValue(L"Buttons", framesKey, 4);
    ASSERT_FALSE(strip.Empty()) << Narrow(image);
    for (const GlyphRow& r : rows) {
        HWND button = FindChild(window, {r.caption, L"Button"});
        ASSERT_TRUE(button && IsWindowVisible(button)) << Narrow(r.caption);
        ASSERT_NE(button, nullptr) << Narrow(r.caption);
        EXPECT_EQ((Style(button) & BS_LEFTTEXT) != 0, r.atRight) << Narrow(r.caption);
        EXPECT_EQ(ExStyle(button) & r.exStyle, r.exStyle) << Narrow(r.caption);
        EXPECT_EQ(Eventually([&] {
                      return CheckStripFrame(Shot(button), GlyphOf(button, strip, frames), r.frame, {}, true);
                  }),
                  "")
            << Narrow(r.caption) << " frame " << r.frame;
    }
}

// A 12-frame check strip: 1 unchecked, 5 checked, 9 grayed; disabled 4, 8, 12.
TEST_F(GalleryStates, CheckBoxesShowTheirStripFrameInEveryState) {
    ShowPage(kStatesPage);
    ExpectGlyphs(window_, L"checkbox.bmp", L"CheckButtonFrame",
                 {
                     {L"Check unchecked", 1, false, 0},
                     {L"Check checked", 5, false, 0},
                     {L"Check grayed", 9, false, 0},
                     {L"Check disabled", 4, false, 0},
                     {L"Check disabled checked", 8, false, 0},
                     {L"Check disabled grayed", 12, false, 0},
                     {L"Check left text", 5, true, 0},
                     {L"Check right to left", 5, false, WS_EX_RTLREADING},
                 });
}

// An 8-frame radio strip: 1 unchecked, 5 checked; disabled 4 and 8.
TEST_F(GalleryStates, RadioButtonsShowTheirStripFrameInEveryState) {
    ShowPage(kStatesPage);
    ExpectGlyphs(window_, L"radiobutton.bmp", L"RadioButtonFrame",
                 {
                     {L"Radio checked", 5, false, 0},
                     {L"Radio unchecked", 1, false, 0},
                     {L"Radio off", 4, false, 0},
                     {L"Radio off checked", 8, false, 0},
                     {L"Radio left text", 1, true, 0},
                     {L"Radio right to left", 1, false, WS_EX_RTLREADING},
                 });
}

// The check strip has no hot or pressed look of its own: a check box under
// the mouse and held down keeps its frame, and once it has the focus a
// focus rectangle goes around its text.
TEST_F(GalleryStates, CheckBoxHotPressedAndFocused) {
    ShowPage(kStatesPage);
    const SkinImage strip = LoadSkinImage(L"checkbox.bmp");
    const int frames = SkinValue(L"Buttons", L"CheckButtonFrame", 4);
    struct Row {
        const wchar_t* caption;
        int frame;
    };
    const Row rows[] = {{L"Check unchecked", 1}, {L"Radio unchecked", 1}};
    for (const Row& r : rows) {
        HWND button = Control(r.caption);
        ASSERT_NE(button, nullptr);
        const bool radio = (Style(button) & 0xF) == BS_AUTORADIOBUTTON;
        const SkinImage& image = radio ? LoadSkinImage(L"radiobutton.bmp") : strip;
        const int count = radio ? SkinValue(L"Buttons", L"RadioButtonFrame", 4) : frames;
        const Picture before = Shot(button);
        const StripOnScreen glyph = GlyphOf(button, image, count);
        const POINT on = Centre(WindowRect(button));
        ASSERT_TRUE(MoveCursor({on.x - 1, on.y}));
        ASSERT_TRUE(MoveCursor(on));
        gallery_->Settle();
        EXPECT_EQ(CheckStripFrame(Shot(button), glyph, r.frame, {}, true), "") << Narrow(r.caption) << " hot";
        ASSERT_TRUE(PressMouse(on, MouseButton::Left));
        gallery_->Settle();
        EXPECT_EQ(CheckStripFrame(Shot(button), glyph, r.frame, {}, true), "") << Narrow(r.caption) << " pressed";
        // Let go away from the control: no click, the state stays.
        ASSERT_TRUE(MoveCursor(Away()));
        ASSERT_TRUE(ReleaseMouse(Away(), MouseButton::Left));
        gallery_->Settle();
        const Picture focused = Shot(button);
        EXPECT_EQ(CheckStripFrame(focused, glyph, r.frame, {}, true), "") << Narrow(r.caption) << " focused";
        int changed = 0;
        for (int y = 0; y < focused.height; ++y)
            for (int x = glyph.area.right + 1; x < focused.width; ++x)
                if (focused.At(x, y) != before.At(x, y)) ++changed;
        EXPECT_GT(changed, 10) << Narrow(r.caption) << ": no focus rectangle around the text";
    }
    SavePicture(L"gallery-states-checks.bmp");
}

TEST_F(GalleryStates, ADisabledEditKeepsTheSkinnedBorder) {
    ShowPage(kStatesPage);
    HWND edit = Control(L"Edit disabled", L"Edit");
    ASSERT_NE(edit, nullptr);
    EXPECT_NE(Style(edit) & WS_DISABLED, 0);
    EXPECT_EQ(Eventually([&] { return CheckSkinnedEditBorder(edit); }), "");
}

// --- Up-down buttons -----------------------------------------------------------------

// Each half of an up-down shows its direction's four frames of the strip
// (first half 1 to 4, second half 5 to 8): normal, pressed, disabled, hot.
std::string CheckUpDownHalves(HWND upDown, int firstFrame, int secondFrame) {
    const bool horizontal = (Style(upDown) & UDS_HORZ) != 0;
    const SkinImage strip = LoadSkinImage(horizontal ? L"spinh.bmp" : L"spin.bmp");
    const Picture shot = Shot(upDown);
    const int w = shot.width;
    const int h = shot.height;
    const RECT first = horizontal ? RECT{0, 0, w / 2, h} : RECT{0, 0, w, h / 2};
    const RECT second = horizontal ? RECT{w / 2, 0, w, h} : RECT{0, h / 2, w, h};
    const std::string a = CheckStripFrame(shot, {&strip, 8, first}, firstFrame, AllFrames(8), false);
    const std::string b = CheckStripFrame(shot, {&strip, 8, second}, secondFrame, AllFrames(8), false);
    return a.empty() && b.empty() ? "" : "first half: " + a + " second half: " + b;
}

TEST_F(GalleryStates, UpDownHalvesFollowTheMouse) {
    ShowPage(kRangesPage);
    for (HWND upDown : VisibleDescendantsOfClass(window_, UPDOWN_CLASSW)) {
        const char* kind = (Style(upDown) & UDS_HORZ) ? "horizontal" : "vertical";
        const RECT r = WindowRect(upDown);
        const POINT first = (Style(upDown) & UDS_HORZ) ? POINT{r.left + Width(r) / 4, (r.top + r.bottom) / 2}
                                                       : POINT{(r.left + r.right) / 2, r.top + Height(r) / 4};
        EXPECT_EQ(Eventually([&] { return CheckUpDownHalves(upDown, 1, 5); }), "") << kind << " at rest";
        ASSERT_TRUE(MoveCursor({first.x + 1, first.y}));
        ASSERT_TRUE(MoveCursor(first));
        EXPECT_EQ(Eventually([&] { return CheckUpDownHalves(upDown, 4, 5); }), "") << kind << " hot";
        ASSERT_TRUE(PressMouse(first, MouseButton::Left));
        EXPECT_EQ(Eventually([&] { return CheckUpDownHalves(upDown, 2, 5); }), "") << kind << " pressed";
        ASSERT_TRUE(ReleaseMouse(first, MouseButton::Left));
        ASSERT_TRUE(MoveCursor(Away()));
        EXPECT_EQ(Eventually([&] { return CheckUpDownHalves(upDown, 1, 5); }), "") << kind << " after";
    }
    ShowPage(kStatesPage);
    const std::vector<HWND> disabled = VisibleDescendantsOfClass(window_, UPDOWN_CLASSW);
    ASSERT_EQ(disabled.size(), 1u);
    EXPECT_NE(Style(disabled[0]) & WS_DISABLED, 0);
    EXPECT_EQ(Eventually([&] { return CheckUpDownHalves(disabled[0], 3, 7); }), "") << "disabled";
}

// --- Header and tab faces ---------------------------------------------------------------

std::optional<RECT> ItemOnScreen(HWND control, UINT message, int index) {
    std::optional<RECT> item = RectAnswer(control, message, static_cast<WPARAM>(index));
    if (!item) return std::nullopt;
    const RECT client = ClientRectOnScreen(control);
    return Offset(*item, client.left, client.top);
}

// Header items: frame 2 of [Headerbar] under the mouse, else 1.
TEST_F(GalleryStates, HeaderItemsLightUpUnderTheMouse) {
    ShowPage(kBarsPage);
    HWND header = nullptr;
    for (HWND candidate : VisibleDescendantsOfClass(window_, WC_HEADERW))
        if (ClassName(GetParent(candidate)) != WC_LISTVIEWW) header = candidate;
    ASSERT_NE(header, nullptr);
    const SlicedFace face{L"header.bmp", L"Headerbar", 4};
    const std::optional<RECT> first = ItemOnScreen(header, HDM_GETITEMRECT, 0);
    const std::optional<RECT> second = ItemOnScreen(header, HDM_GETITEMRECT, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Eventually([&] { return CheckSlicedFace(*second, face, 1); }), "") << "at rest";
    ASSERT_TRUE(MoveCursor(Centre(*second)));
    ASSERT_TRUE(MoveCursor({Centre(*second).x + 1, Centre(*second).y}));
    EXPECT_EQ(Eventually([&] { return CheckSlicedFace(*second, face, 2); }), "") << "hot";
    EXPECT_EQ(CheckSlicedFace(*first, face, 1), "") << "the other item";
    SavePicture(L"gallery-states-header-hot.bmp");
    ASSERT_TRUE(MoveCursor(Away()));
    EXPECT_EQ(Eventually([&] { return CheckSlicedFace(*second, face, 1); }), "") << "after the mouse left";
}

// Tabs: frame 2 of [Tabs] for the focused tab, 1 for the others. The pane,
// drawn over the display area grown by 4, covers the tabs' lowest rows.
TEST_F(GalleryStates, TheFocusedTabShowsTheSecondFrame) {
    ShowPage(kBarsPage);
    HWND tabs = nullptr;
    for (HWND candidate : VisibleDescendantsOfClass(window_, WC_TABCONTROLW))
        if (candidate != pages_) tabs = candidate;
    ASSERT_NE(tabs, nullptr);
    const SlicedFace face{L"tab.bmp", L"Tabs", 5, false};
    const int focused = static_cast<int>(Answer(tabs, TCM_GETCURFOCUS).value_or(0));
    const int count = static_cast<int>(Answer(tabs, TCM_GETITEMCOUNT).value_or(0));
    ASSERT_GE(count, 2);
    for (int i = 0; i < count; ++i) {
        const std::optional<RECT> item = ItemOnScreen(tabs, TCM_GETITEMRECT, i);
        ASSERT_TRUE(item.has_value());
        EXPECT_EQ(Eventually([&] { return CheckSlicedFace(*item, face, i == focused ? 2 : 1); }), "") << "tab " << i;
    }
}

// Status-bar panels wear the sunken frame of [StatusBarEdges].
TEST_F(GalleryStates, StatusBarPanelsWearTheSkinsEdges) {
    ShowPage(kBarsPage);
    HWND status = FindChild(window_, {L"", STATUSCLASSNAMEW});
    ASSERT_NE(status, nullptr);
    const SlicedFace edges{L"statusbar.bmp", L"StatusBarEdges", 3};
    for (int i = 0; i < 2; ++i) {
        const std::optional<RECT> panel = ItemOnScreen(status, SB_GETRECT, i);
        ASSERT_TRUE(panel.has_value());
        EXPECT_EQ(Eventually([&] { return CheckSlicedFace(*panel, edges, 1); }), "") << "panel " << i;
    }
}

// Scroll-bar controls: the track of [HorzScroll] between the arrows, frame 1
// enabled and 3 disabled (checked right of the thumb, which lies at the left
// or in the first half).
TEST_F(GalleryStates, ScrollBarControlsEnabledAndDisabled) {
    ShowPage(kRangesPage);
    const SlicedFace track{L"scrollbarhbar.bmp", L"HorzScroll", 4};
    const int arrow = GetSystemMetrics(SM_CXHSCROLL);
    int seen = 0;
    for (HWND bar : VisibleDescendantsOfClass(window_, L"ScrollBar")) {
        if (Style(bar) & SBS_VERT) continue;
        const bool disabled = (Style(bar) & WS_DISABLED) != 0;
        const RECT r = WindowRect(bar);
        const RECT right{r.left + Width(r) * 3 / 4, r.top, r.right - arrow, r.bottom};
        EXPECT_EQ(Eventually([&] { return CheckSlicedFace(right, track, disabled ? 3 : 1); }), "")
            << (disabled ? "disabled" : "enabled");
        ++seen;
    }
    EXPECT_EQ(seen, 2);
}

// A click on the second arrow of a scroll-bar control steps it once; the
// press reaches the control under the skin's cover.
TEST_F(GalleryStates, AScrollBarControlStepsFromItsArrow) {
    ShowPage(kRangesPage);
    HWND bar = nullptr;
    for (HWND candidate : VisibleDescendantsOfClass(window_, L"ScrollBar"))
        if (!(Style(candidate) & (SBS_VERT | WS_DISABLED))) bar = candidate;
    ASSERT_NE(bar, nullptr);
    const int before = static_cast<int>(Answer(bar, SBM_GETPOS).value_or(-1));
    const RECT r = WindowRect(bar);
    const POINT second{r.right - GetSystemMetrics(SM_CXHSCROLL) / 2, (r.top + r.bottom) / 2};
    ASSERT_TRUE(ClickAt(second));
    EXPECT_TRUE(WaitUntil([&] { return Answer(bar, SBM_GETPOS).value_or(-1) == before + 1; }, kLook))
        << "from " << before << " to " << Answer(bar, SBM_GETPOS).value_or(-1);
    ASSERT_TRUE(MoveCursor(Away()));
}

// --- Closable tabs -----------------------------------------------------------------------

TEST_F(GalleryStates, AClosableTabRefusedByItsFormStays) {
    ShowPage(kStatesPage);
    HWND tabs = nullptr;
    for (HWND candidate : VisibleDescendantsOfClass(window_, L"SysTabControl32"))
        if (candidate != pages_) tabs = candidate;
    ASSERT_NE(tabs, nullptr) << "the closable page control";
    ASSERT_EQ(Answer(tabs, TCM_GETITEMCOUNT).value_or(0), 2);
    const COLORREF shadow = SkinColour(L"Colours", L"ButtonShadow");
    auto closeBox = [&](int index) -> std::optional<RECT> {
        const std::optional<RECT> tab = RectAnswer(tabs, TCM_GETITEMRECT, index);
        if (!tab) return std::nullopt;
        const RECT client = ClientRectOnScreen(tabs);
        return Offset(RECT{tab->right - 8, tab->top + 2, tab->right - 2, tab->top + 8}, client.left, client.top);
    };
    // The box is drawn on each tab in the skin's shadow colour.
    for (int index = 0; index < 2; ++index) {
        const std::optional<RECT> box = closeBox(index);
        ASSERT_TRUE(box.has_value());
        const std::optional<Picture> shot = CaptureScreenRect(*box);
        ASSERT_TRUE(shot.has_value());
        EXPECT_EQ(shot->At(0, 0), shadow) << "tab " << index << ": the close box's corner";
    }
    SavePicture(L"gallery-states-closable-tabs.bmp");
    // The form keeps the first tab ("Kept"), lets the second go.
    ASSERT_TRUE(ClickAt(Centre(*closeBox(0))));
    gallery_->Settle();
    EXPECT_EQ(Answer(tabs, TCM_GETITEMCOUNT).value_or(0), 2) << "the refused tab stays";
    ASSERT_TRUE(ClickAt(Centre(*closeBox(1))));
    EXPECT_TRUE(WaitUntil([&] { return Answer(tabs, TCM_GETITEMCOUNT).value_or(0) == 1; }, kLook))
        << "the tab the form let go is closed";
    ASSERT_TRUE(MoveCursor(Away()));
}

// --- Scroll bars -------------------------------------------------------------------------

// The skin's cover lying over a control's vertical scroll bar, right of its client area.
HWND VerticalCoverOf(HWND control) {
    const RECT client = ClientRectOnScreen(control);
    for (HWND candidate : VisibleDescendantsOfClass(GetParent(control), L"TWScrollbar")) {
        const RECT r = WindowRect(candidate);
        if (r.left == client.right && r.top == client.top) return candidate;
    }
    return nullptr;
}
// The second (lower) arrow of a vertical cover, in the cover's coordinates, as drawn.
StripOnScreen SecondArrowOf(HWND cover, const SkinImage& arrows) {
    const RECT r = WindowRect(cover);
    const int arrow = GetSystemMetrics(SM_CXHSCROLL);
    const int cross = std::abs(arrows.height - arrow) > 2 ? arrow : arrows.height;
    return {&arrows, 23, RECT{0, Height(r) - arrow, cross, Height(r)}};
}
POINT OnSecondArrowOf(HWND cover) {
    const RECT r = WindowRect(cover);
    return {(r.left + r.right) / 2, r.bottom - GetSystemMetrics(SM_CXHSCROLL) / 2};
}

class GalleryScrolling : public GalleryStates {
protected:
    void SetUp() override {
        GalleryStates::SetUp();
        ShowPage(kListsPage);
        for (HWND candidate : VisibleDescendantsOfClass(window_, L"ListBox"))
            if (Answer(candidate, LB_GETCOUNT).value_or(0) == 40) list_ = candidate;
        ASSERT_NE(list_, nullptr) << "the long list";
        cover_ = VerticalCoverOf(list_);
        ASSERT_NE(cover_, nullptr) << "the skin's cover over the list's vertical scroll bar";
        arrows_ = LoadSkinImage(L"scrollbararrow.bmp");
        ASSERT_FALSE(arrows_.Empty());
        ScrollToTop();
    }
    int TopIndex() const { return static_cast<int>(Answer(list_, LB_GETTOPINDEX).value_or(-1)); }
    void ScrollToTop() {
        ASSERT_TRUE(TurnWheel(Centre(ClientRectOnScreen(list_)), 20));
        ASSERT_TRUE(WaitUntil([&] { return TopIndex() == 0; }, kLook));
        ASSERT_TRUE(MoveCursor(Away()));
    }
    int Arrow() const { return GetSystemMetrics(SM_CXHSCROLL); }
    StripOnScreen SecondArrow() const { return SecondArrowOf(cover_, arrows_); }
    POINT OnSecondArrow() const { return OnSecondArrowOf(cover_); }

    HWND list_ = nullptr;
    HWND cover_ = nullptr;
    SkinImage arrows_;
};

// Frames of the 23-frame arrow strip for a vertical bar's second arrow:
// 13 normal, 14 pressed, 16 hot.
TEST_F(GalleryScrolling, TheSecondArrowLightsUpUnderTheMouse) {
    const std::vector<int> rivals{13, 14, 15, 16};
    EXPECT_EQ(Eventually([&] { return CheckStripFrame(Shot(cover_), SecondArrow(), 13, rivals, false); }), "")
        << "at rest";
    const POINT on = OnSecondArrow();
    ASSERT_TRUE(MoveCursor({on.x, on.y - 1}));
    ASSERT_TRUE(MoveCursor(on));
    EXPECT_EQ(Eventually([&] { return CheckStripFrame(Shot(cover_), SecondArrow(), 16, rivals, false); }), "")
        << "hot";
    SavePicture(L"gallery-states-scroll-arrow-hot.bmp");
    ASSERT_TRUE(MoveCursor(Away()));
    EXPECT_EQ(Eventually([&] { return CheckStripFrame(Shot(cover_), SecondArrow(), 13, rivals, false); }), "")
        << "after the mouse left";
}

// The page's list lies where its sheet was moved to after the cover was
// placed: the press must reach the bar where it is now.
TEST_F(GalleryScrolling, TheSecondArrowHeldShowsItsPressedFrameAndStepsByLines) {
    const std::vector<int> rivals{13, 14, 15, 16};
    const POINT on = OnSecondArrow();
    ASSERT_TRUE(MoveCursor({on.x, on.y - 1}));
    ASSERT_TRUE(MoveCursor(on));
    ASSERT_TRUE(PressMouse(on, MouseButton::Left));
    // The first step comes at once, the repeats only after a delay.
    EXPECT_TRUE(WaitUntil([&] { return TopIndex() > 0; }, kLook)) << "the held arrow scrolls the list";
    const int first = TopIndex();
    const int visible = Height(ClientRectOnScreen(list_)) / static_cast<int>(Answer(list_, LB_GETITEMHEIGHT).value_or(1));
    EXPECT_LT(first, visible) << "a line at a time, not a page";
    EXPECT_EQ(Eventually([&] { return CheckStripFrame(Shot(cover_), SecondArrow(), 14, rivals, false); }), "")
        << "pressed";
    SavePicture(L"gallery-states-scroll-arrow-pressed.bmp");
    ASSERT_TRUE(ReleaseMouse(on, MouseButton::Left));
    ASSERT_TRUE(MoveCursor(Away()));
}

TEST_F(GalleryScrolling, DraggingTheThumbScrollsTheList) {
    // At the top the thumb begins right after the first arrow.
    const RECT r = WindowRect(cover_);
    const POINT grip{(r.left + r.right) / 2, r.top + Arrow() + 4};
    ASSERT_TRUE(MoveCursor(grip));
    ASSERT_TRUE(PressMouse(grip, MouseButton::Left));
    for (int step = 1; step <= 4; ++step) ASSERT_TRUE(MoveCursor({grip.x, grip.y + step * 10}));
    EXPECT_TRUE(WaitUntil([&] { return TopIndex() > 0; }, kLook)) << "the list follows the thumb";
    ASSERT_TRUE(ReleaseMouse({grip.x, grip.y + 40}, MouseButton::Left));
    gallery_->Settle();
    const int dropped = TopIndex();
    EXPECT_GT(dropped, 0);
    ASSERT_TRUE(MoveCursor(Away()));
    gallery_->Settle();
    EXPECT_EQ(TopIndex(), dropped) << "the list stays where the thumb was let go";
}

TEST_F(GalleryScrolling, TheWheelStillScrollsTheList) {
    ASSERT_TRUE(TurnWheel(Centre(ClientRectOnScreen(list_)), -1));
    EXPECT_TRUE(WaitUntil([&] { return TopIndex() > 0; }, kLook)) << "a notch down";
    const int down = TopIndex();
    ASSERT_TRUE(TurnWheel(Centre(ClientRectOnScreen(list_)), 1));
    EXPECT_TRUE(WaitUntil([&] { return TopIndex() < down; }, kLook)) << "a notch up";
    ASSERT_TRUE(MoveCursor(Away()));
}

// A list view wears the skin's face colour behind its rows, and covers over
// its scroll bars: the vertical bar's second arrow normal, hot and pressed,
// frames 13, 16 and 14 of the arrow strip, as a list box's.
TEST_F(GalleryStates, AListViewWearsTheFaceAndSkinnedScrollBars) {
    ShowPage(kBarsPage);
    const std::vector<HWND> views = VisibleDescendantsOfClass(window_, WC_LISTVIEWW);
    ASSERT_EQ(views.size(), 1u);
    HWND view = views[0];
    ASSERT_NE(Style(view) & WS_VSCROLL, 0) << "the view has more rows than it shows";
    HWND cover = VerticalCoverOf(view);
    ASSERT_NE(cover, nullptr) << "the skin's cover over the view's vertical scroll bar";
    const SkinImage arrows = LoadSkinImage(L"scrollbararrow.bmp");
    ASSERT_FALSE(arrows.Empty());
    const COLORREF face = SkinColour(L"Colours", L"ButtonFace");
    EXPECT_EQ(Eventually([&] {
                  const std::optional<Picture> client = CaptureScreenRect(ClientRectOnScreen(view));
                  if (!client) return std::string("no picture of the rows");
                  int faces = 0;
                  for (int y = 0; y < client->height; ++y)
                      for (int x = 0; x < client->width; ++x) faces += client->At(x, y) == face ? 1 : 0;
                  return faces * 2 > client->width * client->height
                             ? std::string()
                             : "only " + std::to_string(faces) + " pixels of the face colour";
              }),
              "")
        << "the face behind the rows";
    const POINT on = OnSecondArrowOf(cover);
    struct Row {
        const char* state;
        std::function<bool()> act;
        int frame;
    };
    const Row rows[] = {
        {"normal", [] { return true; }, 13},
        {"hot", [&] { return MoveCursor({on.x, on.y - 1}) && MoveCursor(on); }, 16},
        {"pressed", [&] { return PressMouse(on, MouseButton::Left); }, 14},
        {"normal after the press",
         [&] { return ReleaseMouse(on, MouseButton::Left) && MoveCursor(Away()); }, 13},
    };
    const std::vector<int> rivals{13, 14, 15, 16};
    for (const Row& r : rows) {
        ASSERT_TRUE(r.act()) << r.state;
        EXPECT_EQ(Eventually([&] { return CheckStripFrame(Shot(cover), SecondArrowOf(cover, arrows), r.frame, rivals,
                                                          false); }),
                  "")
            << r.state;
    }
    SavePicture(L"gallery-states-list-view.bmp");
}

// --- Tab set -----------------------------------------------------------------------------

// The faces of a tab set's tabs from left to right: its tabs hang from its
// top edge, the [Tabs] image upside down, frame 2 for the selected tab and 1
// for the others. Only the top rows are compared (the captions lie lower),
// so each tab is a run of columns showing one frame, between the corners.
struct TabFace {
    int frame;
    POINT centre;
};
std::vector<TabFace> TabSetFaces(HWND tabSet) {
    const RECT client = ClientRectOnScreen(tabSet);
    const std::optional<Picture> shot = CaptureScreenRect(client);
    if (!shot) return {};
    const SlicedFace face{L"tab.bmp", L"Tabs", 5, false, true};
    const std::vector<int> across = SlicedFaceFramesAcross(*shot, shot->height - 2, face, {1, 2});
    std::vector<TabFace> faces;
    int runFrame = 0;
    int runStart = 0;
    for (int x = 0; x <= shot->width; ++x) {
        const int frame = x < shot->width ? across[static_cast<size_t>(x)] : 0;
        if (frame == runFrame) continue;
        if (runFrame != 0 && x - runStart >= 3)
            faces.push_back({runFrame, {client.left + (runStart + x) / 2, client.top + shot->height / 2}});
        runFrame = frame;
        runStart = x;
    }
    return faces;
}

std::string Frames(const std::vector<TabFace>& faces) {
    std::string text;
    for (const TabFace& f : faces) text += std::to_string(f.frame) + " ";
    return text;
}

TEST_F(GalleryStates, ATabSetShowsItsSelectedTabUpsideDown) {
    ShowPage(kBarsPage);
    const std::vector<HWND> sets = VisibleDescendantsOfClass(window_, L"QmTabSet");
    ASSERT_EQ(sets.size(), 1u);
    HWND tabSet = sets[0];
    std::vector<TabFace> faces;
    auto shows = [&](const std::string& want) {
        return Eventually([&] {
            faces = TabSetFaces(tabSet);
            return Frames(faces) == want ? std::string() : "the tabs show frames " + Frames(faces);
        });
    };
    struct Row {
        const char* state;
        int click;  // the tab clicked first, or -1
        const char* frames;
    };
    const Row rows[] = {
        {"the first tab selected", -1, "2 1 1 "},
        {"the second tab clicked", 1, "1 2 1 "},
        {"the first tab clicked again", 0, "2 1 1 "},
    };
    for (const Row& r : rows) {
        if (r.click >= 0) {
            ASSERT_GT(faces.size(), static_cast<size_t>(r.click)) << r.state;
            ASSERT_TRUE(ClickAt(faces[static_cast<size_t>(r.click)].centre)) << r.state;
            ASSERT_TRUE(MoveCursor(Away()));
        }
        EXPECT_EQ(shows(r.frames), "") << r.state;
        if (r.click == 1) SavePicture(L"gallery-states-tab-set.bmp");
    }
}

// --- Date-time pickers -------------------------------------------------------------------

// The skin's arrow button covers a drop-down picker's own: the combo arrow of
// frame 4 while the mouse is over it and the picker is enabled, else of
// frame 1. A picker with a border wears the ButtonShadow line with one
// white line inside it.
TEST_F(GalleryStates, DateTimePickersWearTheSkinsArrowAndBorder) {
    struct Row {
        Page page;
        bool enabled;
        const char* state;
        bool mouseOver;
        int frame;
    };
    const Row rows[] = {
        {kRangesPage, true, "normal", false, 1},
        {kRangesPage, true, "hot", true, 4},
        {kRangesPage, true, "after the mouse left", false, 1},
        {kStatesPage, false, "disabled", false, 1},
        {kStatesPage, false, "disabled under the mouse", true, 1},
    };
    for (const Row& r : rows) {
        ShowPage(r.page);
        HWND picker = nullptr;
        for (HWND candidate : VisibleDescendantsOfClass(window_, L"SysDateTimePick32"))
            if (!(Style(candidate) & DTS_UPDOWN) && (IsWindowEnabled(candidate) != FALSE) == r.enabled)
                picker = candidate;
        ASSERT_NE(picker, nullptr) << r.state;
        const RECT w = WindowRect(picker);
        const POINT arrow{w.right - 4 - GetSystemMetrics(SM_CXHSCROLL) / 2, (w.top + w.bottom) / 2};
        if (r.mouseOver) {
            ASSERT_TRUE(MoveCursor({arrow.x - 1, arrow.y}));
            ASSERT_TRUE(MoveCursor(arrow));
        } else {
            ASSERT_TRUE(MoveCursor(Away()));
        }
        EXPECT_EQ(Eventually([&] { return CheckComboArrowFrame(picker, r.frame); }), "") << r.state;
        EXPECT_EQ(Eventually([&] { return CheckSkinnedBorder(picker, 1); }), "") << r.state << " border";
        if (r.mouseOver && r.enabled) SavePicture(L"gallery-states-date-time-hot.bmp");
    }
    ASSERT_TRUE(MoveCursor(Away()));
}

// --- Track bar ---------------------------------------------------------------------------

// Each tic of a track bar below its thumb: the column through the tic and
// the column three pixels to its right, where no tic is.
struct TicPair {
    std::vector<COLORREF> tic;
    std::vector<COLORREF> beside;
    bool operator==(const TicPair& o) const { return tic == o.tic && beside == o.beside; }
};

std::vector<TicPair> Tics(HWND track, int below) {
    std::vector<TicPair> tics;
    const std::optional<Picture> shot = CaptureScreenRect(ClientRectOnScreen(track));
    if (!shot) return tics;
    auto column = [&](int x) {
        std::vector<COLORREF> c;
        for (int y = below; x >= 0 && x < shot->width && y < shot->height; ++y) c.push_back(shot->At(x, y));
        return c;
    };
    const int count = static_cast<int>(Answer(track, TBM_GETNUMTICS).value_or(0));
    // The first and last tics lie at the ends and have no position of their own.
    for (int i = 0; i + 2 < count; ++i) {
        const int x = static_cast<int>(Answer(track, TBM_GETTICPOS, static_cast<WPARAM>(i)).value_or(-1));
        tics.push_back({column(x), column(x + 3)});
    }
    return tics;
}

TEST_F(GalleryStates, ATrackBarMovedByTheKeyboardKeepsItsNativeTics) {
    ShowPage(kRangesPage);
    HWND track = nullptr;
    for (HWND candidate : VisibleDescendantsOfClass(window_, L"msctls_trackbar32"))
        if (!(Style(candidate) & TBS_VERT)) track = candidate;
    ASSERT_NE(track, nullptr);
    const std::optional<RECT> thumb = RectAnswer(track, TBM_GETTHUMBRECT);
    ASSERT_TRUE(thumb.has_value());
    // A click on the thumb gives the bar the focus without moving it.
    const RECT client = ClientRectOnScreen(track);
    ASSERT_TRUE(ClickAt(Centre(Offset(*thumb, client.left, client.top))));
    gallery_->Settle();
    const int before = static_cast<int>(Answer(track, TBM_GETPOS).value_or(-1));
    const std::vector<TicPair> tics = Tics(track, thumb->bottom);
    ASSERT_GE(tics.size(), 3u);

    gallery_->Keys({VK_RIGHT});
    gallery_->Keys({VK_RIGHT});
    EXPECT_TRUE(WaitUntil([&] { return Answer(track, TBM_GETPOS).value_or(-1) == before + 2; }, kLook))
        << "two steps right from " << before;
    const std::optional<RECT> moved = RectAnswer(track, TBM_GETTHUMBRECT);
    ASSERT_TRUE(moved.has_value());
    EXPECT_GT(moved->left, thumb->left) << "the thumb moves";

    // The thumb is the skin's: the upright thumb strip of five frames.
    const SkinImage thumbs = LoadSkinImage(L"trackthumbh.bmp");
    EXPECT_EQ(Eventually([&] {
                  const std::optional<Picture> shot = CaptureScreenRect(client);
                  return shot ? CheckStripFrame(*shot, {&thumbs, 5, *moved}, 2, AllFrames(5), false)
                              : std::string("no picture");
              }),
              "")
        << "the skin's thumb";

    // The tics are the control's own, unchanged by the move, and drawn.
    const std::vector<TicPair> after = Tics(track, thumb->bottom);
    EXPECT_TRUE(after == tics) << "the tics changed when the thumb moved";
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_NE(after[i].tic, after[i].beside) << "tic " << i << " is not drawn";
    SavePicture(L"gallery-states-track-bar.bmp");
}

} // namespace
} // namespace e2e
