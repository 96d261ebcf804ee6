#pragma once
// What a skinned frame needs of the skinned menu bar drawn in its menu strip.
// The menu skinning provides the bar (TWinSkinMenu) and registers a maker;
// without one, a window keeps its native menu bar under the skinned caption.
#include <windows.h>

#include <functional>
#include <memory>

namespace qm {

class TNCObject;
class TWinSkinForm;

class FrameMenuStrip {
public:
    virtual ~FrameMenuStrip() = default;
    // Paints the whole bar into the window DC at bar (window coordinates).
    virtual void Paint(HDC dc, const RECT& bar) = 0;
    // The bar item under a window point, null for none.
    virtual TNCObject* ItemAt(POINT windowPoint) = 0;
    // Opens the item's popup (the item was pressed with the mouse).
    virtual void OpenItem(TNCObject& item) = 0;
    // Opens the item whose caption has this accelerator (0: the first item);
    // false when none has it.
    virtual bool OpenItemByKey(wchar_t key) = 0;
    // The window was given another menu.
    virtual void TakeMenu(HMENU menu) = 0;
    // The skin changed: lay out again.
    virtual void SkinChanged() = 0;
};

// Makes the bar for a window's native menu; null leaves the native bar.
using MenuStripMaker = std::function<std::unique_ptr<FrameMenuStrip>(TWinSkinForm& form, HMENU menu)>;
void RegisterMenuStripMaker(MenuStripMaker maker);
const MenuStripMaker& RegisteredMenuStripMaker();

} // namespace qm
