// The skinned menu bar inside a skinned frame: the frame skin takes the
// window's menu off and draws ours in its strip, hover and press reach the
// bar's items through the frame's tracking, Alt with an access key opens an
// item, and the system menu's items are measured by the skin's rule.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/menus_win.h"
#include "framework/private_messages.h"
#include "framework/window_class_win.h"
#include "skin/frame/frame_menu_painters_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/menu/frame_menu_strip_win.h"
#include "skin/menu/menu_item_paint_win.h"
#include "skin/skin_objects_win.h"
#include "tests/win/skin/skin_test_support_win.h"

namespace qm {
namespace {

using test::Hex;

// These tests build a visible top-level window with a native bar of three popups, File, Edit and
// Help, and skin it with the packed Luna Metallic skin. They then check what the frame does with
// that bar: its own strip takes the native menu's place and gives it back on Unskin, WM_NC* moves
// and presses reach the strip's items, SC_KEYMENU with an access key opens the matching popup, and
// the registered frame menu painters measure a system item. The window procedure records each
// popup that reaches WM_INITMENUPOPUP, which is how a test sees what opened. A thread timer ends
// each modal menu loop.
const wchar_t kClass[] = L"QmFrameMenuStripTest";

// A function-local static shared by Proc and every test; it lives across tests, so SetUp clears it
// once the skin has finished drawing.
std::vector<HMENU>& Opened() {
    static std::vector<HMENU> opened;
    return opened;
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // wParam of WM_INITMENUPOPUP is the popup's handle, so the first entry is the first popup the
    // bar opened.
    if (msg == WM_INITMENUPOPUP) Opened().push_back(reinterpret_cast<HMENU>(wParam));
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Drains this thread's queue so that creation, skin start and redraw messages are handled before a
// check reads state or pixels.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A press or SC_KEYMENU sent to the window enters a modal menu loop, and SendMessageW does not
// return until menu mode ends; this callback, fired 150 ms later, ends it so the test can go on.
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }

class FrameMenuStrip : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::LoadPacked(data_, test::LunaMetallicSkin()));
        RegisterFrameMenuParts();
        RegisterOwnWindowClass(kClass, Proc);
        menu_ = CreateMenu();
        for (const wchar_t* name : {L"&File", L"&Edit", L"&Help"}) {
            HMENU popup = CreatePopupMenu();
            AppendMenuW(popup, MF_STRING, 100, L"First");
            AppendMenuW(menu_, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), name);
        }
        window_ = CreateWindowExW(0, kClass, L"Menu strip", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 260,
                                  nullptr, menu_, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
        // The window and its native menu settle first, so the skin takes over a bar that is
        // already shown.
        Pump();
        skin_ = std::make_unique<TWinSkinForm>(window_, GetModuleHandleW(nullptr), "");
        skin_->Attach(data_, nullptr);
        // Starts the skin on the window; the redraw that follows paints the non-client strip so
        // pixel checks see it.
        SendMessageW(window_, CM_SKINSTART, 0, 1000);
        RedrawWindow(window_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        Pump();
        // Popups opened during setup must not count as ones the test opened.
        Opened().clear();
    }
    void TearDown() override {
        if (skin_) skin_->Unskin();
        skin_.reset();
        if (window_) DestroyWindow(window_);
        Pump();
        // Both registrations are reset to empty values so they do not carry into later tests.
        RegisterMenuStripMaker({});
        RegisterFrameMenuPainters({});
    }

    // dynamic_cast yields null when the frame's bar is not a SkinMenuStrip, which each test
    // asserts first.
    SkinMenuStrip* Strip() { return dynamic_cast<SkinMenuStrip*>(skin_->MenuBar()); }

    // A point of the bar item in screen coordinates, as WM_NC* messages carry it.
    LPARAM ScreenPointOf(int item) {
        RECT window{};
        GetWindowRect(window_, &window);
        const RECT r = Strip()->Bar().Items(item).Rect;
        // Item rects are in window coordinates, the same ones WindowPixel reads; adding the
        // window's top-left gives screen coordinates, e.g. window at (50,50) and item rect 20..60
        // by 30..50 give the point (90,90).
        return MAKELPARAM(window.left + (r.left + r.right) / 2, window.top + (r.top + r.bottom) / 2);
    }

    COLORREF WindowPixel(int x, int y) {
        // A window DC, not a client DC, so the strip in the non-client area is readable at window
        // coordinates.
        HDC dc = GetWindowDC(window_);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(window_, dc);
        return c;
    }

    test::SkinEngineScope engine_;
    TSkinData data_{nullptr};
    HMENU menu_ = nullptr;
    HWND window_ = nullptr;
    std::unique_ptr<TWinSkinForm> skin_;
};

