// No leaks of window-system objects: after skinned windows with menu bars
// and skinned buttons and group boxes opened and closed, 200 context menus and 200 system menus opened and
// closed, and 50 skin switches, the process holds as many GDI objects,
// windows and menus as before, within a small allowance; and so after 200
// pages of every framework control kind made, skinned, painted and freed
// inside a skinned form.
//
// Windows: 20 here; the 200 windows are opened and closed by the end-to-end
// test of the gallery.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "framework/application_win.h"
#include "framework/button_win.h"
#include "framework/check_controls_win.h"
#include "framework/date_time_picker_win.h"
#include "framework/edit_win.h"
#include "framework/glyph_buttons_win.h"
#include "framework/header_control_win.h"
#include "framework/list_controls_win.h"
#include "framework/list_view_win.h"
#include "framework/progress_bar_win.h"
#include "framework/range_controls_win.h"
#include "framework/status_bar_win.h"
#include "framework/tab_controls_win.h"
#include "framework/tool_bar_win.h"
#include "framework/form_win.h"
#include "framework/image_list_win.h"
#include "framework/menus_win.h"
#include "framework/static_controls_win.h"
#include "skin/controls/control_skinner_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/menu/menu_skinning_win.h"
#include "skin/skin_data.h"
#include "tests/win/skin/controls/control_skin_fixture_win.h"
#include "tests/win/skin/skin_test_support_win.h"
#include "tests/win/support/gui_counts_win.h"
#include "tests/win/upgrader/windows_test_support_win.h"

namespace qm {
namespace {

using test::CountGuiObjects;
using test::GuiCounts;

// Objects the process may gain on the way without a leak: caches filled on
// first use (fonts, brushes), a cursor, the hint window.
constexpr int kGdiAllowance = 10;
constexpr int kWindowAllowance = 2;
constexpr int kMenuAllowance = 2;
constexpr int kWindows = 20;

class GuiResources : public testing::Test {
protected:
    void SetUp() override {
        // The frames and menus skinned as in the program.
        InstallMenuSkinning();
        InstallFrameSkins();
        InstallControlSkins();
        host_ = Application().CreateForm<TForm>();
        host_->SetCaption("Leak host");
        host_->SetClientWidth(300);
        host_->SetClientHeight(150);
        data_ = new TSkinData(host_);
        data_->SetSkinControls(kDefaultSkinControls | Bit(xcMenuItem));
        data_->Loaded();
        ASSERT_TRUE(test::LoadPacked(*data_, test::LunaMetallicSkin()));
        data_->ApplySkin();
        data_->SetActive(true);
        host_->Show();
        test::Pump(400);
        images_ = new TImageList(host_);
        TBitmap strip(32, 16);
        strip.Fill(RGB(0, 128, 255));
        images_->AddMasked(strip, RGB(255, 0, 255));
        popup_ = new TPopupMenu(host_);
        popup_->SetImages(images_);
        NewMenuItem(host_, popup_->Items(), "&Copy")->SetImageIndex(0);
        NewMenuItem(host_, popup_->Items(), "-");
        NewMenuItem(host_, popup_->Items(), "&Paste")->SetShortCut(ShortCut('V', scCtrl));
        host_->SetPopupMenu(popup_);
    }

    // A sizeable window with a menu bar, a memo, a button and a group box, shown
// and freed again.
    void OpenAndCloseWindow() {
        auto* form = new TForm(nullptr);
        form->SetCaption("Leak window");
        form->SetClientWidth(200);
        form->SetClientHeight(100);
        auto* menu = new TMainMenu(form);
        TMenuItem* file = NewMenuItem(form, menu->Items(), "&File");
        NewMenuItem(form, *file, "&Open")->SetShortCut(ShortCut('O', scCtrl));
        NewMenuItem(form, menu->Items(), "&Help");
        form->SetMenu(menu);
        auto* memo = new TMemo(form);
        memo->SetParent(form);
        memo->SetBounds(4, 4, 150, 60);
        auto* button = new TButton(form);
        button->SetParent(form);
        button->SetBounds(160, 4, 36, 24);
        button->SetCaption("Go");
        auto* group = new TGroupBox(form);
        group->SetParent(form);
        group->SetBounds(4, 66, 190, 30);
        group->SetCaption("Group");
        // Shown and activated as the program's windows are, without asking for
        // the foreground (under Wine without a desktop that waits for the X server).
        form->HandleNeeded();
        form->UpdateBounds();
        ShowWindow(form->Handle(), SW_SHOW);
        test::Pump(5);
        delete form;
        test::Pump(5);
    }

