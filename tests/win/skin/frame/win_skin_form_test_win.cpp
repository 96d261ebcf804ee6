// The frame skin on a real window: attached and started as the skin manager
// does it, it keeps the client area, paints the skin's caption rows, answers
// the frame's hit tests, cuts the corners out of the window region, and gives
// everything back exactly when it lets the window go.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/form_win.h"
#include "framework/menus_win.h"
#include "framework/private_messages.h"
#include "skin/caption_hint_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/menu/menu_skinning_win.h"
#include "skin/menu/skin_menu_item_painter_win.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"
#include "tests/win/skin/skin_test_support_win.h"
#include "tests/win/support/cursor_win.h"
#include "tests/win/support/gui_counts_win.h"

namespace qm {
namespace {

// Tests the frame skin by loading a stored skin into data_, showing a dialog-style TForm with a
// system menu at a fixed client size, and recording its plain window size and style before any
// skin. Skin() then builds a TWinSkinForm for the window, attaches the data and the form, sends
// CM_SKINSTART and repaints the frame synchronously, so each test starts from a running skin.
// Tests compare the window with the skin's border bitmaps, send it hit-test and non-client
// messages, and check what Unskin, a skin reload, window destruction or many skin rounds leave
// behind. Pump and PumpFor drain the queue; WindowSize and ClientSize read outer and client sizes.
constexpr int kClientWidth = 300;
constexpr int kClientHeight = 200;

void Pump() {
    MSG msg;
    // PeekMessageW returns at once on an empty queue, so this drains what is pending and never
    // waits.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

SIZE WindowSize(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return {r.right - r.left, r.bottom - r.top};
}

SIZE ClientSize(HWND w) {
    RECT r;
    GetClientRect(w, &r);
    // A client rectangle always starts at 0,0, so right and bottom are its width and height.
    return {r.right, r.bottom};
}

class FrameSkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(test::LoadPacked(data_, test::LunaMetallicSkin())) << "the stored skin loads";
        form_ = std::make_unique<TForm>(nullptr);
        form_->SetBorderStyle(bsDialog);
        // The system menu is the only border icon, so the caption has just the close button from
        // the system.
        form_->SetBorderIcons(1u << biSystemMenu);
        form_->SetCaption("Frame test");
        form_->SetClientWidth(kClientWidth);
        form_->SetClientHeight(kClientHeight);
        form_->SetPosition(poDesigned);
        form_->SetLeft(40);
        form_->SetTop(40);
        form_->Show();
        Pump();
        window_ = form_->Handle();
        ASSERT_NE(window_, nullptr);
        // The unskinned size and style, kept as the baseline that Unskin must restore.
        plainWindow_ = WindowSize(window_);
        plainStyle_ = GetWindowLongW(window_, GWL_STYLE);
    }
    void TearDown() override {
        // The skin is destroyed before the form, while the window it holds still exists.
        skin_.reset();
        form_.reset();
        Pump();
    }

