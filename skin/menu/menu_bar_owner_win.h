#pragma once
// What a skinned menu bar needs from the skinned window that shows it. The
// form skin (TWinSkinForm) implements it; the menu bar never reaches past
// it, so the menu skinning sits below the frame skinning and tests can host
// a bar in a plain window.
#include <windows.h>

#include <vector>

namespace qm {

class TSkinData;
class TDataSkinSysButton;
class TMainMenu;

// One of the three MDI buttons that a maximized MDI child shows in the strip.
struct MenuStripButton {
    const TDataSkinSysButton* data = nullptr;
    RECT rect{};  // window coordinates
};

class TMenuBarOwner {
public:
    virtual ~TMenuBarOwner() = default;

    virtual HWND MenuWindow() const = 0;
    virtual TSkinData& MenuSkinData() const = 0;
    // The strip below the caption, in window coordinates: from (left frame,
    // caption height) to (window width - right frame, caption + menu height).
    virtual RECT MenuBarRect() const = 0;
    // The last WM_NCACTIVATE state.
    virtual bool MenuWindowActive() const = 0;
    virtual bool MenuRightToLeft() const = 0;

    // The application's form behind the window, and its main-menu object
    // (null when it has none). Foreign windows have no form.
    virtual bool HasApplicationForm() const { return false; }
    virtual TMainMenu* ApplicationMainMenu() const { return nullptr; }

    // The MDI buttons to draw in the strip: non-empty only for an MDI parent
    // whose active child is maximized.
    virtual std::vector<MenuStripButton> MenuStripButtons() const { return {}; }

    // Menu mode ended (the popup closed without switching, Alt, or a command):
    // the window forgets its hot item.
    virtual void BarMenuClosed() {}
};

} // namespace qm