    void OpenContextMenu() {
        test::RunLater(20, [] { EndMenu(); });
        RECT r;
        GetWindowRect(host_->Handle(), &r);
        SendMessageW(host_->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(host_->Handle()),
                     MAKELPARAM(r.left + 40, r.top + 60));
    }

    void OpenSystemMenu() {
        test::RunLater(20, [] { EndMenu(); });
        SendMessageW(host_->Handle(), WM_SYSCOMMAND, SC_KEYMENU, ' ');
        test::Pump(5);
    }

    void SwitchSkin() {
        test::LoadPacked(*data_, test::LunaMetallicSkin());
        data_->ApplySkin();
        test::Pump(300);
    }

    void TearDown() override { RegisterControlSkinner(nullptr); }

    test::ApplicationScope app_{"Leak test"};
    test::SkinEngineScope engine_;
    TForm* host_ = nullptr;
    TSkinData* data_ = nullptr;
    TImageList* images_ = nullptr;
    TPopupMenu* popup_ = nullptr;
};

TEST_F(GuiResources, StayTheSameAfterWindowsMenusAndSkinSwitches) {
    // One round of each first: what is made once and kept is no leak.
    OpenAndCloseWindow();
    OpenContextMenu();
    OpenSystemMenu();
    SwitchSkin();
    const GuiCounts before = CountGuiObjects();
    for (int i = 0; i < kWindows; ++i) OpenAndCloseWindow();
    const GuiCounts afterWindows = CountGuiObjects();
    for (int i = 0; i < 200; ++i) {
        OpenContextMenu();
        OpenSystemMenu();
    }
    const GuiCounts afterMenus = CountGuiObjects();
    for (int i = 0; i < 50; ++i) SwitchSkin();
    const GuiCounts after = CountGuiObjects();
    std::cout << "before:                    " << before << "\n"
              << "after " << kWindows << " windows:          " << afterWindows << "\n"
              << "after 200 + 200 menus:     " << afterMenus << "\n"
              << "after 50 skin switches:    " << after << "\n"
              << "allowance: GDI " << kGdiAllowance << ", windows " << kWindowAllowance << ", menus "
              << kMenuAllowance << "\n";
    EXPECT_LE(afterWindows.gdi - before.gdi, kGdiAllowance) << "windows";
    EXPECT_LE(afterWindows.windows - before.windows, kWindowAllowance) << "windows";
    EXPECT_LE(afterWindows.menus - before.menus, kMenuAllowance) << "windows";
    EXPECT_LE(afterMenus.gdi - afterWindows.gdi, kGdiAllowance) << "menus";
    EXPECT_LE(afterMenus.windows - afterWindows.windows, kWindowAllowance) << "menus";
    EXPECT_LE(afterMenus.menus - afterWindows.menus, kMenuAllowance) << "menus";
    EXPECT_LE(after.gdi - afterMenus.gdi, kGdiAllowance) << "skin switches";
    EXPECT_LE(after.windows - afterMenus.windows, kWindowAllowance) << "skin switches";
    EXPECT_LE(after.menus - afterMenus.menus, kMenuAllowance) << "skin switches";
}

TEST(GuiResourceCount, SeesOneMoreObjectOfEachKind) {
    // The counting itself: one brush, one window, one menu more are seen.
    // The first window of a thread brings the thread's input window along
    // (and takes it when it goes): one stays for the whole count.
    HWND first = CreateWindowW(L"STATIC", L"first", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const GuiCounts before = CountGuiObjects();
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HWND window = CreateWindowW(L"STATIC", L"probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HMENU menu = CreatePopupMenu();
    const GuiCounts with = CountGuiObjects();
    DestroyMenu(menu);
    DestroyWindow(window);
    DeleteObject(brush);
    EXPECT_EQ(with.gdi, before.gdi + 1);
    EXPECT_EQ(with.windows, before.windows + 1);
    EXPECT_EQ(with.menus, before.menus + 1);
    const GuiCounts after = CountGuiObjects();
    DestroyWindow(first);
    EXPECT_EQ(after.gdi, before.gdi);
    EXPECT_EQ(after.windows, before.windows);
    EXPECT_EQ(after.menus, before.menus);
}

// A page of every framework control kind, made inside a skinned form, given
// its control skins as the form skin gives them, painted and freed.
class PageResources : public test::ControlSkinFixture<> {
protected:
    template <class T>
    T* Put(TPanel* page, int left, int top, int width, int height) {
        auto* c = new T(page);
        c->SetParent(page);
        c->SetBounds(left, top, width, height);
        return c;
    }

    void OpenAndClosePage() {
        auto* page = new TPanel(form_.get());
        page->SetParent(form_.get());
        page->SetBounds(0, 0, 400, 280);
        Put<TButton>(page, 4, 4, 80, 25)->SetCaption("Button");
        Put<TBitBtn>(page, 88, 4, 80, 25)->SetCaption("Bit");
        Put<TCheckBox>(page, 172, 4, 90, 17)->SetChecked(true);
        Put<TRadioButton>(page, 266, 4, 90, 17)->SetChecked(true);
        Put<TGroupBox>(page, 4, 34, 120, 60)->SetCaption("Group");
        Put<TEdit>(page, 130, 34, 100, 21)->SetText("Edit");
        StringVector lines;
        for (int i = 1; i <= 30; ++i) lines.push_back("Line " + std::to_string(i));
        Put<TMemo>(page, 236, 34, 150, 60)->Lines().SetLines(lines);
        Put<TListBox>(page, 4, 100, 120, 60)->Items().SetLines(lines);
        auto* combo = Put<TComboBox>(page, 130, 100, 100, 21);
        combo->Items().SetLines({"One", "Two"});
        combo->SetItemIndex(0);
        Put<TProgressBar>(page, 130, 130, 100, 16)->SetPosition(40);
        Put<TTrackBar>(page, 236, 100, 150, 40);
        auto* tabs = Put<TPageControl>(page, 4, 166, 200, 70);
        for (const char* caption : {"First", "Second"}) {
            auto* sheet = new TTabSheet(page);
            sheet->SetCaption(caption);
            sheet->SetPageControl(tabs);
        }
        tabs->SetTabIndex(0);
        Put<THeaderControl>(page, 210, 166, 180, 20);
        Put<TListView>(page, 210, 190, 180, 46);
        Put<TDateTimePicker>(page, 4, 240, 120, 21);
        Put<TToolBar>(page, 130, 240, 120, 26);
        Put<TStatusBar>(page, 0, 262, 400, 18);
        SkinChildControls(*skin_);
        RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        test::Pump(5);
        delete page;
        test::Pump(5);
    }
};

TEST_F(PageResources, StayTheSameAfterPagesOfEveryControlKind) {
    MakeForm("Page host", 400, 280);
    ShowForm();
    StartFormSkin();
    test::Pump(5);
    // One page first: what is made once and kept (the skin's images of each
    // kind, made on first use) is no leak.
    OpenAndClosePage();
    const GuiCounts before = CountGuiObjects();
    for (int i = 0; i < 200; ++i) OpenAndClosePage();
    const GuiCounts after = CountGuiObjects();
    std::cout << "before:           " << before << "\n"
              << "after 200 pages:  " << after << "\n"
              << "allowance: GDI " << kGdiAllowance << ", windows " << kWindowAllowance << ", menus "
              << kMenuAllowance << "\n";
    EXPECT_LE(after.gdi - before.gdi, kGdiAllowance);
    EXPECT_LE(after.windows - before.windows, kWindowAllowance);
    EXPECT_LE(after.menus - before.menus, kMenuAllowance);
}

} // namespace
} // namespace qm
