// Scroll-bar skins on real windows: a list with more lines than it shows
// gets cover windows over its native bars; a press on a cover runs the
// native scroll loop, so dragging the thumb scrolls the list; unskinning
// and destroying leave no cover and no foreign procedure behind.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/form_win.h"
#include "framework/list_controls_win.h"
#include "framework/list_view_win.h"
#include "framework/private_messages.h"
#include "framework/range_controls_win.h"
#include "skin/controls/combo_list_scrollbar_win.h"
#include "skin/controls/control_skinner_win.h"
#include "skin/controls/skin_scrollbar_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/image_utils_win.h"
#include "skin/skin_objects_win.h"
#include "tests/win/skin/controls/control_skin_fixture_win.h"
#include "tests/win/skin/skin_test_support_win.h"
#include "tests/win/support/cursor_win.h"

namespace qm {
namespace {

using test::Pump;

// Checks the scroll-bar skins by building a list that overflows its height, skinning its host
// through the fixture, and fetching the list's entry with FindControlSkin, cast to
// TSkinScrollbarBase. Tests compare each cover's screen rectangle with the bar the native code
// reports, read pixels from window or client DCs against skin colours or frames of the arrow
// strip, and drive the native scroll loop by posting the move and release into the queue before
// sending the press to the cover. NativeVerticalBar returns the list's vertical bar rectangle in
// screen coordinates, as QueryScrollBarInfo reports it.
RECT NativeVerticalBar(HWND list) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    EXPECT_TRUE(QueryScrollBarInfo(list, OBJID_VSCROLL, info));
    return info.rcScrollBar;
}

class ScrollBarSkinsTest : public test::ControlSkinFixture<> {
protected:
    void TearDown() override {
        ControlSkinFixture::TearDown();
        // Clears the scroll-bar skin maker only after the fixture's own teardown has let the skin
        // and windows go, so no registration carries into the next test.
        RegisterScrollBarSkinMaker(nullptr);
    }

    // A framework form with a list box of 100 lines, skinned.
    TListBox* SkinnedFrameworkList(TListBoxBorderStyle border = lbbsSingle) {
        // A 150-pixel-high list cannot show 100 lines, so the list gets a vertical bar and the
        // skin has a bar to cover; the lines are short, so there is no horizontal bar.
        form_ = std::make_unique<TForm>(nullptr);
        form_->SetClientWidth(300);
        form_->SetClientHeight(220);
        form_->SetPosition(poDesigned);
        auto* list = new TListBox(form_.get());
        list->SetParent(form_.get());
        list->SetBounds(20, 20, 200, 150);
        list->SetBorderStyle(border);
        for (int i = 0; i < 100; ++i) list->Items().Add("Line " + std::to_string(i));
        // The form is shown before the skin starts so the list has a handle to skin; the
        // synchronous repaint of every child followed by Pump means later pixel reads see painted
        // content.
        ShowForm();
        StartFormSkin();
        RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        return list;
    }

    // A plain window with a plain LISTBOX window of 100 lines, skinned.
    HWND SkinnedForeignList() {
        // A STATIC host that is not a framework form, so the list is skinned as a foreign window
        // through the fixture's SkinHost.
        host_ = WindowHandle(CreateWindowExW(0, L"STATIC", L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 320, 260,
                                             nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
        HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY,
                                    20, 20, 200, 150, host_.Get(), nullptr, nullptr, nullptr);
        for (int i = 0; i < 100; ++i) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"A line"));
        // Drains the creation and fill messages before skinning, so the skin sees the list with
        // its bar already shown.
        Pump();
        SkinHost();
        return list;
    }

    // Yields nullptr both when the window has no skin and when its skin is not a scroll-bar skin,
    // since dynamic_cast of a pointer does not throw.
    TSkinScrollbarBase* ScrollSkin(HWND list) { return dynamic_cast<TSkinScrollbarBase*>(skin_->FindControlSkin(list)); }
};

