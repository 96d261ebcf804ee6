// What the menu skinning hands the frame skin: the skinned menu bar for a
// window's native menu, and the painters of the owner-drawn items of its
// skinned system menu and of its native menus.
#include <memory>

#include "base/handles_win.h"
#include "framework/menus_win.h"
#include "skin/frame/frame_menu_painters_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/manager/skin_manage_win.h"
#include "skin/menu/frame_menu_strip_win.h"
#include "skin/menu/menu_item_paint_win.h"
#include "skin/menu/native_menu_items_win.h"
#include "skin/menu/skin_menu_item_painter_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

// Copies the frame's item description field by field into the view that the shared measuring and
// drawing code takes, so system-menu items are sized and painted by the same routines as other
// skinned items.
MenuItemView ViewOf(const FrameMenuItem& item) {
    MenuItemView view;
    view.caption = item.caption;
    view.shortcut = item.shortcut;
    view.enabled = item.enabled;
    view.checked = item.checked;
    view.isDefault = item.isDefault;
    view.imageIndex = item.image;
    view.images = item.images;
    view.rightToLeft = item.rightToLeft;
    return view;
}

// The system menu's items follow the second width rule of the skin's items.
void MeasureSystemMenuItem(TWinSkinForm& form, const FrameMenuItem& item, MEASUREITEMSTRUCT& mis) {
    // The form's skin data is dereferenced without a check, so it must be set when an item is
    // measured.
    const TSkinObjects& skin = SkinObjects(*form.SkinData());
    ScopedWindowDC dc(form.Window());
    // The text is measured on the window's DC with the menu font, the same font DrawSystemMenuItem
    // selects, so the width matches the painted text.
    ScopedSelectObject font(dc, MenuFont());
    const MenuItemView view = ViewOf(item);
    TextSize size = MeasureMenuItem(dc, view);
    // Separators keep the standard width, and so does every item when the skin has no MenuItem
    // object. Otherwise the second rule widens it: 100 wide with LeftWidth 20 and no image list
    // gives 100 + 20 + 12 + 23 = 155.
    if (skin.MenuItem() && !IsMenuSeparator(view.caption))
        size.width = SkinnedMenuItemWidth(size.width, skin.MenuItem()->LeftWidth, view.images != nullptr, true);
    mis.itemWidth = static_cast<UINT>(size.width);
    mis.itemHeight = static_cast<UINT>(size.height);
}

void DrawSystemMenuItem(TWinSkinForm& form, const FrameMenuItem& item, const DRAWITEMSTRUCT& dis) {
    const TSkinObjects& skin = SkinObjects(*form.SkinData());
    // For a menu item, the owner-draw data carries the menu's handle in hwndItem. The manager
    // looks up that menu's picture in popup-marking mode; with no manager, the item is drawn
    // without a picture.
    const auto menu = reinterpret_cast<HMENU>(dis.hwndItem);
    TSkinManage* manager = SkinManager();
    const TBitmap* picture = manager ? manager->ItemPicture(menu, TSkinManage::ipMarkPopups) : nullptr;
    ScopedSelectObject font(dis.hDC, MenuFont());
    DrawMenuItem(dis.hDC, ViewOf(item), (dis.itemState & ODS_SELECTED) != 0, dis.rcItem, picture, skin);
}

bool MeasureNative(TWinSkinForm& form, MEASUREITEMSTRUCT& mis) {
    HMENU menu = GetMenu(form.Window());
    // When the window itself has no menu, the native menu behind the skinned strip is used, found
    // only when the frame's bar is a SkinMenuStrip; otherwise a null menu is passed on.
    if (!menu) {
        if (auto* strip = dynamic_cast<SkinMenuStrip*>(form.MenuBar())) menu = strip->Bar().NativeMenu();
    }
    return MeasureNativeMenuItem(form.Window(), menu, mis, SkinObjects(*form.SkinData()));
}

bool DrawNative(TWinSkinForm& form, const DRAWITEMSTRUCT& dis) {
    return DrawNativeMenuItem(dis, SkinObjects(*form.SkinData()));
}

} // namespace

void RegisterFrameMenuParts() {
    // The maker yields a strip only when Start succeeds, that is, when the bar's items could be
    // built; otherwise it returns null.
    RegisterMenuStripMaker([](TWinSkinForm& form, HMENU) -> std::unique_ptr<FrameMenuStrip> {
        auto strip = std::make_unique<SkinMenuStrip>(form);
        if (!strip->Start()) return nullptr;
        return strip;
    });
    FrameMenuPainters painters;
    painters.measureItem = MeasureSystemMenuItem;
    painters.drawItem = DrawSystemMenuItem;
    painters.measureNative = MeasureNative;
    painters.drawNative = DrawNative;
    painters.skinMenuItems = SkinMenuItems;
    painters.unskinMenuItems = UnskinMenuItems;
    RegisterFrameMenuPainters(std::move(painters));
}

} // namespace qm
