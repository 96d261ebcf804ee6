// Menus as the platform holds them: the native entries a menu tree makes,
// what a form does with its menu bar, commands, shortcuts, owner-drawn items
// and context menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/handles_win.h"
#include "framework/edit_win.h"
#include "framework/form_win.h"
#include "framework/image_list_win.h"
#include "framework/menus_win.h"
#include "base/text_win.h"
#include "tests/win/upgrader/windows_test_support_win.h"

namespace qm {
namespace {

// Reads an entry's text by its command id. The buffer holds 128 characters and starts empty, so
// the result is an empty string when the read fails.
std::wstring NativeText(HMENU menu, UINT command) {
    wchar_t text[128] = L"";
    GetMenuStringW(menu, command, text, 128, MF_BYCOMMAND);
    return text;
}

// Reads type, state, submenu, id and item data for the entry with this command id (FALSE means by
// command, not by position). cbSize must be set for the call to succeed, and on failure the fields
// stay zero from the value-initialised struct.
MENUITEMINFOW NativeInfo(HMENU menu, UINT command) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_ID | MIIM_DATA;
    GetMenuItemInfoW(menu, command, FALSE, &info);
    return info;
}

class Menus : public testing::Test {
protected:
    test::ApplicationScope app_{"Menu test"};
};

TEST_F(Menus, NativeEntriesShowEveryItemState) {
    TMainMenu menu(nullptr);
    // NewMenuItem appends a new item with that caption under the given parent. Here File goes on
    // the bar, and the next items go under File.
    TMenuItem* file = NewMenuItem(nullptr, menu.Items(), "&File");
    TMenuItem* open = NewMenuItem(nullptr, *file, "&Open");
    open->SetShortCut(ShortCut('O', scCtrl));
    TMenuItem* checked = NewMenuItem(nullptr, *file, "&Checked");
    checked->SetChecked(true);
    TMenuItem* disabled = NewMenuItem(nullptr, *file, "&Disabled");
    disabled->SetEnabled(false);
    TMenuItem* byDefault = NewMenuItem(nullptr, *file, "De&fault");
    byDefault->SetDefault(true);
    TMenuItem* line = NewMenuItem(nullptr, *file, "-");
    TMenuItem* radio = NewMenuItem(nullptr, *file, "&Radio");
    radio->SetRadioItem(true);
    TMenuItem* hidden = NewMenuItem(nullptr, *file, "&Hidden");
    hidden->SetVisible(false);

    HMENU bar = menu.Handle();
    ASSERT_NE(bar, nullptr);
    // Only File sits at the top level, so the bar has one native entry. Looking it up by File's
    // command gives File's own popup handle as its submenu.
    EXPECT_EQ(GetMenuItemCount(bar), 1);
    EXPECT_EQ(NativeInfo(bar, file->Command()).hSubMenu, file->Handle()) << "the bar entry opens the submenu";
    HMENU sub = file->Handle();
    // Seven items were added under File, but Hidden is invisible, so six entries exist.
    EXPECT_EQ(GetMenuItemCount(sub), 6) << "the hidden item has no entry";
    struct Row { const char* context; TMenuItem* item; std::wstring text; UINT type; UINT state; };
    // Each row gives the expected text, the type bits and the state bits. A shortcut appears after
    // a tab in the entry's text.
    const Row rows[] = {
        {"shortcut after a tab", open, L"&Open\tCtrl+O", 0, 0},
        {"checked", checked, L"&Checked", 0, MFS_CHECKED},
        {"disabled is greyed", disabled, L"&Disabled", 0, MFS_GRAYED},
        {"default", byDefault, L"De&fault", 0, MFS_DEFAULT},
        {"separator", line, L"", MFT_SEPARATOR, 0},
        {"radio item", radio, L"&Radio", MFT_RADIOCHECK, 0},
    };
    for (const Row& r : rows) {
        const MENUITEMINFOW info = NativeInfo(sub, r.item->Command());
        // A separator has no text to compare, so only its type, state and data are checked.
        if (r.type != MFT_SEPARATOR) {
            EXPECT_EQ(NativeText(sub, r.item->Command()), r.text) << r.context;
        }
        // The masks compare only the listed bits, so other flags Windows sets on an entry do not
        // affect the result.
        EXPECT_EQ(info.fType & (MFT_SEPARATOR | MFT_RADIOCHECK | MFT_OWNERDRAW), r.type) << r.context;
        EXPECT_EQ(info.fState & (MFS_CHECKED | MFS_GRAYED | MFS_DEFAULT), r.state) << r.context;
        // Each native entry's item data is the TMenuItem pointer. FindMenuItem maps the command id
        // back to the same item.
        EXPECT_EQ(info.dwItemData, reinterpret_cast<ULONG_PTR>(r.item)) << r.context;
        EXPECT_EQ(FindMenuItem(r.item->Command()), r.item) << r.context;
    }

    hidden->SetVisible(true);
    // Making Hidden visible inserts its entry again: six becomes seven.
    EXPECT_EQ(GetMenuItemCount(sub), 7) << "a shown item gets its entry back";
    checked->SetChecked(false);
    EXPECT_EQ(NativeInfo(sub, checked->Command()).fState & MFS_CHECKED, 0u) << "a change reaches the entry";
}

// Three AutoCheck radio items share group 1, and Other is a checked radio item in group 2.
// Clicking a group member moves the check within group 1 only, and clicking the checked member
// leaves it checked.
TEST_F(Menus, RadioItemsOfAGroupCheckOneAtATime) {
    TPopupMenu menu(nullptr);
    std::vector<TMenuItem*> items;
    for (const char* caption : {"&Small", "&Normal", "&Large"}) {
        TMenuItem* item = NewMenuItem(nullptr, menu.Items(), caption);
        item->SetRadioItem(true);
        item->SetAutoCheck(true);
        item->SetGroupIndex(1);
        items.push_back(item);
    }
    TMenuItem* other = NewMenuItem(nullptr, menu.Items(), "&Other group");
    other->SetRadioItem(true);
    other->SetGroupIndex(2);
    other->SetChecked(true);

    items[0]->SetChecked(true);
    items[2]->Click();
    EXPECT_FALSE(items[0]->Checked()) << "clicking another radio item unchecks the group";
    EXPECT_TRUE(items[2]->Checked());
    EXPECT_TRUE(other->Checked()) << "another group keeps its check";
    items[2]->Click();
    EXPECT_TRUE(items[2]->Checked()) << "a checked radio item stays checked when clicked";
}

TEST_F(Menus, ImagesOrAPainterMakeTheEntriesOwnerDrawnButNotTheBar) {
    TMainMenu menu(nullptr);
    TMenuItem* file = NewMenuItem(nullptr, menu.Items(), "&File");
    TMenuItem* open = NewMenuItem(nullptr, *file, "&Open");
    // Without images or a painter, entries stay plain text. Images on the menu make the submenu
    // entries owner-drawn but leave the bar's entries as text.
    EXPECT_EQ(NativeInfo(file->Handle(), open->Command()).fType & MFT_OWNERDRAW, 0u) << "plain menu";
    TImageList images(nullptr);
    menu.SetImages(&images);
    EXPECT_NE(NativeInfo(file->Handle(), open->Command()).fType & MFT_OWNERDRAW, 0u) << "with images";
    EXPECT_EQ(NativeInfo(menu.Handle(), file->Command()).fType & MFT_OWNERDRAW, 0u) << "the bar stays text";
    // The owner-drawn entry still carries its caption, so NativeText reads it unchanged.
    EXPECT_EQ(NativeText(file->Handle(), open->Command()), L"&Open") << "an owner-drawn entry keeps its text";
    menu.SetImages(nullptr);
    EXPECT_EQ(NativeInfo(file->Handle(), open->Command()).fType & MFT_OWNERDRAW, 0u) << "images gone";

    // A painter that reports a fixed 77 by 19 size. Only installing it matters here: the test
    // checks the entries' type.
    struct CountingPainter : TMenuItemPainter {
        void Measure(TMenuItem&, HDC, int& w, int& h) override { ++measured, w = 77, h = 19; }
        void Draw(TMenuItem&, HDC, const RECT&, bool) override { ++drawn; }
        int measured = 0, drawn = 0;
    } painter;
    SetDefaultMenuPainter(&painter);
    EXPECT_NE(NativeInfo(file->Handle(), open->Command()).fType & MFT_OWNERDRAW, 0u) << "the process-wide painter";
    // The painter is process-wide and is a local object, so it is removed before it goes out of
    // scope. The entries must then lose the owner-draw flag.
    SetDefaultMenuPainter(nullptr);
    EXPECT_EQ(NativeInfo(file->Handle(), open->Command()).fType & MFT_OWNERDRAW, 0u) << "painter gone";
}

// A form with a menu bar, shown.
class MenuForm : public Menus {
protected:
    // Builds a 300 by 120 form whose bar holds File and Open, which has Ctrl+O as its shortcut.
    // Each run of Open's OnClick increments opened_, and the tests read that count.
    void SetUp() override {
        form_ = new TForm(nullptr);
        form_->SetCaption("Menu form");
        form_->SetClientWidth(300);
        form_->SetClientHeight(120);
        menu_ = new TMainMenu(form_);
        file_ = NewMenuItem(form_, menu_->Items(), "&File");
        open_ = NewMenuItem(form_, *file_, "&Open");
        open_->SetShortCut(ShortCut('O', scCtrl));
        open_->OnClick = [this](TObject*) { ++opened_; };
        form_->SetMenu(menu_);
        form_->Show();
    }
    void TearDown() override { delete form_; }