// The cover lies exactly over the native bar, in the list's parent.
void ExpectCoversTheBar(HWND list, const TWScrollbar& cover) {
    // ASSERT here returns from this helper only; the calling test goes on with its own checks.
    ASSERT_TRUE(cover.Showing());
    EXPECT_TRUE(IsWindowVisible(cover.Window()));
    // The cover is a sibling of the list, not its child, so it sits over the list's non-client
    // bar.
    EXPECT_EQ(GetParent(cover.Window()), GetParent(list));
    RECT coverRect;
    GetWindowRect(cover.Window(), &coverRect);
    const RECT bar = NativeVerticalBar(list);
    // Both rectangles are in screen coordinates, so equality means pixel-exact overlap.
    EXPECT_TRUE(EqualRect(&coverRect, &bar)) << coverRect.left << "," << coverRect.top << " " << coverRect.right << ","
                                             << coverRect.bottom << " over " << bar.left << "," << bar.top << " "
                                             << bar.right << "," << bar.bottom;
    // WS_EX_NOPARENTNOTIFY is masked out, so the check holds whether or not the cover carries it;
    // apart from that flag, the cover's only extended style must be WS_EX_TOOLWINDOW.
    EXPECT_EQ(GetWindowLongW(cover.Window(), GWL_EXSTYLE) & ~WS_EX_NOPARENTNOTIFY, WS_EX_TOOLWINDOW);
}

TEST_F(ScrollBarSkinsTest, AFrameworkListBoxWithManyLinesGetsCoveredBars) {
    TListBox* list = SkinnedFrameworkList();
    TSkinScrollbarBase* skin = ScrollSkin(list->Handle());
    ASSERT_NE(skin, nullptr) << "the list box got a scroll-bar skin";
    ASSERT_NE(skin->VerticalCover(), nullptr);
    ExpectCoversTheBar(list->Handle(), *skin->VerticalCover());
    ASSERT_NE(skin->HorizontalCover(), nullptr);
    // The cover object exists even for a bar that is not shown; it is just hidden.
    EXPECT_FALSE(skin->HorizontalCover()->Showing()) << "no horizontal bar, no horizontal cover";
    auto* framework = dynamic_cast<TSkinScrollbar*>(skin);
    ASSERT_NE(framework, nullptr);
    EXPECT_TRUE(framework->BorderMode());
    // The border: the button-shadow colour outside, the face inside it.
    RedrawWindow(list->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    // A window DC, so column 0 and 1 lie in the list's non-client border, row 40 well below its
    // top edge.
    ScopedWindowDC dc(list->Handle());
    // test::Hex turns both sides into text so a failure prints readable colours.
    EXPECT_EQ(test::Hex(GetPixel(dc, 0, 40)), test::Hex(SkinObjects(data_).Colour(ciButtonShadow)));
    EXPECT_EQ(test::Hex(GetPixel(dc, 1, 40)), test::Hex(SkinObjects(data_).Colour(ciButtonFace)));
}

TEST_F(ScrollBarSkinsTest, AListWithoutABorderGetsNoSkinBorder) {
    TListBox* list = SkinnedFrameworkList(lbbsNone);
    auto* skin = dynamic_cast<TSkinScrollbar*>(ScrollSkin(list->Handle()));
    ASSERT_NE(skin, nullptr);
    // With lbbsNone the skin draws no border of its own, but the cover is placed the same way.
    EXPECT_FALSE(skin->BorderMode());
    ExpectCoversTheBar(list->Handle(), *skin->VerticalCover());
}

TEST_F(ScrollBarSkinsTest, APlainListBoxWindowGetsCoveredBars) {
    HWND list = SkinnedForeignList();
    TSkinScrollbarBase* skin = ScrollSkin(list);
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(skin->VerticalCover(), nullptr);
    ExpectCoversTheBar(list, *skin->VerticalCover());
}

TEST_F(ScrollBarSkinsTest, BothBarsGetCoversAndTheCornerBetweenThemTheFace) {
    host_ = WindowHandle(CreateWindowExW(0, L"STATIC", L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 320, 260,
                                         nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
    // No WS_EX_CLIENTEDGE here; both bar styles are set so both bars can show.
    HWND list = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 20, 20, 200, 150,
                                host_.Get(), nullptr, nullptr, nullptr);
    for (int i = 0; i < 100; ++i) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"A line"));
    // An extent of 1000 pixels is wider than the 200-pixel list, so the horizontal bar shows too.
    SendMessageW(list, LB_SETHORIZONTALEXTENT, 1000, 0);
    SkinHost();
    TSkinScrollbarBase* skin = ScrollSkin(list);
    ASSERT_NE(skin, nullptr);
    ASSERT_TRUE(skin->VerticalCover()->Showing());
    ASSERT_TRUE(skin->HorizontalCover()->Showing());
    // Screen rectangles of the two bars; their crossing square is the corner that belongs to
    // neither bar.
    const RECT v = skin->VerticalCover()->BarScreenRect();
    const RECT h = skin->HorizontalCover()->BarScreenRect();
    RECT coverRect;
    GetWindowRect(skin->HorizontalCover()->Window(), &coverRect);
    EXPECT_TRUE(EqualRect(&coverRect, &h)) << "the horizontal cover lies over the horizontal bar";
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    RECT window;
    GetWindowRect(list, &window);
    ScopedWindowDC dc(list);
    // x is the middle of the vertical bar's column and y the middle of the horizontal bar's row,
    // both made relative to the window's top-left for the window DC, which lands inside the corner
    // square.
    const int x = (v.left + v.right) / 2 - window.left;
    const int y = (h.top + h.bottom) / 2 - window.top;
    EXPECT_EQ(test::Hex(GetPixel(dc, x, y)), test::Hex(SkinObjects(data_).Colour(ciButtonFace))) << "the corner";
}

