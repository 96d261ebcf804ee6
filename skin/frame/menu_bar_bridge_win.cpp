// The frame skin's side of the menu skinning: the skinned menu bar in the
// window's menu strip (TWinSkinMenu, with this window as its owner), and the
// menu skinning's item painters for the skinned system menu and the items of
// native menus. The menu skinning knows nothing of the frame; this joins them.
#include "framework/form_win.h"
#include "skin/frame/frame_menu_painters_win.h"
#include "skin/frame/menu_strip_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/manager/skin_manage_win.h"
#include "skin/menu/menu_item_paint_win.h"
#include "skin/menu/native_menu_items_win.h"
#include "skin/menu/win_skin_menu_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

class MenuBarBridge;

// A bar item as the frame's mouse handling sees it: hover and press go to
// the bar item's own state.
class BarItemObject : public TNCObject {
public:
    // Each object stands for the bar item at its index; ItemAt hands it to the frame's mouse
    // handling, which sets StateValue and calls Paint.
    BarItemObject(TWinSkinForm& form, TWinSkinMenu& bar, int index) : TNCObject(form), bar_(bar), index_(index) {}
    int Index() const { return index_; }
    // Paint draws nothing itself: it copies the tracked state into the bar's item, and skips
    // indexes at or past the bar's current item count.
    void Paint() override {
        if (index_ < bar_.Count()) bar_.SetItemState(index_, StateValue);
    }

private:
    TWinSkinMenu& bar_;
    int index_;
};

// Serves both sides. The frame calls it as the FrameMenuStrip of its menu strip, and bar_, made
// with this object as its owner, asks it back through TMenuBarOwner for the window, skin, geometry
// and state it draws with.
class MenuBarBridge : public FrameMenuStrip, public TMenuBarOwner {
public:
    explicit MenuBarBridge(TWinSkinForm& form) : form_(form), bar_(*this) {}

    // False makes the registered maker return null, so the window keeps its native menu bar.
    bool Build() { return bar_.BuildItems(); }

    // --- FrameMenuStrip ---
    void Paint(HDC dc, const RECT& strip) override { bar_.Paint(dc, strip); }
    // An object is made on its first hit and kept until the menu changes. Its rectangle is copied
    // from the bar's layout at each hit test, so it follows relayouts.
    TNCObject* ItemAt(POINT p) override {
        const int index = bar_.ItemAt(p);
        if (index < 0) return nullptr;
        BarItemObject& item = ObjectOf(index);
        item.Rect = bar_.Items(index).Rect;
        return &item;
    }
    void OpenItem(TNCObject& item) override {
        // Objects other than bar items are ignored.
        if (auto* bar = dynamic_cast<BarItemObject*>(&item)) Track(bar->Index());
    }
    bool OpenItemByKey(wchar_t key) override {
        // Key 0 means the first item, or none on an empty bar; any other key finds the item whose
        // caption has it as access key, -1 when none does.
        const int index = key == 0 ? (bar_.Count() > 0 ? 0 : -1) : bar_.ItemWithAccessKey(key);
        if (index < 0) return false;
        Track(index);
        return true;
    }
    void TakeMenu(HMENU menu) override {
        // The objects' indexes refer to the old items, so they are dropped, and a hot one
        // released, before the bar is rebuilt.
        ForgetObjects();
        bar_.RebuildItems(menu);
    }
    void SkinChanged() override { bar_.Layout(); }

