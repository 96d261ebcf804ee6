#pragma once
// The skinned menu bar of one window: the window's menu bar is taken off the
// window and drawn by us inside the non-client strip below the caption, as a
// row of TMenuBtn items over the skin's MenuBar picture. Opening an item runs
// its popup with a message filter that lets the arrow keys and the mouse move
// along the bar (TrackItem).
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/bitmap_win.h"
#include "skin/menu/menu_bar_layout.h"
#include "skin/menu/menu_bar_owner_win.h"

namespace qm {

class TWinSkinMenu;
class TMenuItem;
class TSkinObjects;

// One item of the bar.
class TMenuBtn {
public:
    enum State { stNormal = 1, stHot = 2, stPressed = 3 };

    TMenuBtn(TWinSkinMenu& bar, int index) : Index(index), bar_(bar) {}
    TMenuBtn(const TMenuBtn&) = delete;
    TMenuBtn& operator=(const TMenuBtn&) = delete;

    // Its part of the bar's picture, framed when hot or pressed, with its
    // caption, on the window's own DC.
    void Paint();

    RECT Rect{};  // window coordinates
    bool Visible = true;
    int StateValue = stNormal;
    const int Index;
    std::wstring Caption;
    bool Enabled = true;
    HMENU SubMenu = nullptr;
    UINT Command = 0;
    TMenuItem* Item = nullptr;  // the application's menu item, when known

private:
    TWinSkinMenu& bar_;
};

class TWinSkinMenu {
public:
    explicit TWinSkinMenu(TMenuBarOwner& owner);
    ~TWinSkinMenu();
    TWinSkinMenu(const TWinSkinMenu&) = delete;
    TWinSkinMenu& operator=(const TWinSkinMenu&) = delete;

    // Reads the bar's items from the window's menu (or the one remembered),
    // taking caption, state and submenu from the application's menu entry
    // of the same command where there is one, then takes the menu bar off
    // the window. False when there is nothing to skin: no menu, or an
    // application form without a main-menu object.
    bool BuildItems();
    // Takes `menu` (when given) as the window's menu and reads its items
    // again; where the application's entry has no text yet, the native
    // menu's text stays.
    void RebuildItems(HMENU menu = nullptr);
    // Puts the remembered menu back on the window (the bar is no longer ours).
    void RestoreNativeMenu();

    // Every item's rect from the bar's current place and the menu font.
    void Layout();
    // The whole bar into the window DC at barRect (window coordinates).
    void Paint(HDC dc, const RECT& barRect);
    // Paints the whole bar on the window's own DC.
    void Repaint();

    // The first item under the point (window coordinates) whose caption is
    // not empty; -1 for none.
    int ItemAt(POINT windowPoint) const;
    // The items after and before the open one, wrapping round.
    int NextItem() const;
    int PreviousItem() const;
    int OpenIndex() const;

    // Hover and press: the item takes the state and repaints.
    void SetItemState(int index, int state);

    // Opens the item's popup (a command item sends its command instead) and
    // follows the user along the bar until menu mode ends.
    void TrackItem(int index);
    // The item whose access key (the character after "&") is `key`; -1 none.
    int ItemWithAccessKey(wchar_t key) const;

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuBtn& Items(int index) { return *items_.at(index); }
    const TMenuBtn& Items(int index) const { return *items_.at(index); }
    HMENU NativeMenu() const { return native_; }
    TMenuBarOwner& Owner() const { return owner_; }
    const TSkinObjects* Skin() const;

    const RECT& BarRect() const { return barRect_; }

private:
    friend class TMenuBtn;
    friend struct BarTracking;
    void ReadNativeItems(bool rebuild);
    // The items with their captions measured, and without (enough to hit and step).
    std::vector<MenuBarEntry> Entries() const;
    std::vector<MenuBarEntry> Shapes() const;
    void DrawCaption(HDC dc, const TMenuBtn& item, const RECT& rect) const;
    void DrawStripButtons(HDC dc);
    // The bar's pictures at this size (made anew only when it changes).
    bool FitPictures(int width, int height);
    // The bar without texts: the MenuBar image, or the Menubar colour.
    void DrawBackground(const TSkinObjects& skin, HDC dc, const RECT& local) const;
    // Opens one popup; gives the bar item to switch to, or -1 (also when the
    // bar went away while the popup was open).
    int TrackOne(int index);
    // Ends the tracking of this bar's popup, if one runs.
    void StopTracking();

    TMenuBarOwner& owner_;
    HMENU native_ = nullptr;
    std::vector<std::unique_ptr<TMenuBtn>> items_;
    RECT barRect_{};
    // The bar's picture without texts, kept for repainting single items,
    // and the picture the whole bar is composed in.
    TBitmap background_;
    TBitmap canvas_;
    // The items' rects fit barRect_ and their captions.
    bool layoutValid_ = false;
    int openIndex_ = -1;
    // Cleared when the bar goes: a popup's modal loop may outlive it (the
    // window unskinned or destroyed while the popup is open).
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace qm