TEST_F(ScrollBarSkinsTest, DraggingTheThumbOnTheCoverScrollsTheList) {
    HWND list = SkinnedForeignList();
    TSkinScrollbarBase* skin = ScrollSkin(list);
    ASSERT_NE(skin, nullptr);
    HWND cover = skin->VerticalCover()->Window();
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(QueryScrollBarInfo(list, OBJID_VSCROLL, info));
    // Coordinates in the cover's client area: the cover lies exactly over the bar, so the bar's
    // left/top is the cover's origin. xyThumbTop and xyThumbBottom are relative to the bar's top,
    // e.g. 20 and 44 give y = 32.
    const int x = (info.rcScrollBar.right - info.rcScrollBar.left) / 2;
    const int y = (info.xyThumbTop + info.xyThumbBottom) / 2;
    ASSERT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0);
    // The native scroll loop reads the mouse from the queue: the drag and the
    // release wait there before the press starts it.
    POINT moved{info.rcScrollBar.left + x, info.rcScrollBar.top + y + 60};
    POINT released = moved;
    ScreenToClient(list, &moved);
    ScreenToClient(list, &released);
    PostMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(moved.x, moved.y));
    PostMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(released.x, released.y));
    // SendMessageW returns only after the native loop has ended, which is why the move and release
    // had to be posted first.
    SendMessageW(cover, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    Pump();
    // Top index 0 was asserted before the press, so any greater value means the drag scrolled the
    // list.
    EXPECT_GT(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0) << "the list scrolled with the thumb";
    ASSERT_TRUE(QueryScrollBarInfo(list, OBJID_VSCROLL, info));
    EXPECT_GT(info.xyThumbTop, y - 10) << "the native thumb moved down";
    // The cover is still shown after the loop ended.
    EXPECT_TRUE(skin->VerticalCover()->Showing());
}

