/*
 * Paints framework menu items in the skin's look through one shared TSkinMenuItemPainter per skin
 * data. SkinMenuItems finds or creates that painter and attaches it to the menu. Measure and Draw
 * look up the skin objects on every call and fall back to the item's standard measure and draw
 * when the data is gone or not ready.
 */
#include "skin/menu/skin_menu_item_painter_win.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/handles_win.h"
#include "skin/manager/skin_manage_win.h"
#include "skin/skin_data.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

// One painter per skin data, for the life of the process: menus keep a
// plain pointer to their painter.
std::vector<std::unique_ptr<TSkinMenuItemPainter>>& Painters() {
    // Painters are never removed, so the pointer handed to SetPainter stays valid for the whole
    // process.
    static std::vector<std::unique_ptr<TSkinMenuItemPainter>> painters;
    return painters;
}

} // namespace

TSkinMenuItemPainter::TSkinMenuItemPainter(TSkinData& data) : data_(&data) {}

const TSkinObjects* TSkinMenuItemPainter::ReadySkin() const {
    TSkinData* data = data_.Get();
    // A released data reference is treated like a skin that is not ready.
    if (!data || data->NotReady()) return nullptr;
    return FindSkinObjects(*data);
}

void TSkinMenuItemPainter::Measure(TMenuItem& item, HDC dc, int& width, int& height) {
    const TSkinObjects* skin = ReadySkin();
    if (!skin) return item.StandardMeasure(dc, width, height);
    const MenuItemView view = ViewOfMenuItem(item);
    if (!skin->MenuItem()) {
        // Without a MenuItem object the size comes from StandardMenuItemSize, measured in the menu
        // font.
        ScopedSelectObject font(dc, MenuFont());
        const TextSize size = MeasureMenuItem(dc, view);
        width = size.width;
        height = size.height;
        return;
    }
    // The painter is asked instead of the item's own events: the standard
    // rule is the measure "with the event switched off".
    item.StandardMeasure(dc, width, height);
    // Separators keep the standard size unchanged.
    if (IsMenuSeparator(view.caption)) return;
    const bool ownMeasure = static_cast<bool>(item.OnMeasureItem);
    // An item with its own measure event gets the first rule, any other the second.
    width = SkinnedMenuItemWidth(width, skin->MenuItem()->LeftWidth, view.images != nullptr, !ownMeasure);
}

void TSkinMenuItemPainter::Draw(TMenuItem& item, HDC dc, const RECT& rect, bool selected) {
    const TSkinObjects* skin = ReadySkin();
    if (!skin) return item.StandardDraw(dc, rect, selected);
    // A parent without a handle gives a null menu to ItemPicture.
    const HMENU parent = item.Parent() && item.Parent()->HasHandle() ? item.Parent()->Handle() : nullptr;
    TSkinManage* manager = SkinManager();
    const TBitmap* picture = manager ? manager->ItemPicture(parent, TSkinManage::ipMarkPopups) : nullptr;
    ScopedSelectObject font(dc, MenuFont());
    DrawMenuItem(dc, ViewOfMenuItem(item), selected, rect, picture, *skin);
}

void SkinMenuItems(TMenu& menu, TSkinData& data) {
    auto& painters = Painters();
    // Painters are matched by the data's address; a new one is appended and the iterator is taken
    // again, since push_back can invalidate the old one.
    auto it = std::find_if(painters.begin(), painters.end(), [&](const auto& p) { return p->Data() == &data; });
    if (it == painters.end()) {
        painters.push_back(std::make_unique<TSkinMenuItemPainter>(data));
        it = painters.end() - 1;
    }
    menu.SetPainter(it->get());
}

void UnskinMenuItems(TMenu& menu) { menu.SetPainter(nullptr); }

} // namespace qm