    void Skin() {
        skin_ = std::make_unique<TWinSkinForm>(window_, GetModuleHandleW(nullptr), "");
        skin_->Attach(data_, form_.get());
        SendMessageW(window_, CM_SKINSTART, 0, 1000);
        RedrawWindow(window_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        Pump();
    }

    const TSkinObjects& Objects() { return SkinObjects(data_); }

    // Declared first, so it is built before data_ and destroyed after it.
    test::SkinEngineScope engine_;
    TSkinData data_{nullptr};
    std::unique_ptr<TForm> form_;
    std::unique_ptr<TWinSkinForm> skin_;
    HWND window_ = nullptr;
    SIZE plainWindow_{};
    LONG plainStyle_ = 0;
};

TEST_F(FrameSkinTest, KeepsTheClientAndSizesTheFrameFromTheSkin) {
    Skin();
    const FrameMetrics& m = skin_->Metrics();
    EXPECT_GT(m.caption, 0);
    // The top piece stacks Frame images vertically, so one image's height is the caption height,
    // e.g. 60 / 2 = 30; the left piece sets its frames side by side, so width is divided instead.
    EXPECT_EQ(m.caption, Objects().BorderTop->Bitmap.Height() / Objects().BorderTop->Frame);
    EXPECT_EQ(m.left, Objects().BorderLeft->Bitmap.Width() / Objects().BorderLeft->Frame);
    const SIZE client = ClientSize(window_);
    EXPECT_EQ(client.cx, kClientWidth);
    EXPECT_EQ(client.cy, kClientHeight);
    const SIZE outer = WindowSize(window_);
    // Only the frame changes: outer width is the client plus both side borders, outer height the
    // client plus caption and bottom border.
    EXPECT_EQ(outer.cx, kClientWidth + m.left + m.right);
    EXPECT_EQ(outer.cy, kClientHeight + m.caption + m.bottom);
    EXPECT_EQ(skin_->SkinState(), fsRunning);
    EXPECT_EQ(SendMessageW(window_, CM_SKINQUERY, 0, 0), 1) << "a skinned window says so";
}

TEST_F(FrameSkinTest, StripsTheSystemMenuStyleWhilePainting) {
    ASSERT_TRUE(plainStyle_ & WS_SYSMENU);
    Skin();
    EXPECT_FALSE(GetWindowLongW(window_, GWL_STYLE) & WS_SYSMENU)
        << "the system neither draws nor hit-tests its own caption buttons";
}

TEST_F(FrameSkinTest, HitTestsTheSkinnedCaption) {
    Skin();
    RECT wr;
    GetWindowRect(window_, &wr);
    const FrameMetrics& m = skin_->Metrics();
    const struct {
        const char* context;
        int x, y;
        LRESULT expected;
    } rows[] = {
        {"middle of the caption", (wr.right - wr.left) / 2, m.caption / 2, HTCAPTION},
        {"the client area", (wr.right - wr.left) / 2, m.caption + 20, HTCLIENT},
        {"the caption's last row", (wr.right - wr.left) / 2, m.caption - 1, HTCAPTION},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        const LPARAM at = MAKELPARAM(wr.left + r.x, wr.top + r.y);
        EXPECT_EQ(SendMessageW(window_, WM_NCHITTEST, 0, at), r.expected);
    }
}

TEST_F(FrameSkinTest, PaintsTheCaptionRowsOfTheTopPiece) {
    Skin();
    SetForegroundWindow(window_);
    SendMessageW(window_, WM_NCACTIVATE, TRUE, 0);
    Pump();
    const TDataSkinBorder& top = *Objects().BorderTop;
    ASSERT_FALSE(top.Bitmap.Empty());
    // Height of one image in the top piece; window row y is compared with image row y, as only the
    // width is stretched.
    const int frameHeight = top.Bitmap.Height() / top.Frame;
    // A column right of the caption text and left of the buttons: the top
    // piece's stretched middle, one image column per row.
    const int width = WindowSize(window_).cx;
    // Ninety pixels in from the right edge: past the caption text and left of the buttons, so the
    // stretched middle of the piece is shown there.
    const int x = width - 90;
    const int sourceX = top.Bitmap.Width() / 2;
    HDC dc = GetWindowDC(window_);
    int differing = 0;
    std::string first;
    for (int y = 0; y < frameHeight; ++y) {
        const COLORREF expected = top.Bitmap.Pixel(sourceX, y);
        // Magenta pixels are the skin's transparent key, not painted colours, so they are skipped.
        if (expected == kSkinMagenta) continue;
        const COLORREF shown = GetPixel(dc, x, y);
        // Counts every differing row but keeps the text of the first one only, to keep the failure
        // message short.
        if (shown != expected && differing++ == 0)
            first = "row " + std::to_string(y) + ": " + test::Hex(shown) + " instead of " + test::Hex(expected);
    }
    ReleaseDC(window_, dc);
    EXPECT_EQ(differing, 0) << first;
}

TEST_F(FrameSkinTest, TheRegionKeysOutTheRoundedCorners) {
    Skin();
    // An empty region for GetWindowRgn to copy into; it returns ERROR when the window has no
    // region.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetWindowRgn(window_, region);
    EXPECT_NE(kind, ERROR) << "the window has a region";
    const SIZE size = WindowSize(window_);
    EXPECT_FALSE(PtInRegion(region, 0, 0)) << "the top-left corner pixel is keyed out";
    EXPECT_FALSE(PtInRegion(region, size.cx - 1, 0)) << "the top-right corner pixel is keyed out";
    EXPECT_TRUE(PtInRegion(region, size.cx / 2, size.cy / 2));
    EXPECT_TRUE(PtInRegion(region, size.cx / 2, 1)) << "the caption's middle";
    DeleteObject(region);
}

TEST_F(FrameSkinTest, TheRegionFollowsTheSizeTheWindowTook) {
    // As when the system holds a window to a minimum size: the first resize
    // ends wider than the skin's frame asked for.
    const int wide = plainWindow_.cx + 60;
    ScopedMessageHook bound(*form_, [wide](TMessage& m, const MessageNext& next) {
        if (m.msg == WM_WINDOWPOSCHANGING) {
            auto* pos = reinterpret_cast<WINDOWPOS*>(m.lParam);
            // Only moves that change the size are held to the minimum width; pure moves pass
            // through.
            if (!(pos->flags & SWP_NOSIZE) && pos->cx < wide) pos->cx = wide;
        }
        next(m);
    });
    Skin();
    const SIZE size = WindowSize(window_);
    ASSERT_EQ(size.cx, wide);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window_, region), ERROR) << "the window has a region";
    // Two pixels in from the new right edge, inside the border of the wider window, not cut off at
    // the width the skin asked for.
    EXPECT_TRUE(PtInRegion(region, size.cx - 2, size.cy / 2)) << "the right border, where the window now ends";
    EXPECT_FALSE(PtInRegion(region, size.cx - 1, 0)) << "the top-right corner pixel is keyed out";
    DeleteObject(region);
}