TEST_F(ScrollBarSkinsTest, UnskinRemovesTheCoversAndRestoresTheProcedure) {
    // Releases any earlier host before building this test's own host.
    host_ = WindowHandle();
    HWND list = nullptr;
    LONG_PTR ownProc = 0;
    {
        host_ = WindowHandle(CreateWindowExW(0, L"STATIC", L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 320, 260,
                                             nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
        list = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 20, 20, 200, 150, host_.Get(),
                               nullptr, nullptr, nullptr);
        for (int i = 0; i < 100; ++i) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"A line"));
        // The list's procedure before any skin, the value Unskin must restore.
        ownProc = GetWindowLongPtrW(list, GWLP_WNDPROC);
        SkinHost();
    }
    TSkinScrollbarBase* skin = ScrollSkin(list);
    ASSERT_NE(skin, nullptr);
    HWND cover = skin->VerticalCover()->Window();
    // Skinning replaced the list's window procedure.
    EXPECT_NE(GetWindowLongPtrW(list, GWLP_WNDPROC), ownProc);
    skin_->Unskin();
    Pump();
    EXPECT_FALSE(IsWindow(cover)) << "the cover went with the skin";
    EXPECT_EQ(GetWindowLongPtrW(list, GWLP_WNDPROC), ownProc);
    // With the list's own procedure back, nothing answers the private skin query with a nonzero
    // value.
    EXPECT_EQ(SendMessageW(list, CM_SKINQUERY, 0, 0), 0);
}

TEST_F(ScrollBarSkinsTest, ADestroyedListLeavesNoCoverAndNoSkin) {
    TListBox* list = SkinnedFrameworkList();
    HWND h = list->Handle();
    TSkinScrollbarBase* skin = ScrollSkin(h);
    ASSERT_NE(skin, nullptr);
    HWND cover = skin->VerticalCover()->Window();
    // Hot and pressed on the cover first.
    SendMessageW(cover, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    // Deleting the framework control destroys its window; Pump lets the destruction messages run
    // before the checks.
    delete list;
    Pump();
    EXPECT_EQ(skin_->FindControlSkin(h), nullptr);
    EXPECT_FALSE(IsWindow(cover));
    // Unskin still runs on the form skin after the list's entry is gone.
    skin_->Unskin();
}

TEST_F(ScrollBarSkinsTest, ARecreatedWindowGetsAFreshScrollBarSkin) {
    TListBox* list = SkinnedFrameworkList();
    HWND h = list->Handle();
    ASSERT_NE(ScrollSkin(h), nullptr);
    // The recreation notice goes to the same handle; the skin must then hold a scroll-bar skin for
    // it again, with a cover over the bar.
    SendMessageW(h, CM_RECREATEDWINDOW, 0, 0);
    Pump();
    TSkinScrollbarBase* fresh = ScrollSkin(h);
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh->VerticalCover(), nullptr);
    ExpectCoversTheBar(h, *fresh->VerticalCover());
}

TEST_F(ScrollBarSkinsTest, AListViewTakesTheFaceColourAndGivesItsOwnBack) {
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetPosition(poDesigned);
    auto* view = new TListView(form_.get());
    view->SetParent(form_.get());
    view->SetBounds(10, 10, 200, 120);
    for (int i = 0; i < 60; ++i) view->Items().Add("Item " + std::to_string(i));
    form_->Show();
    Pump();
    HWND h = view->Handle();
    // The list view's own background, saved before any skin, is what Unskin must give back.
    const auto ownBack = SendMessageW(h, LVM_GETBKCOLOR, 0, 0);
    skin_ = std::make_unique<TWinSkinForm>(form_->Handle(), GetModuleHandleW(nullptr), "");
    skin_->Attach(data_, form_.get());
    // The skin is built and started by hand here, as the fixture's StartFormSkin is not used for
    // this form.
    SendMessageW(form_->Handle(), CM_SKINSTART, 0, 1000);
    Pump();
    TSkinControl* skin = skin_->FindControlSkin(h);
    ASSERT_NE(dynamic_cast<TSkinListView*>(skin), nullptr);
    // The list view's skin reports the list-view variant of the scroll-bar skin.
    EXPECT_TRUE(skin->ListViewVariant());
    const auto face = static_cast<LRESULT>(SkinObjects(data_).Colour(ciButtonFace));
    EXPECT_EQ(SendMessageW(h, LVM_GETBKCOLOR, 0, 0), face);
    // After recreation the lookup must again yield a TSkinListView, not a plain scroll-bar skin.
    SendMessageW(h, CM_RECREATEDWINDOW, 0, 0);
    Pump();
    EXPECT_NE(dynamic_cast<TSkinListView*>(skin_->FindControlSkin(h)), nullptr) << "rebuilt in its own variant";
    skin_->Unskin();
    EXPECT_EQ(SendMessageW(h, LVM_GETBKCOLOR, 0, 0), ownBack);
}

