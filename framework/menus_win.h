#pragma once
// Menus: trees of TMenuItem behind native menu handles. A TMainMenu is the
// menu bar of a form (TForm::SetMenu), a TPopupMenu the context menu of a
// control (TControl::SetPopupMenu). Items carry their caption with "&" for
// the access key, a shortcut, a picture from the menu's image list, and
// checked, radio, default and enabled states.
//
// Items are owner-drawn when their menu has an image list, is set to
// OwnerDraw, or has a painter (a skin sets one); the form that shows the menu
// passes WM_MEASUREITEM and WM_DRAWITEM to the item, which asks the painter,
// then its own events, then draws the standard look. The items of a menu bar
// itself stay plain text: the bar is the window's (or a skin's) to draw.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/component.h"
#include "framework/menu_text.h"

namespace qm {

class TMenu;
class TMenuItem;
class TImageList;
class TControl;
class TForm;

// Measures and draws owner-drawn items in place of their standard look.
class TMenuItemPainter {
public:
    virtual ~TMenuItemPainter() = default;
    virtual void Measure(TMenuItem& item, HDC dc, int& width, int& height) = 0;
    virtual void Draw(TMenuItem& item, HDC dc, const RECT& rect, bool selected) = 0;
};

class TMenuItem : public TComponent {
    QM_CLASS_INFO
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v);
    bool IsLine() const { return IsLineCaption(caption_); }
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    // Clicking checks the item (a radio item: and unchecks its group).
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool v) { autoCheck_ = v; }
    // A radio item shows a bullet when checked; checking one unchecks the
    // other radio items of the same GroupIndex under the same parent.
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool v);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int v) { groupIndex_ = v; }
    bool Default() const { return default_; }
    void SetDefault(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int v);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut v);
    std::string ShortCutText() const { return ShortCutToText(shortCut_); }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& v) { hint_ = v; }

    // The identifier of the item in its native menu (WM_COMMAND, WM_MENUSELECT,
    // WM_DRAWITEM); unique in the process while the item lives.
    UINT Command() const { return command_; }
    // The native submenu of an item that has children (made when first
    // asked for); null for an item without children.
    HMENU Handle();
    bool HasHandle() const { return handle_ != nullptr; }

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(index); }
    TMenuItem* Parent() const { return parent_; }
    int MenuIndex() const;
    // Adds a child at the end (at `index`); the item may come from another parent.
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    // Takes a child out without freeing it.
    void Remove(TMenuItem* item);
    // Frees every child.
    void Clear();
    // The menu this item belongs to, or null.
    TMenu* GetParentMenu() const;
    // The item itself or a descendant with this command; null when none.
    TMenuItem* FindByCommand(UINT command);

    // Runs the item: AutoCheck, then OnClick.
    virtual void Click();

    // Owner-drawn items: the painter of the menu, else the events, else the
    // standard look. The standard rules are public so that a painter can
    // build on them.
    void MeasureItem(HDC dc, int& width, int& height);
    void DrawItem(HDC dc, const RECT& rect, bool selected);
    void StandardMeasure(HDC dc, int& width, int& height);
    void StandardDraw(HDC dc, const RECT& rect, bool selected);

    TNotifyEvent OnClick;
    Event<TObject*, HDC, int&, int&> OnMeasureItem;
    Event<TObject*, HDC, const RECT&, bool> OnDrawItem;

    // The menu that holds this item as its root; set by TMenu.
    void SetRootOf(TMenu* menu) { rootOf_ = menu; }
    void AdoptChild(TComponent& child) override;
    TComponent* DescriptionParent() const override;

private:
    friend class TMenu;
    // Rewrites this item's entry in the parent's native menu.
    void UpdateNative();
    // Rebuilds the native entries of this item's children.
    void RebuildNative();
    void FillItemInfo(MENUITEMINFOW& info, std::wstring& text);
    bool OwnerDrawn() const;
    bool OnMenuBar() const;
    void Changed(bool structure);
    void UncheckGroup();

    std::string caption_;
    bool checked_ = false;
    bool autoCheck_ = false;
    bool radioItem_ = false;
    int groupIndex_ = 0;
    bool default_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    int imageIndex_ = -1;
    TShortCut shortCut_ = scNone;
    std::string hint_;
    UINT command_ = 0;
    HMENU handle_ = nullptr;
    bool barHandle_ = false;  // the handle is a menu bar (CreateMenu), not a popup
    TMenuItem* parent_ = nullptr;
    TMenu* rootOf_ = nullptr;
    std::vector<TMenuItem*> items_;
};

