// The skinned menu bar hosted in a plain window: its items read from the
// window's menu, the native bar taken off and given back, the bar's picture
// from the skin's MenuBar strip, hover frames, and the arrow keys and the
// mouse moving along the bar while a popup is open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/menus_win.h"
#include "framework/window_class_win.h"
#include "skin/manager/skin_manage_win.h"
#include "skin/menu/win_skin_menu_win.h"
#include "skin/skin_objects_win.h"
#include "tests/win/skin/skin_test_support_win.h"
#include "tests/win/support/cursor_win.h"

namespace qm {
namespace {

using test::Hex;

// kCaption and kSide place the bar inside the window the way a form frame would: MenuBarRect runs
// from x = kSide to width - kSide and from y = kCaption down kMenuHeight rows, so the 420-wide
// host gets {4, 30, 416, 49}.
constexpr int kCaption = 30, kSide = 4, kMenuHeight = 19;
const wchar_t kHostClass[] = L"QmMenuBarTestHost";

// The popups the host was asked to fill, in order (WM_INITMENUPOPUP).
std::vector<HMENU>& OpenedPopups() {
    // The list is a function-local static so the window procedure and the tests can share it. It
    // lives across tests, so each test that reads it drains the queue and clears it first.
    static std::vector<HMENU> opened;
    return opened;
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // For WM_INITMENUPOPUP, wParam is the popup handle about to be shown. Recording it lets
    // OpenedItems map each opening back to a bar index. The message still goes on to
    // DefWindowProcW.
    if (msg == WM_INITMENUPOPUP) OpenedPopups().push_back(reinterpret_cast<HMENU>(wParam));
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// A window that shows a bar the way the form skin does, recording what the
// bar tells it.
class HostWindow : public TMenuBarOwner {
public:
    // Hidden unless a test reads the screen: a shown window takes the
    // display's time to come and go.
    HostWindow(TSkinData& data, bool rightToLeft, bool shown = false) : data_(data), rtl_(rightToLeft) {
        RegisterOwnWindowClass(kHostClass, HostProc);
        // The window has no caption and no menu bar of its own in its style. Its screen origin
        // (40, 40) matters to the mouse test, which adds it to the window-relative item rects to
        // get screen points.
        window_ = CreateWindowExW(0, kHostClass, L"Menu bar host", WS_POPUP | (shown ? WS_VISIBLE : 0), 40, 40,
                                  420, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~HostWindow() override {
        if (window_) DestroyWindow(window_);
    }

    HWND MenuWindow() const override { return window_; }
    TSkinData& MenuSkinData() const override { return data_; }
    // The rect is in window coordinates, taken from the window's width only, so it is the same
    // wherever the window sits on the screen.
    RECT MenuBarRect() const override {
        RECT r{};
        GetWindowRect(window_, &r);
        return {kSide, kCaption, r.right - r.left - kSide, kCaption + kMenuHeight};
    }
    // The next three members are public so a test can set what the bar reads (active,
    // stripButtons) and check how often BarMenuClosed ran.
    bool MenuWindowActive() const override { return active; }
    bool MenuRightToLeft() const override { return rtl_; }
    // The tests expect exactly one call for each menu mode, including a command item that opens no
    // popup. They expect none when the bar is freed inside its own loop.
    void BarMenuClosed() override { closed++; }
    std::vector<MenuStripButton> MenuStripButtons() const override { return stripButtons; }

    bool active = true;
    int closed = 0;
    std::vector<MenuStripButton> stripButtons;

private:
    TSkinData& data_;
    bool rtl_;
    HWND window_ = nullptr;
};

// &File, an item without text, &Edit and &View (popups), then &Help (a command).
HMENU MakeBar(bool withCommand = true) {
    // Each popup item gets a fresh two-item popup. The second name is empty, to test an item that
    // takes no width and is never hit. The command ids 100 and 101 repeat in every popup; only the
    // popup handles are compared later.
    HMENU bar = CreateMenu();
    for (const wchar_t* name : {L"&File", L"", L"&Edit", L"&View"}) {
        HMENU popup = CreatePopupMenu();
        AppendMenuW(popup, MF_STRING, 100, L"First");
        AppendMenuW(popup, MF_STRING, 101, L"Second");
        AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), name);
    }
    // Without the command the bar has four items (File, empty, Edit, View), so index 3 is the last
    // one the arrow keys wrap to.
    if (withCommand) AppendMenuW(bar, MF_STRING, 200, L"&Help");
    return bar;
}

// Drops what the menu loops left in the queue.
void DrainMessages() {
    // Messages are dispatched without TranslateMessage until the queue is empty. This keeps
    // leftover keys and timer messages from reaching the next menu loop or the next check.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// The bar items whose popups opened, in order.
std::vector<int> OpenedItems(const TWinSkinMenu& bar) {
    std::vector<int> items;
    for (HMENU popup : OpenedPopups()) {
        // found stays -1 when a recorded popup belongs to none of the bar's items. If two items
        // shared a handle, the last index would win.
        int found = -1;
        for (int i = 0; i < bar.Count(); i++)
            if (bar.Items(i).SubMenu == popup) found = i;
        // There is one entry for each WM_INITMENUPOPUP, so the same item opened twice appears
        // twice.
        items.push_back(found);
    }
    return items;
}

class SkinnedMenuBar : public testing::Test {
protected:
    // ASSERT inside SetUp stops the test before its body runs when the skin fails to load.
    void SetUp() override { ASSERT_TRUE(test::LoadPacked(data_, test::LunaMetallicSkin())); }


    // The bar painted into a bitmap of the window's size.
    static TBitmap PaintBar(TWinSkinMenu& bar, const RECT& barRect) {
        // The bitmap is barRect.right + kSide wide, which is the full window width (416 + 4 =
        // 420), and 10 rows taller than the bar's bottom. This lets pixels around the bar be
        // checked as well as the bar itself.
        TBitmap out(barRect.right + kSide, barRect.bottom + 10, 32);
        // RGB(1, 2, 3) marks pixels the bar never painted. PictureFromTheSkinsMenuBarStrip checks
        // one just left of the bar against it.
        out.Fill(RGB(1, 2, 3));
        {
            // The inner block ends the BitmapDC before the bitmap is returned, so the painting is
            // finished before anyone reads the pixels.
            BitmapDC dc(out);
            bar.Paint(dc, barRect);
        }
        return out;
    }

    // engine_ is declared before data_, so it is built first and destroyed last, around the skin
    // data's whole life.
    test::SkinEngineScope engine_;
    TSkinData data_{nullptr};
};

TEST_F(SkinnedMenuBar, ItemsComeFromTheWindowsMenuWhichIsTakenOff) {
    HostWindow host(data_, false);
    HMENU menu = MakeBar();
    SetMenu(host.MenuWindow(), menu);
    TWinSkinMenu bar(host);
    // BuildItems both reads the items and takes the native bar off the window. It returns true
    // only when there was something to skin.
    ASSERT_TRUE(bar.BuildItems());
    EXPECT_EQ(GetMenu(host.MenuWindow()), nullptr) << "the native bar is taken off";
    // The count of 5 includes the item with no text.
    ASSERT_EQ(bar.Count(), 5);
    // Rows 2 and 3 are popups like row 0, so they are not listed.
    const struct {
        const char* context;
        int index;
        std::wstring caption;
        bool submenu;
        UINT command;
    } rows[] = {
        {"a popup", 0, L"&File", true, 0},
        {"no text", 1, L"", true, 0},
        {"a command", 4, L"&Help", false, 200},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        EXPECT_EQ(bar.Items(r.index).Caption, r.caption);
        EXPECT_EQ(bar.Items(r.index).SubMenu != nullptr, r.submenu);
        // Only command items are checked for their id. Popup items carry the submenu handle
        // instead.
        if (!r.submenu) {
            EXPECT_EQ(bar.Items(r.index).Command, r.command);
        }
    }
    // RestoreNativeMenu puts back the very same HMENU that BuildItems took off.
    bar.RestoreNativeMenu();
    EXPECT_EQ(GetMenu(host.MenuWindow()), menu) << "given back";
}

TEST_F(SkinnedMenuBar, NoMenuNothingToSkin) {
    HostWindow host(data_, false);
    TWinSkinMenu bar(host);
    // No SetMenu was done, so the window has no menu. BuildItems reports false and leaves the bar
    // empty.
    EXPECT_FALSE(bar.BuildItems());
    EXPECT_EQ(bar.Count(), 0);
}

TEST_F(SkinnedMenuBar, LayoutAndHits) {
    HostWindow host(data_, false);
    SetMenu(host.MenuWindow(), MakeBar());
    TWinSkinMenu bar(host);
    ASSERT_TRUE(bar.BuildItems());
    const RECT barRect = host.MenuBarRect();
    // The painted picture is thrown away. The test relies on painting to lay out the item rects
    // that it checks next.
    PaintBar(bar, barRect);
    // With a MenuBar image the first item starts LeftWidth + 4 pixels in from the bar's left edge.
    const int start = FindSkinObjects(data_)->MenuBar()->LeftWidth + 4;
    EXPECT_EQ(bar.Items(0).Rect.left, barRect.left + start);
    EXPECT_EQ(bar.Items(0).Rect.top, barRect.top);
    // Items stop one row above the bar's bottom.
    EXPECT_EQ(bar.Items(0).Rect.bottom, barRect.bottom - 1);
    EXPECT_EQ(bar.Items(1).Rect.right - bar.Items(1).Rect.left, 0) << "an empty caption takes no width";
    // Item 1 has zero width, so Edit begins exactly where File ends.
    EXPECT_EQ(bar.Items(2).Rect.left, bar.Items(0).Rect.right);
    const POINT inEdit{(bar.Items(2).Rect.left + bar.Items(2).Rect.right) / 2, barRect.top + 5};
    EXPECT_EQ(bar.ItemAt(inEdit), 2);
    // Item 1's left edge is the same x as File's right and Edit's left, and the hit goes to Edit
    // (2). A zero-width item can never hold a point.
    EXPECT_EQ(bar.ItemAt({bar.Items(1).Rect.left, barRect.top + 5}), 2) << "the empty item is never hit";
    // A point three pixels from the bar's right end lies past &Help, so nothing is hit.
    EXPECT_EQ(bar.ItemAt({barRect.right - 3, barRect.top + 5}), -1);
}

TEST_F(SkinnedMenuBar, RightToLeftItemsRunFromTheRight) {
    HostWindow host(data_, true);
    SetMenu(host.MenuWindow(), MakeBar());
    TWinSkinMenu bar(host);
    ASSERT_TRUE(bar.BuildItems());
    const RECT barRect = host.MenuBarRect();
    PaintBar(bar, barRect);
    // Right to left, the first item ends RightWidth + 8 in from the bar's right edge, not
    // LeftWidth + 4 from the left.
    const int start = FindSkinObjects(data_)->MenuBar()->RightWidth + 8;
    EXPECT_EQ(bar.Items(0).Rect.right, barRect.right - start);
    // Edit comes after File going leftwards, so its right edge is at or left of File's left edge.
    EXPECT_LT(bar.Items(2).Rect.right, bar.Items(0).Rect.left + 1);
}

TEST_F(SkinnedMenuBar, PictureFromTheSkinsMenuBarStrip) {
    const TBitmap strip = test::LunaMetallicEntry("tabsheet.bmp");  // LunaMetallic's menuBar
    // The strip holds two frames stacked vertically, the active one on top, so each frame is half
    // the strip's height.
    const int frameHeight = strip.Height() / 2;
    HostWindow host(data_, false);
    SetMenu(host.MenuWindow(), MakeBar());
    TWinSkinMenu bar(host);
    ASSERT_TRUE(bar.BuildItems());
    const RECT barRect = host.MenuBarRect();
    for (bool active : {true, false}) {
        SCOPED_TRACE(active ? "active: frame 1" : "inactive: frame 2");
        host.active = active;
        const TBitmap out = PaintBar(bar, barRect);
        // The inactive picture comes from the lower frame, which starts frameHeight rows down.
        const int firstRow = active ? 0 : frameHeight;
        // The first and last rows of the bar are the frame's first and last
        // rows; the middle repeats evenly, so every empty column of a row is
        // the same colour.
        const int x = barRect.right - 20;
        EXPECT_EQ(Hex(out.Pixel(x, barRect.top)), Hex(strip.Pixel(strip.Width() / 2, firstRow)));
        EXPECT_EQ(Hex(out.Pixel(x, barRect.bottom - 1)), Hex(strip.Pixel(strip.Width() / 2, firstRow + frameHeight - 1)));
        // At the bar's left edge the column is the strip's column 0, taken from the middle row of
        // the frame, since the middle rows are repeated.
        EXPECT_EQ(Hex(out.Pixel(barRect.left, barRect.top + 8)), Hex(strip.Pixel(0, firstRow + frameHeight / 2)))
            << "the left cap";
        const int lastItemEnd = bar.Items(4).Rect.right;
        // Each row, from one pixel past the last item to two pixels before the bar's right end,
        // must be a single colour. No stretching artefacts are allowed in the repeated part.
        for (int y = barRect.top; y < barRect.bottom; y++) {
            const COLORREF c = out.Pixel(lastItemEnd + 1, y);
            for (int xx = lastItemEnd + 1; xx < barRect.right - 1; xx++)
                ASSERT_EQ(Hex(out.Pixel(xx, y)), Hex(c)) << "row " << y << " column " << xx;
        }
        // barRect.left - 1 is x = 3, inside the bitmap but outside the bar, so it must still hold
        // the fill colour.
        EXPECT_EQ(Hex(out.Pixel(barRect.left - 1, barRect.top)), Hex(RGB(1, 2, 3))) << "nothing outside the bar";
    }
}

TEST_F(SkinnedMenuBar, CaptionsInTheMenuBarTextColour) {
    HostWindow host(data_, false);
    SetMenu(host.MenuWindow(), MakeBar());
    TWinSkinMenu bar(host);
    ASSERT_TRUE(bar.BuildItems());
    const RECT barRect = host.MenuBarRect();
    const TBitmap out = PaintBar(bar, barRect);
    const COLORREF text = FindSkinObjects(data_)->Colour(ciMenuBarText);
    int inFile = 0;
    const RECT file = bar.Items(0).Rect;
    for (int y = file.top; y < file.bottom; y++)
        for (int x = file.left; x < file.right; x++) inFile += out.Pixel(x, y) == text;
    EXPECT_GT(inFile, 10);
}

TEST_F(SkinnedMenuBar, WithoutMenuBarImageTheMenubarColour) {
    TSkinData plain{nullptr};
    // The skin has only a [Colours] section, so it has no MenuBar object and the bar falls back to
    // the Menubar colour.
    ASSERT_TRUE(test::LoadPacked(plain, test::PackSkin({test::IniEntry("[Colours]\nMenubar=10 20 30\n")})));
    HostWindow host(plain, false);
    SetMenu(host.MenuWindow(), MakeBar());
    TWinSkinMenu bar(host);
    ASSERT_TRUE(bar.BuildItems());
    const RECT barRect = host.MenuBarRect();
    const TBitmap out = PaintBar(bar, barRect);
    EXPECT_EQ(Hex(out.Pixel(barRect.right - 3, barRect.top + 3)), Hex(RGB(10, 20, 30)));
    // Without an image the first item starts 6 pixels in, instead of LeftWidth + 4.
    EXPECT_EQ(bar.Items(0).Rect.left, barRect.left + 6) << "start offset without an image";
}

TEST_F(SkinnedMenuBar, MaximizedMdiChildButtonsInTheStrip) {
    HostWindow host(data_, false);
    SetMenu(host.MenuWindow(), MakeBar());
    TWinSkinMenu bar(host);
    ASSERT_TRUE(bar.BuildItems());
    const RECT barRect = host.MenuBarRect();
    const TSkinObjects& skin = *FindSkinObjects(data_);
    // Buttons are laid out from the bar's right end leftwards, each one frame wide plus a 2-pixel
    // gap, and 2 pixels below the bar's top. A 16-wide frame, for example, lands at x = right -
    // 18.
    int x = barRect.right;
    for (const auto& button : skin.SysButtons) {
        // Only buttons with Visibility 100 and a picture are placed. The frame width is the bitmap
        // width divided by its Frame count.
        if (button->Visibility != 100 || button->Bitmap.Empty()) continue;
        const int w = button->Bitmap.Width() / button->Frame, h = button->Bitmap.Height();
        x -= w + 2;
        host.stripButtons.push_back({button.get(), {x, barRect.top + 2, x + w, barRect.top + 2 + h}});
    }
    ASSERT_EQ(host.stripButtons.size(), 3u) << "our skin's three MDI buttons";
    TSkinManage& manager = EnsureSkinManager();
    // The manager's MDI state is set to false before painting. The strip buttons still appear,
    // because the bar draws what MenuStripButtons returns.
    manager.SetMdiMaximized(false);
    const TBitmap out = PaintBar(bar, barRect);
    EXPECT_FALSE(manager.MdiMaximized()) << "painting leaves the manager's state to the frame";
    // The manager is freed before the pixel checks, which read only the bitmaps.
    FreeSkinManager();
    for (const MenuStripButton& b : host.stripButtons) {
        SCOPED_TRACE(b.data->Action);
        const int w = b.rect.right - b.rect.left, h = b.rect.bottom - b.rect.top;
        // Frame 1, at its own size, magenta keyed out.
        for (int y = 0; y < h; y += 3)
            for (int xx = 0; xx < w; xx += 3) {
                const COLORREF source = b.data->Bitmap.Pixel(xx, y);
                if (source == RGB(255, 0, 255)) continue;
                ASSERT_EQ(Hex(out.Pixel(b.rect.left + xx, b.rect.top + y)), Hex(source)) << xx << ", " << y;
            }
    }
}

TEST_F(SkinnedMenuBar, HotItemIsFramedInButtonHilight) {
    // The window is shown, because the hover frame is read back from its DC rather than from a
    // bitmap.
    HostWindow host(data_, false, true);
    SetMenu(host.MenuWindow(), MakeBar());
    TWinSkinMenu bar(host);
    ASSERT_TRUE(bar.BuildItems());
    // Repaint draws the bar on the window first, so the hot frame has something to be drawn over.
    bar.Repaint();
    // The pixels are read right after this call with no message pumping, so the frame is expected
    // to be drawn by SetItemState itself.
    bar.SetItemState(2, TMenuBtn::stHot);
    const RECT r = bar.Items(2).Rect;
    const COLORREF hilight = FindSkinObjects(data_)->Colour(ciButtonHilight);
    // Item rects are in window coordinates, which is what GetWindowDC uses, so they can be read
    // directly.
    HDC dc = GetWindowDC(host.MenuWindow());
    const COLORREF corner = GetPixel(dc, r.left, r.top);
    const COLORREF edge = GetPixel(dc, r.right - 1, (r.top + r.bottom) / 2);
    ReleaseDC(host.MenuWindow(), dc);
    EXPECT_EQ(Hex(corner), Hex(hilight));
    EXPECT_EQ(Hex(edge), Hex(hilight));
    bar.SetItemState(2, TMenuBtn::stNormal);
    dc = GetWindowDC(host.MenuWindow());
    // The middle of the left edge is part of the frame while hot. Once the state is normal it must
    // no longer be the hilight colour.
    const COLORREF after = GetPixel(dc, r.left, (r.top + r.bottom) / 2);
    ReleaseDC(host.MenuWindow(), dc);
    EXPECT_NE(Hex(after), Hex(hilight)) << "the frame goes with the hover";
}

TEST_F(SkinnedMenuBar, AccessKeys) {
    HostWindow host(data_, false);
    SetMenu(host.MenuWindow(), MakeBar());
    TWinSkinMenu bar(host);
    ASSERT_TRUE(bar.BuildItems());
    // Access keys match either case: 'e' finds &Edit and 'H' finds &Help. A letter with no & match
    // gives -1.
    EXPECT_EQ(bar.ItemWithAccessKey(L'e'), 2);
    EXPECT_EQ(bar.ItemWithAccessKey(L'H'), 4);
    EXPECT_EQ(bar.ItemWithAccessKey(L'x'), -1);
}

struct KeyRow {
    const char* context;
    bool rightToLeft;
    // start is the item TrackItem opens first; opened is the expected order of popups shown.
    int start;
    UINT key;
    std::vector<int> opened;
};

TEST_F(SkinnedMenuBar, ArrowKeysMoveAlongTheBarAndWrap) {
    // MakeBar(false) gives File 0, empty 1, Edit 2, View 3. Right from 0 skips item 1 and opens 2;
    // left from 2 opens 0. In right-to-left mode the two keys swap.
    const KeyRow rows[] = {
        {"right: the next item", false, 0, VK_RIGHT, {0, 2}},
        {"right on the last wraps to the first", false, 3, VK_RIGHT, {3, 0}},
        {"left on the first wraps to the last", false, 0, VK_LEFT, {0, 3}},
        {"left skips the item without text", false, 2, VK_LEFT, {2, 0}},
        {"right to left: left is the next item", true, 0, VK_LEFT, {0, 2}},
        {"right to left: right is the previous item", true, 0, VK_RIGHT, {0, 3}},
        {"escape: no other item", false, 2, VK_ESCAPE, {2}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        HostWindow host(data_, r.rightToLeft);
        SetMenu(host.MenuWindow(), MakeBar(false));
        TWinSkinMenu bar(host);
        ASSERT_TRUE(bar.BuildItems());
        bar.Repaint();
        SetForegroundWindow(host.MenuWindow());
        // Earlier messages are dropped before the record is cleared, so only the popups of this
        // loop are counted.
        DrainMessages();
        OpenedPopups().clear();
        // Both keys are queued before TrackItem blocks in the menu loop. The loop reads the row's
        // key first, then Escape ends menu mode. Anything still left in the queue afterwards is
        // removed by the next DrainMessages.
        PostMessageW(host.MenuWindow(), WM_KEYDOWN, r.key, 0);
        PostMessageW(host.MenuWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
        bar.TrackItem(r.start);
        DrainMessages();
        EXPECT_EQ(OpenedItems(bar), r.opened);
        EXPECT_EQ(host.closed, 1) << "menu mode ends once";
        // After the loop, no item is open and the start item is back to its normal state.
        EXPECT_EQ(bar.OpenIndex(), -1);
        EXPECT_EQ(bar.Items(r.start).StateValue, TMenuBtn::stNormal);
    }
}

// Moves the mouse over another bar item while the first popup is open, then
// closes the second popup.
struct MouseScript {
    // The timer callback gets no user data, so the target point, the tick count and the window are
    // kept in function-local statics.
    static POINT& Target() {
        static POINT p;
        return p;
    }
    static int& Ticks() {
        static int n;
        return n;
    }
    static HWND& Window() {
        static HWND w;
        return w;
    }
    // Tick runs from the menu loop's own dispatching, every 100 ms. Tick 2 moves over Edit, tick 5
    // closes its popup, and after tick 12 EndMenu ends the loop whatever state it is in.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        const int n = ++Ticks();
        if (n == 2) {
            test::PlaceCursor(Target().x, Target().y);
            // The posted move carries no coordinates. The real cursor was placed over the target
            // just before.
            PostMessageW(Window(), WM_MOUSEMOVE, 0, 0);
        } else if (n == 5) {
            PostMessageW(Window(), WM_KEYDOWN, VK_ESCAPE, 0);
        } else if (n > 12) {
            EndMenu();  // never hang the test run
        }
    }
};

TEST_F(SkinnedMenuBar, MouseOverAnotherItemSwitchesPopups) {
    HostWindow host(data_, false);
    SetMenu(host.MenuWindow(), MakeBar(false));
    TWinSkinMenu bar(host);
    ASSERT_TRUE(bar.BuildItems());
    bar.Repaint();
    SetForegroundWindow(host.MenuWindow());
    RECT window{};
    GetWindowRect(host.MenuWindow(), &window);
    const RECT file = bar.Items(0).Rect, edit = bar.Items(2).Rect;
    // Item rects are window-relative, so the window's screen origin is added. The cursor starts
    // over File's middle, 3 rows below its top.
    test::PlaceCursor(window.left + (file.left + file.right) / 2, window.top + file.top + 3);
    MouseScript::Target() = {window.left + (edit.left + edit.right) / 2, window.top + edit.top + 3};
    MouseScript::Ticks() = 0;
    MouseScript::Window() = host.MenuWindow();
    DrainMessages();
    OpenedPopups().clear();
    // A thread timer with no window is dispatched by whatever loop runs on this thread, including
    // the one inside TrackItem.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, MouseScript::Tick);
    bar.TrackItem(0);
    KillTimer(nullptr, timer);
    DrainMessages();
    // File opens first, then Edit after the move, and one menu mode covers both.
    EXPECT_EQ(OpenedItems(bar), (std::vector<int>{0, 2}));
    EXPECT_EQ(host.closed, 1);
}

// The bar freed from inside the menu loop (a window unskinned while its
// popup is open).
std::unique_ptr<TWinSkinMenu>& Victim() {
    // The static owner lets a timer callback destroy the bar while TrackItem is still running on
    // it.
    static std::unique_ptr<TWinSkinMenu> bar;
    return bar;
}
void CALLBACK FreeTheBar(HWND, UINT, UINT_PTR, DWORD) { Victim().reset(); }

TEST_F(SkinnedMenuBar, BarFreedWhileItsPopupIsOpen) {
    HostWindow host(data_, false);
    SetMenu(host.MenuWindow(), MakeBar(false));
    Victim() = std::make_unique<TWinSkinMenu>(host);
    ASSERT_TRUE(Victim()->BuildItems());
    DrainMessages();
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, FreeTheBar);
    // The pointer is taken before tracking, because Victim() is null by the time TrackItem
    // returns.
    TWinSkinMenu* bar = Victim().get();
    bar->TrackItem(0);
    KillTimer(nullptr, timer);
    DrainMessages();
    EXPECT_EQ(Victim(), nullptr);
    // The bar was freed inside its loop, so BarMenuClosed is never called for that tracking.
    EXPECT_EQ(host.closed, 0) << "a bar that is gone tells nobody";
    // A new bar tracks again: nothing of the old tracking is left.
    SetMenu(host.MenuWindow(), MakeBar(false));
    TWinSkinMenu again(host);
    ASSERT_TRUE(again.BuildItems());
    // Escape is queued first, so the new loop ends at once. A single close shows no state of the
    // freed bar got in the way.
    PostMessageW(host.MenuWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
    again.TrackItem(0);
    EXPECT_EQ(host.closed, 1);
}

TEST_F(SkinnedMenuBar, CommandItemSendsItsCommand) {
    HostWindow host(data_, false);
    SetMenu(host.MenuWindow(), MakeBar(true));
    TWinSkinMenu bar(host);
    ASSERT_TRUE(bar.BuildItems());
    DrainMessages();
    // Item 4 is a command, so TrackItem opens no popup. It posts WM_COMMAND with the item's id to
    // the host, which is peeked here before anything dispatches it.
    bar.TrackItem(4);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, host.MenuWindow(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), 200);
    EXPECT_EQ(host.closed, 1);
}

} // namespace
} // namespace qm

namespace qm {
namespace {

// A host whose window belongs to an application form with (or without) a
// main-menu object.
class FormHost : public HostWindow {
public:
    FormHost(TSkinData& data, TMainMenu* menu) : HostWindow(data, false), menu_(menu) {}
    // An application form makes BuildItems read its items from the TMainMenu object rather than
    // from the window's HMENU alone.
    bool HasApplicationForm() const override { return true; }
    // Returning null here is the case where the form has no main-menu object, and BuildItems then
    // refuses to skin.
    TMainMenu* ApplicationMainMenu() const override { return menu_; }

private:
    TMainMenu* menu_;
};

TEST_F(SkinnedMenuBar, ItemsOfTheApplicationsMainMenu) {
    TMainMenu menu(nullptr);
    auto* file = new TMenuItem(&menu);
    file->SetCaption("&File");
    menu.Items().Add(file);
    auto* open = new TMenuItem(&menu);
    open->SetCaption("&Open");
    file->Add(open);
    auto* help = new TMenuItem(&menu);
    help->SetCaption("&Help");
    // Help has no children and is disabled, to check both Enabled and a null SubMenu.
    help->SetEnabled(false);
    menu.Items().Add(help);
    FormHost host(data_, &menu);
    SetMenu(host.MenuWindow(), menu.Handle());
    TWinSkinMenu bar(host);
    ASSERT_TRUE(bar.BuildItems());
    ASSERT_EQ(bar.Count(), 2);
    // Each item keeps a pointer to its TMenuItem, and SubMenu is that item's own handle.
    EXPECT_EQ(bar.Items(0).Item, file);
    EXPECT_EQ(bar.Items(0).SubMenu, file->Handle());
    EXPECT_EQ(bar.Items(0).Caption, L"&File");
    EXPECT_EQ(bar.Items(1).Item, help);
    EXPECT_FALSE(bar.Items(1).Enabled);
    EXPECT_EQ(bar.Items(1).SubMenu, nullptr) << "an entry without children opens nothing";
    bar.RestoreNativeMenu();
    // The window is cleared of the handle, because DestroyWindow destroys a menu still attached to
    // it. That handle belongs to the TMainMenu object.
    SetMenu(host.MenuWindow(), nullptr);
}

TEST_F(SkinnedMenuBar, FormWithoutMainMenuObjectIsLeftAlone) {
    FormHost host(data_, nullptr);
    HMENU native = MakeBar();
    SetMenu(host.MenuWindow(), native);
    TWinSkinMenu bar(host);
    // With no main-menu object, BuildItems reports false and does not touch the window's menu.
    EXPECT_FALSE(bar.BuildItems());
    EXPECT_EQ(GetMenu(host.MenuWindow()), native) << "the native bar stays";
}

} // namespace
} // namespace qm
