// Popup-menu windows skinned through the skin manager: the frame and the
// background from the skin's MenuBackground image (on the screen and through
// WM_PRINT), the system look when the skin data does not skin that kind of
// menu, and bar popups marked as such.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/private_messages.h"
#include "framework/window_class_win.h"
#include "skin/manager/skin_manage_win.h"
#include "skin/menu/menu_skinning_win.h"
#include "skin/menu/win_skin_menu_win.h"
#include "skin/skin_objects_win.h"
#include "tests/win/skin/skin_test_support_win.h"

namespace qm {
namespace {

using test::Hex;

const wchar_t kOwnerClass[] = L"QmPopupMenuTestOwner";

// The owner needs no handling of its own. The skin manager's hook does the work on the popup.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// What a timer saw of the open popup while the menu loop ran.
struct Seen {
    bool found = false;
    bool tracked = false;
    bool marked = false;
    LRESULT query = 0;
    int width = 0, height = 0;
    std::vector<COLORREF> screen;   // (0,0), (1,1), (w-1,h-1), (w-2,h/2)
    std::vector<COLORREF> printed;  // the same points from WM_PRINT
};

// Seen is a function-local static shared with the timer callback. SetUp resets it for each test.
Seen& Observed() {
    static Seen seen;
    return seen;
}

BOOL CALLBACK FindVisiblePopup(HWND w, LPARAM p) {
    wchar_t cls[16] = {};
    // The class name is compared against the system's popup-menu window class. The 16-character
    // buffer holds it, and a longer name would be cut short and not match.
    if (IsWindowVisible(w) && GetClassNameW(w, cls, 16) && lstrcmpW(cls, L"#32768") == 0) {
        *reinterpret_cast<HWND*>(p) = w;
        // Returning FALSE stops the enumeration at the first visible popup.
        return FALSE;
    }
    return TRUE;
}

HWND OpenPopup() {
    HWND found = nullptr;
    // Only top-level windows of this thread are searched, and the popup the menu loop shows is one
    // of them.
    EnumThreadWindows(GetCurrentThreadId(), FindVisiblePopup, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::vector<COLORREF> Points(HDC dc, int w, int h) {
    // These are the four points named in Seen, for a window w by h: the two top-left corner
    // pixels, the bottom-right corner, and the middle of the right inner edge.
    return {GetPixel(dc, 0, 0), GetPixel(dc, 1, 1), GetPixel(dc, w - 1, h - 1), GetPixel(dc, w - 2, h / 2)};
}

void CALLBACK LookAtPopup(HWND, UINT, UINT_PTR, DWORD) {
    Seen& seen = Observed();
    HWND popup = OpenPopup();
    // Only the first popup seen is recorded. Later ticks still end the menu.
    if (popup && !seen.found) {
        seen.found = true;
        const TSkinManage* manager = SkinManager();
        // tracked is false when no manager exists.
        seen.tracked = manager && manager->IsPopupMenu(popup);
        for (int i = 0; manager && i < manager->PopupMenuCount(); i++)
            if (manager->PopupMenus(i)->Window() == popup) seen.marked = manager->PopupMenus(i)->Marked();
        // A skinned popup answers CM_SKINQUERY with 1; the system look answers 0.
        seen.query = SendMessageW(popup, CM_SKINQUERY, 0, 0);
        RECT r{};
        GetWindowRect(popup, &r);
        seen.width = r.right - r.left;
        seen.height = r.bottom - r.top;
        // The frame and client are redrawn synchronously, so the screen pixels read next are
        // current.
        RedrawWindow(popup, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetWindowDC(popup);
        seen.screen = Points(dc, seen.width, seen.height);
        ReleaseDC(popup, dc);
        TBitmap printed(seen.width, seen.height, 32);
        {
            BitmapDC memory(printed);
            // The same points are read from a WM_PRINT into a memory bitmap, which shows the skin
            // also answers printing, not only painting on screen.
            SendMessageW(popup, WM_PRINT, reinterpret_cast<WPARAM>(static_cast<HDC>(memory)),
                         PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
            seen.printed = Points(memory, seen.width, seen.height);
        }
    }
    // EndMenu runs on every tick, so the first tick (at 150 ms) always closes the menu. A popup
    // not yet visible by then leaves found false.
    EndMenu();
}

class SkinnedPopupMenu : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::LoadPacked(data_, test::LunaMetallicSkin()));
        // Menu skinning is installed, and the manager is set up with the skin data and its hook,
        // before any popup can open.
        InstallMenuSkinning();
        TSkinManage& manager = EnsureSkinManager();
        manager.RegisterSkinData(data_);
        manager.InstallHook();
        manager.SetEnabled(true);
        RegisterOwnWindowClass(kOwnerClass, OwnerProc);
        owner_ = CreateWindowExW(0, kOwnerClass, L"Popup owner", WS_POPUP, 60, 60, 200, 100, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        Observed() = Seen{};
    }
    void TearDown() override {
        FreeSkinManager();
        // The popup factory is reset to empty so the next test starts without this one's setup.
        RegisterPopupMenuSkinFactory({});
        if (owner_) DestroyWindow(owner_);
    }

    void ShowContextMenu() {
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, 1, L"Cut");
        AppendMenuW(menu, MF_STRING, 2, L"Copy");
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, 3, L"Paste");
        // TrackPopupMenuEx blocks in the menu loop until LookAtPopup's EndMenu closes it. The
        // timer is killed only afterwards.
        const UINT_PTR timer = SetTimer(nullptr, 0, 150, LookAtPopup);
        TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_TOPALIGN, 120, 120, owner_, nullptr);
        KillTimer(nullptr, timer);
        DestroyMenu(menu);
    }