// Declared here because the combo test reads the strip before the definition further down.
COLORREF ArrowStripMiddle(const TBitmap& strip, int frame);

TEST_F(ScrollBarSkinsTest, AComboListsBarIsSkinnedAndItsThumbDragsTheList) {
    host_ = WindowHandle(CreateWindowExW(0, L"STATIC", L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 320, 260,
                                         nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
    HWND combo = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 20, 20, 200,
                                 200, host_.Get(), nullptr, nullptr, nullptr);
    for (int i = 0; i < 60; ++i) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"A choice"));
    skin_ = std::make_unique<TWinSkinForm>(host_.Get(), GetModuleHandleW(nullptr), "");
    skin_->Attach(data_, nullptr);
    // Attaches the skinned bar directly to the combo; Control() is the drop-down list window that
    // carries the bar.
    TComboxScrollBar* bar = AttachComboListScrollBar(*skin_, data_, combo);
    ASSERT_NE(bar, nullptr);
    HWND list = bar->Control();
    // Opening the drop-down makes the list visible, so it has a bar to query and paint.
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(QueryScrollBarInfo(list, OBJID_VSCROLL, info));
    // rgstate[0] describes the bar as a whole.
    ASSERT_FALSE(info.rgstate[0] & STATE_SYSTEM_INVISIBLE) << "the open list shows its bar";

    // The first arrow shows frame 9 of the skin's strip, painted into the list's frame.
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    const TBitmap& strip = SkinObjects(data_).ScrollbarArrow()->Bitmap;
    const int arrow = GetSystemMetrics(SM_CXHSCROLL);
    RECT window;
    GetWindowRect(list, &window);
    {
        ScopedWindowDC dc(list);
        // Middle of the bar horizontally and half an arrow below its top, the centre of the first
        // arrow, made relative to the list window for the window DC.
        const int x = (info.rcScrollBar.left + info.rcScrollBar.right) / 2 - window.left;
        const int y = info.rcScrollBar.top + arrow / 2 - window.top;
        EXPECT_EQ(test::Hex(GetPixel(dc, x, y)), test::Hex(ArrowStripMiddle(strip, 9)));
    }

    // These x and y are in screen coordinates, unlike the pair above: the centre of the native
    // thumb.
    const int x = (info.rcScrollBar.left + info.rcScrollBar.right) / 2;
    const int y = info.rcScrollBar.top + (info.xyThumbTop + info.xyThumbBottom) / 2;
    test::PlaceCursor(x, y);
    // Unlike the cover tests, this press returns at once with the skin tracking, so the move and
    // release are sent afterwards instead of posted before.
    SendMessageW(list, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(x, y));
    EXPECT_TRUE(bar->Tracking()) << "a press on the thumb is the skin's to track";
    // The move carries no coordinates; the cursor is placed 40 pixels lower first, and the check
    // afterwards expects the list to have moved.
    test::PlaceCursor(x, y + 40);
    SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, 0);
    SendMessageW(list, WM_LBUTTONUP, 0, 0);
    EXPECT_FALSE(bar->Tracking());
    EXPECT_GT(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0) << "the list followed the thumb";
    // Dragging the bar must not close the drop-down.
    EXPECT_TRUE(IsWindowVisible(list)) << "the drop-down stays open";
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    Pump();
}