TEST_F(FrameMenuStrip, OurBarReplacesTheWindowsMenu) {
    ASSERT_NE(Strip(), nullptr) << "the frame made our bar";
    EXPECT_EQ(GetMenu(window_), nullptr) << "the native bar is off";
    EXPECT_EQ(Strip()->Bar().Count(), 3);
    EXPECT_GT(skin_->MenuHeight(), 0);
    // The strip shows the MenuBar picture: its face-coloured middle after the
    // last item.
    const RECT last = Strip()->Bar().Items(2).Rect;
    const RECT bar = Strip()->Bar().BarRect();
    // Sampled 20 pixels past the last item, halfway down the bar, where no item covers the
    // picture.
    const COLORREF middle = WindowPixel(last.right + 20, (bar.top + bar.bottom) / 2);
    EXPECT_EQ(Hex(middle), Hex(SkinObjects(data_).Colour(ciButtonFace)));
    // Unskin has to put the native menu back on the window.
    skin_->Unskin();
    EXPECT_EQ(GetMenu(window_), menu_) << "given back";
    skin_.reset();
}

TEST_F(FrameMenuStrip, HoverFramesTheItemAndLeavingClearsIt) {
    ASSERT_NE(Strip(), nullptr);
    const RECT edit = Strip()->Bar().Items(1).Rect;
    const COLORREF hilight = SkinObjects(data_).Colour(ciButtonHilight);
    // The HTMENU hit-test code with a screen point makes the frame's tracking hover item 1, Edit.
    SendMessageW(window_, WM_NCMOUSEMOVE, HTMENU, ScreenPointOf(1));
    EXPECT_NE(skin_->HotObject(), nullptr);
    EXPECT_EQ(Strip()->Bar().Items(1).StateValue, TMenuBtn::stHot);
    EXPECT_EQ(Hex(WindowPixel(edit.left, edit.top)), Hex(hilight));
    SendMessageW(window_, WM_NCMOUSEMOVE, HTMENU, ScreenPointOf(0));
    EXPECT_EQ(Strip()->Bar().Items(1).StateValue, TMenuBtn::stNormal) << "another item takes the hover";
    EXPECT_EQ(Strip()->Bar().Items(0).StateValue, TMenuBtn::stHot);
    // The item's top-left corner loses the hilight colour once the hover moves to item 0.
    EXPECT_NE(Hex(WindowPixel(edit.left, edit.top)), Hex(hilight));
}

TEST_F(FrameMenuStrip, PressOpensTheItemsPopup) {
    ASSERT_NE(Strip(), nullptr);
    const UINT_PTR timer = SetTimer(nullptr, 0, 150, CloseMenu);
    // Returns only after the timer has ended menu mode, so the checks below see the state after
    // the loop.
    SendMessageW(window_, WM_NCLBUTTONDOWN, HTMENU, ScreenPointOf(2));
    KillTimer(nullptr, timer);
    ASSERT_FALSE(Opened().empty());
    EXPECT_EQ(Opened().front(), Strip()->Bar().Items(2).SubMenu);
    EXPECT_EQ(skin_->HotObject(), nullptr) << "menu mode over: nothing hot";
    EXPECT_EQ(Strip()->Bar().Items(2).StateValue, TMenuBtn::stNormal);
}

TEST_F(FrameMenuStrip, AltWithAnAccessKeyOpensThatItem) {
    ASSERT_NE(Strip(), nullptr);
    const UINT_PTR timer = SetTimer(nullptr, 0, 150, CloseMenu);
    // The lParam of SC_KEYMENU carries the key; 'e' matches the access key of &Edit, item 1.
    SendMessageW(window_, WM_SYSCOMMAND, SC_KEYMENU, 'e');
    KillTimer(nullptr, timer);
    ASSERT_FALSE(Opened().empty());
    EXPECT_EQ(Opened().front(), Strip()->Bar().Items(1).SubMenu);
}

TEST_F(FrameMenuStrip, SystemMenuItemsTakeTheSkinsSecondWidthRule) {
    const FrameMenuPainters& painters = RegisteredFrameMenuPainters();
    ASSERT_TRUE(painters.measureItem && painters.drawItem && painters.measureNative && painters.drawNative);
    FrameMenuItem item;
    item.caption = L" Close ";
    item.shortcut = L"Alt+F4";
    item.images = SkinObjects(data_).Glyphs();
    item.image = 3;
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_MENU;
    painters.measureItem(*skin_, item, mis);
    MenuItemView view;
    view.caption = item.caption;
    view.shortcut = item.shortcut;
    view.images = item.images;
    view.imageIndex = item.image;
    TBitmap scratch(10, 10, 32);
    BitmapDC dc(scratch);
    ScopedSelectObject font(dc, MenuFont());
    const TextSize standard = MeasureMenuItem(dc, view);
    // The skin's second rule is the standard measure plus the MenuItem object's LeftWidth plus 12;
    // the height stays standard.
    EXPECT_EQ(static_cast<int>(mis.itemWidth), standard.width + SkinObjects(data_).MenuItem()->LeftWidth + 12);
    EXPECT_EQ(static_cast<int>(mis.itemHeight), standard.height);
}

} // namespace
} // namespace qm