TEST_F(FrameSkinTest, UnskinGivesEverythingBack) {
    Skin();
    ASSERT_NE(WindowSize(window_).cx, plainWindow_.cx + 1000);
    skin_->Unskin();
    Pump();
    EXPECT_EQ(GetWindowLongW(window_, GWL_STYLE) & WS_SYSMENU, WS_SYSMENU) << "WS_SYSMENU back";
    const SIZE client = ClientSize(window_);
    EXPECT_EQ(client.cx, kClientWidth);
    EXPECT_EQ(client.cy, kClientHeight);
    const SIZE outer = WindowSize(window_);
    EXPECT_EQ(outer.cx, plainWindow_.cx);
    EXPECT_EQ(outer.cy, plainWindow_.cy);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(window_, region), ERROR) << "no window region";
    DeleteObject(region);
    EXPECT_NE(SendMessageW(window_, CM_SKINQUERY, 0, 0), 1) << "the subclass is gone";
    EXPECT_EQ(form_->Color(), clBtnFace) << "the form's colour is back";
}

TEST_F(FrameSkinTest, ASecondSkinLoadReappliesTheFrame) {
    Skin();
    const SIZE before = WindowSize(window_);
    // Loads the same skin again, then tells the window its skin changed.
    ASSERT_TRUE(test::LoadPacked(data_, test::LunaMetallicSkin()));
    SendMessageW(window_, CM_SKINCHANGED, 0, 0);
    Pump();
    EXPECT_EQ(skin_->SkinState(), fsRunning);
    const SIZE after = WindowSize(window_);
    EXPECT_EQ(after.cx, before.cx);
    EXPECT_EQ(after.cy, before.cy);
    const SIZE client = ClientSize(window_);
    EXPECT_EQ(client.cx, kClientWidth);
    EXPECT_EQ(client.cy, kClientHeight);
    // The caption buttons are rebuilt from the reloaded skin, one per system button it defines.
    EXPECT_EQ(skin_->CaptionButtons().size(), Objects().SysButtons.size()) << "buttons made from the new skin";
}