    // --- TMenuBarOwner ---
    HWND MenuWindow() const override { return form_.Window(); }
    TSkinData& MenuSkinData() const override { return *form_.SkinData(); }
    // Window coordinates of the strip under the caption, between the side borders: a window 800
    // wide with borders 4 and 4, caption 30 and menu height 20 gives {4, 30, 796, 50}.
    RECT MenuBarRect() const override {
        RECT wr;
        GetWindowRect(form_.Window(), &wr);
        const FrameMetrics& m = form_.Metrics();
        return {m.left, m.caption, (wr.right - wr.left) - m.right, m.caption + form_.MenuHeight()};
    }
    bool MenuWindowActive() const override { return form_.Active(); }
    bool MenuRightToLeft() const override { return form_.Traits().rightToLeft; }
    bool HasApplicationForm() const override { return form_.FormControl() != nullptr; }
    TMainMenu* ApplicationMainMenu() const override {
        const TForm* form = form_.FormControl();
        return form ? form->Menu() : nullptr;
    }
    // Only the visible caption buttons that the skin aligns to the menu strip, each with its data
    // and rectangle.
    std::vector<MenuStripButton> MenuStripButtons() const override {
        std::vector<MenuStripButton> buttons;
        for (const auto& b : form_.CaptionButtons())
            if (b->Visible && b->Data().Align == kAlignMenuStrip) buttons.push_back({&b->Data(), b->Rect});
        return buttons;
    }
    void BarMenuClosed() override {
        // Releases the form's hot object only when it is a bar item, leaving a hot caption button
        // alone.
        if (dynamic_cast<BarItemObject*>(form_.HotObject())) form_.SetHotObject(nullptr);
    }

private:
    BarItemObject& ObjectOf(int index) {
        // Grows the list up to index, each new object taking its position as its index: index 2 on
        // an empty list makes objects 0, 1 and 2. The unique_ptr elements keep each object's
        // address fixed while the list grows, as ItemAt hands that address out.
        while (static_cast<int>(objects_.size()) <= index)
            objects_.push_back(std::make_unique<BarItemObject>(form_, bar_, static_cast<int>(objects_.size())));
        return *objects_[static_cast<size_t>(index)];
    }
    void ForgetObjects() {
        BarMenuClosed();
        objects_.clear();
    }
    void Track(int index) {
        // The bar follows the user itself while its popups are open.
        BarMenuClosed();
        bar_.TrackItem(index);
    }

    TWinSkinForm& form_;
    TWinSkinMenu bar_;
    std::vector<std::unique_ptr<BarItemObject>> objects_;
};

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

// Measures with the system menu font in a DC of the window; with no DC the struct is left as it
// came.
void MeasureFrameItem(TWinSkinForm& form, const FrameMenuItem& item, MEASUREITEMSTRUCT& mis) {
    const TSkinObjects& skin = SkinObjects(*form.SkinData());
    HDC dc = GetDC(form.Window());
    if (!dc) return;
    const HGDIOBJ oldFont = SelectObject(dc, SystemMenuFont());
    const TextSize size = MeasureMenuItem(dc, ViewOf(item));
    SelectObject(dc, oldFont);
    ReleaseDC(form.Window(), dc);
    // The skinned system menu's items take the second width rule.
    mis.itemWidth = static_cast<UINT>(
        skin.MenuItem ? SkinnedMenuItemWidth(size.width, skin.MenuItem->LeftWidth, item.images != nullptr, true)
                      : size.width);
    mis.itemHeight = static_cast<UINT>(size.height);
}

// For menu items, hwndItem holds the menu handle. The skin manager, when present, marks the popups
// and binds this one before its bitmap is read; without a manager the item is drawn with no
// picture.
void DrawFrameItem(TWinSkinForm& form, const FrameMenuItem& item, const DRAWITEMSTRUCT& dis) {
    const TSkinObjects& skin = SkinObjects(*form.SkinData());
    const auto menu = reinterpret_cast<HMENU>(dis.hwndItem);
    const TBitmap* picture = nullptr;
    if (TSkinManage* manager = SkinManager()) {
        manager->MarkPopupMenus();
        manager->BindPopupMenu(menu);
        picture = manager->PopupMenuBitmap(menu);
    }
    const HGDIOBJ oldFont = SelectObject(dis.hDC, SystemMenuFont());
    DrawMenuItem(dis.hDC, ViewOf(item), (dis.itemState & ODS_SELECTED) != 0, dis.rcItem, picture, skin);
    SelectObject(dis.hDC, oldFont);
}

} // namespace

void InstallFrameMenus() {
    RegisterMenuStripMaker([](TWinSkinForm& form, HMENU) -> std::unique_ptr<FrameMenuStrip> {
        auto bridge = std::make_unique<MenuBarBridge>(form);
        if (!bridge->Build()) return nullptr;
        return bridge;
    });
    FrameMenuPainters painters;
    painters.measureItem = MeasureFrameItem;
    painters.drawItem = DrawFrameItem;
    painters.measureNative = [](TWinSkinForm& form, MEASUREITEMSTRUCT& mis) {
        // Once the skinned bar has taken the window's menu, GetMenu returns null, so the menu
        // remembered by the form is tried first.
        const HMENU menu = form.NativeMenu() ? form.NativeMenu() : GetMenu(form.Window());
        return MeasureNativeMenuItem(form.Window(), menu, mis, SkinObjects(*form.SkinData()));
    };
    painters.drawNative = [](TWinSkinForm& form, const DRAWITEMSTRUCT& dis) {
        return DrawNativeMenuItem(dis, SkinObjects(*form.SkinData()));
    };
    RegisterFrameMenuPainters(std::move(painters));
}

} // namespace qm
