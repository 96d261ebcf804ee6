#pragma once
// The items of the application's menus (framework menu objects) in the
// skin's look: a painter the framework asks to measure and draw owner-drawn
// items. The skin data whose look it paints is the one the form was skinned
// with; without a ready skin the items keep the framework's own look.
#include <windows.h>

#include "framework/component.h"
#include "framework/menus_win.h"
#include "skin/menu/menu_item_paint_win.h"

namespace qm {

class TSkinData;

class TSkinMenuItemPainter : public TMenuItemPainter {
public:
    explicit TSkinMenuItemPainter(TSkinData& data);

    // The item's own standard size, widened by the skin's item rules: the
    // first when the item measures itself (it has its own measure event), the
    // second otherwise.
    void Measure(TMenuItem& item, HDC dc, int& width, int& height) override;
    // Marks the open popups, binds the item's menu to the newest one, and
    // draws the item over that popup's picture.
    void Draw(TMenuItem& item, HDC dc, const RECT& rect, bool selected) override;

    TSkinData* Data() const { return data_.Get(); }

private:
    const TSkinObjects* ReadySkin() const;
    ComponentRef<TSkinData> data_;
};

// An application menu item as the item painters see it.
MenuItemView ViewOfMenuItem(TMenuItem& item);

// Makes the menu's items owner-drawn in the skin's look (the form's
// SkinControls hold xcMenuItem); the painter stays with the menu until it is
// taken off again with a null painter.
void SkinMenuItems(TMenu& menu, TSkinData& data);
void UnskinMenuItems(TMenu& menu);

} // namespace qm
