/*
 * Answers WM_MEASUREITEM and WM_DRAWITEM for owner-drawn items of native menus. Each handler first
 * refuses ids left to the default and ids that FindMenuItem finds among the application's items,
 * then reads the item from the native menu and measures or draws it with the shared item painters
 * in the menu font.
 */
#include "skin/menu/native_menu_items_win.h"

#include <string>

#include "base/handles_win.h"
#include "framework/menus_win.h"
#include "skin/frame/frame_platform_win.h"
#include "skin/manager/skin_manage_win.h"
#include "skin/menu/menu_item_paint_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

constexpr int kTextLimit = 80;

} // namespace

bool MeasureNativeMenuItem(HWND window, HMENU menu, MEASUREITEMSTRUCT& item, const TSkinObjects& skin) {
    if (item.CtlType != ODT_MENU || NativeMenuItemGoesToDefault(item.itemID)) return false;
    // The application's own items measure themselves.
    if (FindMenuItem(item.itemID)) return false;
    wchar_t text[kTextLimit + 1] = {};
    // A null menu leaves the caption empty, which is measured as a separator.
    if (menu) GetMenuStringW(menu, item.itemID, text, kTextLimit, MF_BYCOMMAND);
    const std::wstring caption(text);
    ScopedWindowDC dc(window);
    ScopedSelectObject font(dc, MenuFont());
    const TextSize measured = MeasureMenuText(dc, caption, false);
    // An empty caption passes width 0, so only the fixed extras and the skin's margin remain.
    const TextSize size = NativeMenuItemSize(caption.empty() ? 0 : measured.width, static_cast<int>(item.itemHeight),
                                             caption.empty(), skin.MenuItem() ? skin.MenuItem()->LeftWidth : 0,
                                             IsWindows95Family());
    item.itemWidth = static_cast<UINT>(size.width);
    item.itemHeight = static_cast<UINT>(size.height);
    return true;
}

bool DrawNativeMenuItem(const DRAWITEMSTRUCT& item, const TSkinObjects& skin) {
    if (item.CtlType != ODT_MENU) return false;
    // For ODT_MENU the hwndItem field carries the menu handle.
    const auto menu = reinterpret_cast<HMENU>(item.hwndItem);
    // The menu is bound even for an item left to the window, so that the
    // items drawn later find their popup's picture.
    TSkinManage* manager = SkinManager();
    const TBitmap* picture = manager ? manager->ItemPicture(menu, TSkinManage::ipKeepMarks) : nullptr;
    if (NativeMenuItemGoesToDefault(item.itemID) || FindMenuItem(item.itemID)) return false;
    const MenuItemView view = NativeMenuItemView(menu, item.itemID, false);
    ScopedSelectObject font(item.hDC, MenuFont());
    // The selected look follows ODS_SELECTED alone.
    DrawMenuItem(item.hDC, view, (item.itemState & ODS_SELECTED) != 0, item.rcItem, picture, skin);
    return true;
}

} // namespace qm