    TForm* form_ = nullptr;
    TMainMenu* menu_ = nullptr;
    TMenuItem* file_ = nullptr;
    TMenuItem* open_ = nullptr;
    int opened_ = 0;
};

TEST_F(MenuForm, TheWindowCarriesTheMenuAndItsClientSizeStays) {
    EXPECT_EQ(GetMenu(form_->Handle()), menu_->Handle());
    EXPECT_EQ(test::ClientSize(form_->Handle()).cx, 300);
    // The client size stays 300 by 120 because the bar is added outside the client area: the
    // window grows instead.
    EXPECT_EQ(test::ClientSize(form_->Handle()).cy, 120) << "the menu bar is added outside the client area";
}

TEST_F(MenuForm, CommandsAndShortcutsRunTheItem) {
    // A WM_COMMAND whose low word is Open's command id runs its OnClick once.
    SendMessageW(form_->Handle(), WM_COMMAND, MAKEWPARAM(open_->Command(), 0), 0);
    EXPECT_EQ(opened_, 1) << "WM_COMMAND from the menu";
    // IsShortCut runs the matching item and returns true, so opened_ reaches 2. The Alt variant
    // matches nothing, and a disabled item neither matches nor runs.
    EXPECT_TRUE(menu_->IsShortCut(ShortCut('O', scCtrl)));
    EXPECT_EQ(opened_, 2);
    EXPECT_FALSE(menu_->IsShortCut(ShortCut('O', scAlt))) << "another shift state";
    open_->SetEnabled(false);
    EXPECT_FALSE(menu_->IsShortCut(ShortCut('O', scCtrl))) << "a disabled item";
    EXPECT_EQ(opened_, 2);
}

// A key pressed in a plain top-level window of the program (one without a
// form) runs the shortcut of the form that owns it; with no owning form, or
// while that form is disabled, it runs nothing.
TEST_F(MenuForm, ShortcutsReachPlainWindowsTheFormOwns) {
    // Shift state 0 means a plain F9 press with no Ctrl, Alt or Shift must match.
    open_->SetShortCut(ShortCut(VK_F9, 0));
    enum class Target { Form, OwnedWindow, UnownedWindow };
    struct Row {
        const char* context;
        Target target;
        bool formEnabled;
        int runs;
    };
    const Row rows[] = {
        {"the form itself", Target::Form, true, 1},
        {"a window the form owns", Target::OwnedWindow, true, 1},
        {"a window nobody owns", Target::UnownedWindow, true, 0},
        {"a window of a disabled form", Target::OwnedWindow, false, 0},
    };
    // For every row except the form itself, a plain popup STATIC window is created and destroyed
    // by WindowHandle at the end of the iteration. The owner is either the form or nothing.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        WindowHandle plain;
        if (row.target != Target::Form) {
            const HWND owner = row.target == Target::OwnedWindow ? form_->Handle() : nullptr;
            plain.Reset(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, owner, nullptr,
                                        GetModuleHandleW(nullptr), nullptr));
            ASSERT_TRUE(plain);
        }
        // The enabled state is set in every row because the last row disables the form. It is
        // enabled again after the loop.
        EnableWindow(form_->Handle(), row.formEnabled);
        opened_ = 0;
        // The key message goes to the plain window if one exists, otherwise to the form.
        // TranslateFormKeys must return true exactly when the shortcut ran.
        MSG key{plain ? plain.Get() : form_->Handle(), WM_KEYDOWN, VK_F9, 0, 0, {}};
        EXPECT_EQ(TranslateFormKeys(key), row.runs > 0);
        EXPECT_EQ(opened_, row.runs);
    }
    EnableWindow(form_->Handle(), TRUE);
}