    test::SkinEngineScope engine_;
    TSkinData data_{nullptr};
    HWND owner_ = nullptr;
};

TEST_F(SkinnedPopupMenu, FrameAndBackgroundFromMenuBackground) {
    ShowContextMenu();
    const Seen& seen = Observed();
    ASSERT_TRUE(seen.found) << "the popup opened";
    EXPECT_TRUE(seen.tracked) << "the manager skins it";
    EXPECT_EQ(seen.query, 1) << "it answers that it is skinned";
    const TBitmap image = test::LunaMetallicEntry("menubackground.bmp");
    const int w = image.Width(), h = image.Height();
    // The corners and edges are the image's own at its margins of 3.
    const std::vector<COLORREF> expected = {image.Pixel(0, 0), image.Pixel(1, 1), image.Pixel(w - 1, h - 1),
                                            image.Pixel(w - 2, h / 2)};
    ASSERT_EQ(seen.screen.size(), expected.size());
    ASSERT_EQ(seen.printed.size(), expected.size());
    const char* names[] = {"top-left corner", "inner light", "bottom-right corner", "right inner edge"};
    for (size_t i = 0; i < expected.size(); i++) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(Hex(seen.screen[i]), Hex(expected[i])) << "on the screen";
        EXPECT_EQ(Hex(seen.printed[i]), Hex(expected[i])) << "through WM_PRINT";
    }
    // Once the popup closed, the manager holds no popup windows.
    EXPECT_EQ(SkinManager()->PopupMenuCount(), 0) << "the closed popup is let go";
}

TEST_F(SkinnedPopupMenu, ContextMenuKeepsTheSystemLookWithoutPopupMenuKind) {
    // Clearing the xcPopupMenu bit leaves the rest of the skin on, but context menus unskinned.
    data_.SetSkinControls(data_.SkinControls() & ~Bit(xcPopupMenu));
    ShowContextMenu();
    const Seen& seen = Observed();
    ASSERT_TRUE(seen.found);
    EXPECT_FALSE(seen.tracked);
    EXPECT_EQ(seen.query, 0);
}

// A host for a bar whose popups open through the manager.
class BarHost : public TMenuBarOwner {
public:
    BarHost(HWND window, TSkinData& data) : window_(window), data_(data) {}
    HWND MenuWindow() const override { return window_; }
    TSkinData& MenuSkinData() const override { return data_; }
    // The rect is fixed and lies within the 200-wide owner window.
    RECT MenuBarRect() const override { return {4, 30, 196, 49}; }
    bool MenuWindowActive() const override { return true; }
    bool MenuRightToLeft() const override { return false; }

private:
    HWND window_;
    TSkinData& data_;
};

TEST_F(SkinnedPopupMenu, BarPopupIsMarked) {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 1, L"Open");
    AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(file), L"&File");
    SetMenu(owner_, bar);
    BarHost host(owner_, data_);
    TWinSkinMenu menuBar(host);
    ASSERT_TRUE(menuBar.BuildItems());
    const UINT_PTR timer = SetTimer(nullptr, 0, 150, LookAtPopup);
    // The bar opens File through TrackItem, and the manager marks the popup as a bar popup.
    menuBar.TrackItem(0);
    KillTimer(nullptr, timer);
    const Seen& seen = Observed();
    ASSERT_TRUE(seen.found);
    EXPECT_TRUE(seen.tracked);
    EXPECT_TRUE(seen.marked) << "opened from the bar";
    // After closing, the manager is back to menu mode 0 and no longer counts menus as opened from
    // the bar.
    EXPECT_EQ(SkinManager()->MenuMode(), 0) << "back to context menus once the popup closed";
    EXPECT_FALSE(SkinManager()->MenuFromBar());
    menuBar.RestoreNativeMenu();
}

} // namespace
} // namespace qm
