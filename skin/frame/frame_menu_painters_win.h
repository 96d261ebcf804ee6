#pragma once
// The owner-drawn menu items of a skinned window (its skinned system menu,
// the items of its native menus, and the application's menus when the skin
// data asks for xcMenuItem) are measured and drawn by the menu skinning,
// which registers its painters here. Without them the system menu
// is a plain copy in the system's item look, and native items are left to
// the window.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

namespace qm {

class TMenu;
class TSkinData;
class TWinSkinForm;

// One item of a menu the frame builds itself.
struct FrameMenuItem {
    std::wstring caption;   // L"-" for a separator
    std::wstring shortcut;  // drawn right-aligned, "" for none
    bool enabled = true;
    bool checked = false;
    bool isDefault = false;
    int image = -1;                  // index into images, -1 for none
    HIMAGELIST images = nullptr;     // the skin's caption glyphs
    bool rightToLeft = false;
};

struct FrameMenuPainters {
    std::function<void(TWinSkinForm& form, const FrameMenuItem& item, MEASUREITEMSTRUCT& mis)> measureItem;
    std::function<void(TWinSkinForm& form, const FrameMenuItem& item, const DRAWITEMSTRUCT& dis)> drawItem;
    // A native menu's item; false leaves the message to the window.
    std::function<bool(TWinSkinForm& form, MEASUREITEMSTRUCT& mis)> measureNative;
    std::function<bool(TWinSkinForm& form, const DRAWITEMSTRUCT& dis)> drawNative;
    // The application's menu items in the skin's look (SkinControls hold
    // xcMenuItem), and back to their own look.
    std::function<void(TMenu& menu, TSkinData& data)> skinMenuItems;
    std::function<void(TMenu& menu)> unskinMenuItems;
};

void RegisterFrameMenuPainters(FrameMenuPainters painters);
const FrameMenuPainters& RegisteredFrameMenuPainters();

} // namespace qm