TEST_F(MenuForm, ABarChangeIsAnnouncedToTheWindowAndShown) {
    // What a skin in front of the form sees: the menu-changed notification
    // with the menu's handle.
    std::vector<LPARAM> notices;
    // The hook records the lParam of each CM_MENUCHANGED message. It still calls next, so the
    // form's own handling continues.
    const HookToken token = form_->AddMessageHook([&](TMessage& m, const MessageNext& next) {
        if (m.msg == CM_MENUCHANGED) notices.push_back(m.lParam);
        next(m);
    });
    file_->SetCaption("&Document");
    // Adding an item under Open turns Open into a submenu. That change is also announced with the
    // bar's handle.
    NewMenuItem(form_, *open_, "&Deep");  // a change inside a popup
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.front(), reinterpret_cast<LPARAM>(menu_->Handle()));
    EXPECT_EQ(NativeText(GetMenu(form_->Handle()), file_->Command()), L"&Document");
    // A skin takes the native bar off; the next change hands it back.
    SetMenu(form_->Handle(), nullptr);
    file_->SetCaption("&File");
    EXPECT_EQ(GetMenu(form_->Handle()), menu_->Handle());
    form_->RemoveMessageHook(token);
    // The hook is removed first, so clearing the menu records nothing more.
    form_->SetMenu(nullptr);
    EXPECT_EQ(GetMenu(form_->Handle()), nullptr) << "no menu";
}

