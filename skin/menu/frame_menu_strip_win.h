#pragma once
// The skinned menu bar as the frame skin sees it: a FrameMenuStrip made for a
// TWinSkinForm's native menu. It hosts a TWinSkinMenu on the form's geometry
// and gives each bar item a non-client object of the form, so that the form's
// hover and press tracking reaches the bar's items like its caption buttons.
#include <windows.h>

#include <memory>
#include <vector>

#include "skin/frame/menu_strip_win.h"
#include "skin/frame/nc_object_win.h"
#include "skin/menu/menu_bar_owner_win.h"
#include "skin/menu/win_skin_menu_win.h"

namespace qm {

class TWinSkinForm;

class SkinMenuStrip : public FrameMenuStrip, private TMenuBarOwner {
public:
    explicit SkinMenuStrip(TWinSkinForm& form);
    ~SkinMenuStrip() override;

    // Reads the bar's items; false when the window's menu is not to be skinned.
    bool Start();
    TWinSkinMenu& Bar() { return bar_; }

    void Paint(HDC dc, const RECT& bar) override;
    TNCObject* ItemAt(POINT windowPoint) override;
    void OpenItem(TNCObject& item) override;
    bool OpenItemByKey(wchar_t key) override;
    void TakeMenu(HMENU menu) override;
    void SkinChanged() override;

private:
    // One bar item as the form's hover and press tracking sees it.
    class ItemObject : public TNCObject {
    public:
        ItemObject(TWinSkinForm& form, SkinMenuStrip& strip, int index)
            : TNCObject(form), strip_(strip), index_(index) {}
        void Paint() override;
        int Index() const { return index_; }

    private:
        SkinMenuStrip& strip_;
        int index_;
    };

    HWND MenuWindow() const override;
    TSkinData& MenuSkinData() const override;
    RECT MenuBarRect() const override;
    bool MenuWindowActive() const override;
    bool MenuRightToLeft() const override;
    bool HasApplicationForm() const override;
    TMainMenu* ApplicationMainMenu() const override;
    std::vector<MenuStripButton> MenuStripButtons() const override;
    void BarMenuClosed() override;

    // One object per item, with the items' places.
    void SyncObjects();
    int IndexOf(const TNCObject& object) const;

    TWinSkinForm& form_;
    TWinSkinMenu bar_;
    std::vector<std::unique_ptr<ItemObject>> objects_;
};

// Hands the frame skin the makers of the skinned menu bar and the painters of
// owner-drawn items.
void RegisterFrameMenuParts();

} // namespace qm