// The menu item of the process with this command, or null.
TMenuItem* FindMenuItem(UINT command);

// A new item with this caption, owned by `owner` (null: by its parent item),
// added at the end of `parent`.
TMenuItem* NewMenuItem(TComponent* owner, TMenuItem& parent, const std::string& caption);

class TMenu : public TComponent {
    QM_CLASS_INFO
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    // The root item: its children are the menu's entries.
    TMenuItem& Items() { return items_; }
    const TMenuItem& Items() const { return items_; }
    HMENU Handle() { return items_.Handle(); }

    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);
    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool v);
    // Entries read right to left (mirrored order and alignment).
    bool RightToLeft() const { return rightToLeft_; }
    void SetRightToLeft(bool v);
    // The painter of this menu's owner-drawn items; null: the process-wide
    // one, if any. Not owned.
    TMenuItemPainter* Painter() const;
    void SetPainter(TMenuItemPainter* painter);
    // Whether the entries are owner-drawn (an image list, OwnerDraw or a painter).
    bool DrawsItems() const;

    // Runs the enabled item with this shortcut; false when there is none.
    bool IsShortCut(TShortCut shortCut);
    TMenuItem* FindItem(UINT command) { return items_.FindByCommand(command); }

    // Fired when an item changes; `structure` when entries came or went or
    // became visible or hidden.
    Event<TObject*, TMenuItem*, bool> OnChange;

    void AdoptChild(TComponent& child) override;

protected:
    friend class TMenuItem;
    virtual HMENU CreateHandle() = 0;
    // An item changed: the menu tells whoever shows it.
    virtual void MenuChanged(TMenuItem* item, bool structure);
    void RebuildAll();

private:
    friend void SetDefaultMenuPainter(TMenuItemPainter* painter);
    TMenuItem items_{nullptr};
    TImageList* images_ = nullptr;
    bool ownerDraw_ = false;
    bool rightToLeft_ = false;
    TMenuItemPainter* painter_ = nullptr;
};

// The menu bar of a form.
class TMainMenu : public TMenu {
    QM_CLASS_INFO
public:
    using TMenu::TMenu;
    ~TMainMenu() override;
    // The form that shows this menu; set by TForm::SetMenu.
    TForm* Window() const { return window_; }
    void SetWindow(TForm* window) { window_ = window; }

protected:
    HMENU CreateHandle() override;
    void MenuChanged(TMenuItem* item, bool structure) override;

private:
    TForm* window_ = nullptr;
};

enum TPopupAlignment { paLeft, paRight, paCenter };

// A context menu.
class TPopupMenu : public TMenu {
    QM_CLASS_INFO
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;

    // Opens on a right click (WM_CONTEXTMENU) of a control that names it.
    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool v) { autoPopup_ = v; }
    TPopupAlignment Alignment() const { return alignment_; }
    void SetAlignment(TPopupAlignment v) { alignment_ = v; }
    // The control the menu was last opened for.
    TControl* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(TControl* c) { popupComponent_ = c; }

    // Shows the menu at a screen point and runs the chosen item; returns
    // when the menu has closed.
    virtual void Popup(int x, int y);
    TNotifyEvent OnPopup;

    // Controls register the menu they show, so that they forget it when it goes.
    void AddClient(TControl* control);
    void RemoveClient(TControl* control);

protected:
    HMENU CreateHandle() override;

private:
    bool autoPopup_ = true;
    TPopupAlignment alignment_ = paLeft;
    TControl* popupComponent_ = nullptr;
    std::vector<TControl*> clients_;
};

// The process-wide painter of owner-drawn items of menus that have none of
// their own; every live menu is rebuilt when it changes. Null: none.
void SetDefaultMenuPainter(TMenuItemPainter* painter);
TMenuItemPainter* DefaultMenuPainter();

// The font menus are drawn with (the system's menu font); owned by the framework.
HFONT MenuFont();

} // namespace qm