// The cover's pixel in the middle of its second arrow, painted now.
COLORREF SecondArrowMiddle(HWND cover) {
    // Repaints the cover synchronously so the pixel read reflects its current state.
    RedrawWindow(cover, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT r;
    GetClientRect(cover, &r);
    const int arrow = GetSystemMetrics(SM_CXHSCROLL);
    ScopedGetDC dc(cover);
    // Client coordinates: horizontally centred, half an arrow above the bottom edge, e.g. a 17x150
    // client with 17-pixel arrows gives (8, 142).
    return GetPixel(dc, r.right / 2, r.bottom - arrow / 2);
}

// The same pixel in a frame of the skin's own arrow strip.
COLORREF ArrowStripMiddle(const TBitmap& strip, int frame) {
    // The strip holds 23 equal frames side by side, numbered from 1; e.g. a 391-pixel strip gives
    // frameWidth 17, and frame 9 is read at x = 8*17 + 8 = 144, at half the strip's height.
    // Integer division drops any leftover columns.
    const int frameWidth = strip.Width() / 23;
    return strip.Pixel((frame - 1) * frameWidth + frameWidth / 2, strip.Height() / 2);
}

// Reads the cover's second arrow while the native scroll loop runs: the loop
// dispatches this window's message before it sees the button's release.
COLORREF g_pressedArrow = CLR_INVALID;
// Globals, because the window procedure has no other way to reach the cover or hand back the
// colour it read.
HWND g_pressedCover = nullptr;
LRESULT CALLBACK ProbeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // WM_APP is only posted by the test, so it marks the moment to read the pressed arrow.
    if (msg == WM_APP) {
        g_pressedArrow = SecondArrowMiddle(g_pressedCover);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

TEST_F(ScrollBarSkinsTest, TheSecondArrowOfAVerticalBarShowsItsHotAndPressedFrames) {
    HWND list = SkinnedForeignList();
    TSkinScrollbarBase* skin = ScrollSkin(list);
    ASSERT_NE(skin, nullptr);
    HWND cover = skin->VerticalCover()->Window();
    const TBitmap& strip = SkinObjects(data_).ScrollbarArrow()->Bitmap;
    ASSERT_FALSE(strip.Empty());
    // Unless the rest, hot and pressed frames differ at this pixel, matching a frame would not
    // prove which state is shown.
    ASSERT_NE(ArrowStripMiddle(strip, 13), ArrowStripMiddle(strip, 16)) << "the frames tell the states apart";
    ASSERT_NE(ArrowStripMiddle(strip, 16), ArrowStripMiddle(strip, 14));
    RECT r;
    GetClientRect(cover, &r);
    const int arrow = GetSystemMetrics(SM_CXHSCROLL);
    // Centre of the second (bottom) arrow in the cover's client coordinates.
    const LPARAM onSecond = MAKELPARAM(r.right / 2, r.bottom - arrow / 2);

    EXPECT_EQ(test::Hex(SecondArrowMiddle(cover)), test::Hex(ArrowStripMiddle(strip, 13))) << "at rest";
    SendMessageW(cover, WM_MOUSEMOVE, 0, onSecond);
    EXPECT_EQ(test::Hex(SecondArrowMiddle(cover)), test::Hex(ArrowStripMiddle(strip, 16))) << "hot";

    WindowHandle probe(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
    // A popup STATIC with its procedure replaced, so a posted WM_APP runs ProbeProc inside the
    // scroll loop.
    SetWindowLongPtrW(probe.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ProbeProc));
    g_pressedCover = cover;
    g_pressedArrow = CLR_INVALID;
    POINT release{r.right / 2, r.bottom - arrow / 2};
    // The release is posted to the list, so its point is mapped from cover client into list client
    // coordinates.
    MapWindowPoints(cover, list, &release, 1);
    // Posted before the release, so the loop dispatches the probe's message while the arrow is
    // still pressed.
    PostMessageW(probe.Get(), WM_APP, 0, 0);
    PostMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(release.x, release.y));
    SendMessageW(cover, WM_LBUTTONDOWN, MK_LBUTTON, onSecond);
    Pump();
    EXPECT_EQ(test::Hex(g_pressedArrow), test::Hex(ArrowStripMiddle(strip, 14))) << "pressed, inside the scroll loop";
    EXPECT_GT(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0) << "the press scrolled a line down";
    // Leaving clears the hot state, so the arrow returns to its rest frame.
    SendMessageW(cover, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(test::Hex(SecondArrowMiddle(cover)), test::Hex(ArrowStripMiddle(strip, 13))) << "after the mouse left";
}

// Moving the window takes the list, its bar and the cover along without
// placing the cover again: a press still reaches the native bar where the
// cover shows it, the second arrow steps one line and the thumb drags.
TEST_F(ScrollBarSkinsTest, APressAfterTheWindowMovedHitsTheBarWhereItIsNow) {
    HWND list = SkinnedForeignList();
    TSkinScrollbarBase* skin = ScrollSkin(list);
    ASSERT_NE(skin, nullptr);
    HWND cover = skin->VerticalCover()->Window();
    // Moves the host only; neither size nor z-order changes.
    SetWindowPos(host_.Get(), nullptr, 90, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    // The cover still lies over the bar at the new position.
    ExpectCoversTheBar(list, *skin->VerticalCover());
    RECT r;
    GetClientRect(cover, &r);
    const int arrow = GetSystemMetrics(SM_CXHSCROLL);
    POINT onSecond{r.right / 2, r.bottom - arrow / 2};
    POINT release = onSecond;
    MapWindowPoints(cover, list, &release, 1);
    PostMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(release.x, release.y));
    SendMessageW(cover, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onSecond.x, onSecond.y));
    Pump();
    // Exactly 1: a press on the arrow steps one line, where a press on the track would page.
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 1) << "one line down, not a page";

    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(QueryScrollBarInfo(list, OBJID_VSCROLL, info));
    // Relative to the bar's top, which is also the cover's client origin since the cover lies on
    // the bar.
    const int y = (info.xyThumbTop + info.xyThumbBottom) / 2;
    POINT moved{onSecond.x, y + 60};
    MapWindowPoints(cover, list, &moved, 1);
    PostMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(moved.x, moved.y));
    PostMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(moved.x, moved.y));
    SendMessageW(cover, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onSecond.x, y));
    Pump();
    // A 60-pixel drag must move the list more than 10 lines, clearly more than the earlier single
    // step.
    EXPECT_GT(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 10) << "the thumb dragged the list";
}