// With xcMenuItem the form's menus (its menu bar and the context menus it
// owns) draw their items in the skin's look; without it they keep their
// own, and letting the window go gives them their own look back.
TEST_F(FrameSkinTest, TheFormsMenusTakeTheSkinsItemsOnlyWithMenuItemSkinning) {
    InstallMenuSkinning();
    auto* bar = new TMainMenu(form_.get());
    TMenuItem* file = NewMenuItem(nullptr, bar->Items(), "&File");
    NewMenuItem(nullptr, *file, "&Open");
    form_->SetMenu(bar);
    auto* context = new TPopupMenu(form_.get());
    TMenuItem* copy = NewMenuItem(nullptr, context->Items(), "&Copy");
    // The current skin controls with menu-item skinning removed; each row adds it back or not.
    const unsigned plain = data_.SkinControls() & ~Bit(xcMenuItem);
    const struct {
        const char* context;
        unsigned controls;
        bool skinned;
    } rows[] = {
        {"frames and menu items", plain | Bit(xcMenuItem), true},
        {"menu items without frames", (plain & ~Bit(xcMainMenu)) | Bit(xcMenuItem), true},
        {"frames without menu items", plain, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        // Set before Skin() so each row's skin starts with that row's controls.
        data_.SetSkinControls(r.controls);
        Skin();
        for (TMenu* menu : {static_cast<TMenu*>(bar), static_cast<TMenu*>(context)}) {
            auto* painter = dynamic_cast<TSkinMenuItemPainter*>(menu->Painter());
            EXPECT_EQ(painter != nullptr, r.skinned) << menu->ClassName();
            if (painter) {
                EXPECT_EQ(painter->Data(), &data_);
            }
        }
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE;
        // FALSE means the item is looked up by command id, not by position.
        ASSERT_TRUE(GetMenuItemInfoW(context->Handle(), copy->Command(), FALSE, &info));
        EXPECT_EQ((info.fType & MFT_OWNERDRAW) != 0, r.skinned) << "the context menu's entry";
        // Unskin and reset end each row, so the next row starts from an unskinned window.
        skin_->Unskin();
        skin_.reset();
        Pump();
        EXPECT_EQ(bar->Painter(), nullptr) << "the bar's items have their own look back";
        EXPECT_EQ(context->Painter(), nullptr) << "the context menu's items have their own look back";
    }
}

void PumpFor(DWORD ms) {
    const DWORD end = GetTickCount() + ms;
    // The difference is cast to int, so it stays correct when the tick count wraps: end 5 and now
    // 0xFFFFFFFE give 7, still positive.
    while (static_cast<int>(end - GetTickCount()) > 0) {
        Pump();
        Sleep(10);
    }
}

TEST_F(FrameSkinTest, AHotCaptionButtonShowsItsHintAfterThePauseAndLeaves) {
    ASSERT_TRUE(data_.Options() & Bit(xoCaptionButtonHint));
    Skin();
    SetForegroundWindow(window_);
    SendMessageW(window_, WM_NCACTIVATE, TRUE, 0);
    Pump();
    TWinSysButton* close = nullptr;
    for (const auto& b : skin_->CaptionButtons())
        if (b->Data().Action == 0 && b->Visible) close = b.get();
    ASSERT_NE(close, nullptr) << "the close button shows";
    RECT wr;
    GetWindowRect(window_, &wr);
    // The button's rectangle is relative to the window, so the window's origin is added to reach
    // screen coordinates.
    const POINT at{wr.left + (close->Rect.left + close->Rect.right) / 2, wr.top + (close->Rect.top + close->Rect.bottom) / 2};
    test::PlaceCursor(at.x, at.y);
    SendMessageW(window_, WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(skin_->HotObject(), close);
    EXPECT_EQ(close->StateValue, TNCObject::stHot);
    // 600 ms pumped is too early for the hint; 1500 ms in total is enough for it to show.
    PumpFor(600);
    HWND hint = CaptionHintWindow(data_);
    EXPECT_TRUE(hint == nullptr || !IsWindowVisible(hint)) << "not before the hint pause";
    PumpFor(900);
    hint = CaptionHintWindow(data_);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(IsWindowVisible(hint));
    wchar_t text[32] = {};
    GetWindowTextW(hint, text, 32);
    EXPECT_STREQ(text, L"Close");
    // No leave message is sent: only the cursor moves, into the client area, while the queue is
    // pumped.
    test::PlaceCursor(wr.left + 5, wr.top + 60);
    PumpFor(400);
    EXPECT_FALSE(IsWindowVisible(hint)) << "leaving the button hides the hint";
    EXPECT_EQ(skin_->HotObject(), nullptr);
    EXPECT_EQ(close->StateValue, TNCObject::stNormal);
}

// Every skin, paint, region and system-menu build gives back its GDI and
// USER objects: the counts after many rounds stay where they were (within a
// few objects the platform keeps cached).
TEST_F(FrameSkinTest, SkinningAndUnskinningLeaksNothing) {
    // Slack for GDI and menu objects the platform keeps cached; windows get none, so any leaked
    // window fails.
    constexpr int kAllowance = 8;
    auto round = [&] {
        Skin();
        // Deactivating and reactivating repaints the frame both ways, so both paint paths run in
        // each round.
        SendMessageW(window_, WM_NCACTIVATE, FALSE, 0);
        SendMessageW(window_, WM_NCACTIVATE, TRUE, 0);
        SetWindowTextW(window_, L"Frame test, renamed");
        RedrawWindow(window_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        skin_->Unskin();
        skin_.reset();
        SetWindowTextW(window_, L"Frame test");
        Pump();
    };
    round();  // the first round makes what stays cached (fonts, classes)
    const test::GuiCounts before = test::CountGuiObjects();
    for (int i = 0; i < 200; ++i) round();
    const test::GuiCounts after = test::CountGuiObjects();
    EXPECT_LE(after.gdi, before.gdi + kAllowance) << "before: " << before << "; after: " << after;
    EXPECT_LE(after.windows, before.windows) << "before: " << before << "; after: " << after;
    EXPECT_LE(after.menus, before.menus + kAllowance) << "before: " << before << "; after: " << after;
}

TEST_F(FrameSkinTest, DestroyingTheWindowEndsTheSkin) {
    Skin();
    // Destroys the window under the skin without calling Unskin.
    form_->DestroyHandle();
    Pump();
    // Destruction alone moves the skin to its finished state.
    EXPECT_EQ(skin_->SkinState(), fsFinished);
}

} // namespace
} // namespace qm