TEST_F(MenuForm, OwnerDrawnItemsAreMeasuredAndDrawnByTheirItem) {
    int measured = 0, drawn = 0;
    open_->OnMeasureItem = [&](TObject*, HDC, int& w, int& h) {
        ++measured;
        w = 120;
        h = 22;
    };
    open_->OnDrawItem = [&](TObject*, HDC, const RECT&, bool selected) { drawn += selected ? 10 : 1; };
    menu_->SetOwnerDraw(true);
    // The struct fields are control type, control id, the item's command id, width and height
    // (both 10 to start), and the item pointer as item data, the same as the native entries hold.
    // OnMeasureItem overwrites the size with 120 by 22.
    MEASUREITEMSTRUCT measure{ODT_MENU, 0, open_->Command(), 10, 10, reinterpret_cast<ULONG_PTR>(open_)};
    // The form returns TRUE when it handled the message.
    EXPECT_EQ(SendMessageW(form_->Handle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)), TRUE);
    EXPECT_EQ(measured, 1);
    EXPECT_EQ(measure.itemWidth, 120u);
    EXPECT_EQ(measure.itemHeight, 22u);

    ScopedGetDC dc(form_->Handle());
    // For a menu, hwndItem is the menu handle cast to HWND. With ODS_SELECTED the handler adds 10,
    // so drawn being exactly 10 shows one draw in the selected state.
    DRAWITEMSTRUCT draw{ODT_MENU, 0, open_->Command(), ODA_DRAWENTIRE, ODS_SELECTED,
                        reinterpret_cast<HWND>(file_->Handle()), dc, RECT{0, 0, 120, 22},
                        reinterpret_cast<ULONG_PTR>(open_)};
    EXPECT_EQ(SendMessageW(form_->Handle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)), TRUE);
    EXPECT_EQ(drawn, 10) << "drawn selected";

    // Without events: the standard look measures something sensible.
    open_->OnMeasureItem = nullptr;
    // The size is zeroed so that the default measuring is seen writing its own values.
    measure.itemWidth = measure.itemHeight = 0;
    SendMessageW(form_->Handle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    EXPECT_GT(measure.itemWidth, 40u) << "caption, glyph column and shortcut";
    EXPECT_GE(measure.itemHeight, 16u);
}