// A scroll-bar control is covered whole; a press on the cover's second arrow
// steps the control once through its own scroll loop.
TEST_F(ScrollBarSkinsTest, AScrollBarControlIsCoveredWholeAndStepsFromTheCover) {
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetClientWidth(300);
    form_->SetClientHeight(120);
    form_->SetPosition(poDesigned);
    auto* bar = new TScrollBar(form_.get());
    bar->SetParent(form_.get());
    // A 200x17 control, wider than high.
    bar->SetBounds(20, 20, 200, 17);
    bar->SetPageSize(10);
    ShowForm();
    StartFormSkin();
    Pump();
    TSkinScrollbarBase* skin = ScrollSkin(bar->Handle());
    ASSERT_NE(skin, nullptr) << "the control has a scroll-bar skin";
    ASSERT_NE(skin->VerticalCover(), nullptr);
    // The single bar is covered by the vertical cover slot, whatever the control's direction; the
    // horizontal slot stays empty.
    EXPECT_EQ(skin->HorizontalCover(), nullptr) << "one cover for the one bar";
    HWND cover = skin->VerticalCover()->Window();
    ASSERT_TRUE(IsWindowVisible(cover));
    RECT coverRect, barRect;
    GetWindowRect(cover, &coverRect);
    GetWindowRect(bar->Handle(), &barRect);
    // The cover takes the control's whole window rectangle, not just a bar inside it.
    EXPECT_TRUE(EqualRect(&coverRect, &barRect)) << "the cover lies over the whole control";

    RECT r;
    GetClientRect(cover, &r);
    // Half an arrow left of the right edge, halfway down: the middle of the right-hand arrow.
    const LPARAM onSecond = MAKELPARAM(r.right - GetSystemMetrics(SM_CXHSCROLL) / 2, r.bottom / 2);
    PostMessageW(bar->Handle(), WM_LBUTTONUP, 0, onSecond);
    SendMessageW(cover, WM_LBUTTONDOWN, MK_LBUTTON, onSecond);
    Pump();
    // One press moves the position one step, from 0 to 1.
    EXPECT_EQ(bar->Position(), 1) << "one step";
}

} // namespace
} // namespace qm
