// An application menu item as the item painters see it. (Kept apart from
// the painters: the framework's image list and the skin objects each bring
// their own image-list owner.)
#include "base/text_win.h"
#include "framework/image_list_win.h"
#include "framework/menus_win.h"
#include "skin/menu/skin_menu_item_painter_win.h"

namespace qm {

MenuItemView ViewOfMenuItem(TMenuItem& item) {
    MenuItemView view;
    view.caption = Widen(item.Caption());
    view.enabled = item.Enabled();
    view.checked = item.Checked();
    view.isDefault = item.Default();
    view.imageIndex = item.ImageIndex();
    view.shortcut = Widen(item.ShortCutText());
    if (const TMenu* menu = item.GetParentMenu()) {
        if (menu->Images()) view.images = menu->Images()->Handle();
        view.rightToLeft = menu->RightToLeft();
    }
    return view;
}

} // namespace qm