TEST_F(MenuForm, AContextMenuOpensOnARightClickAndRunsNothingWhenDismissed) {
    auto* memo = new TMemo(form_);
    memo->SetParent(form_);
    memo->SetBounds(4, 4, 100, 60);
    TPopupMenu popup(nullptr);
    NewMenuItem(nullptr, popup.Items(), "&Copy");
    int shown = 0;
    HWND shownOwner = nullptr;
    popup.OnPopup = [&](TObject*) {
        ++shown;
        // The menu closes itself once it is open.
        test::RunLater(100, [&] {
            shownOwner = GetForegroundWindow();
            EndMenu();
        });
    };
    form_->SetPopupMenu(&popup);
    // WM_CONTEXTMENU carries screen coordinates, so the client point (50, 80) is converted first.
    POINT at{50, 80};
    ClientToScreen(form_->Handle(), &at);
    SendMessageW(form_->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(form_->Handle()), MAKELPARAM(at.x, at.y));
    EXPECT_EQ(shown, 1) << "the form's own context menu";
    // PopupComponent names the control the menu was opened for: here the form.
    EXPECT_EQ(popup.PopupComponent(), form_);
    // With AutoPopup off, the same message opens nothing, and shown stays at 1.
    popup.SetAutoPopup(false);
    SendMessageW(form_->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(form_->Handle()), MAKELPARAM(at.x, at.y));
    EXPECT_EQ(shown, 1) << "AutoPopup off";
    form_->SetPopupMenu(nullptr);
}

TEST_F(Menus, AFreedPopupMenuIsForgottenByItsControls) {
    TForm form(nullptr);
    auto* popup = new TPopupMenu(nullptr);
    form.SetPopupMenu(popup);
    // Deleting the popup clears the form's reference, so PopupMenu() returns nullptr.
    delete popup;
    EXPECT_EQ(form.PopupMenu(), nullptr);
}

TEST_F(Menus, AFreedMainMenuLeavesTheFormWithoutMenu) {
    TForm form(nullptr);
    form.SetClientWidth(200);
    form.SetClientHeight(80);
    auto* menu = new TMainMenu(nullptr);
    NewMenuItem(nullptr, menu->Items(), "&File");
    form.SetMenu(menu);
    form.Show();
    // Freeing the main menu clears both the form's Menu and the window's native menu bar.
    delete menu;
    EXPECT_EQ(form.Menu(), nullptr);
    EXPECT_EQ(GetMenu(form.Handle()), nullptr);
}

} // namespace
} // namespace qm
