/*
 * Implements the menu item tree and mirrors it into native menus. Each TMenuItem takes a unique
 * command id when constructed and registers it in a process-wide table, so a command id leads back
 * to its item. Each TMenu holds a root item whose rootOf_ points back to it, and every menu joins
 * a global list so that changing the default painter reaches all of them. Setters call Changed,
 * which updates either the item's own native entry or its parent's whole list, then reports to the
 * menu. Native handles are created on first use by Handle.
 */
#include "framework/menus_win.h"

#include <algorithm>
#include <map>

#include "framework/form_win.h"
#include "framework/image_list_win.h"
#include "base/text_win.h"

namespace qm {
namespace {

// Commands start above the dialog command ids (IDOK 1 ... IDCONTINUE 11),
// which a form reads as Enter and Escape, and stay below the MDI window
// list (0xFF00) and the system commands (0xF000).
constexpr UINT kFirstCommand = 100;
// 0xEFFF is the last id below the system commands at 0xF000.
constexpr UINT kLastCommand = 0xEFFF;

std::map<UINT, TMenuItem*>& CommandTable() {
    static std::map<UINT, TMenuItem*> items;
    return items;
}
std::vector<TMenu*>& Menus() {
    static std::vector<TMenu*> menus;
    return menus;
}
TMenuItemPainter* g_defaultPainter = nullptr;

// Ids are handed out round-robin: next wraps from 0xEFFF back to 100, and ids still in the table
// are skipped. The loop tries each of the 61340 ids at most once and throws when all of them are
// taken.
UINT AllocateCommand(TMenuItem* item) {
    static UINT next = kFirstCommand;
    for (UINT tries = 0; tries <= kLastCommand - kFirstCommand; ++tries) {
        const UINT id = next;
        next = next == kLastCommand ? kFirstCommand : next + 1;
        if (CommandTable().emplace(id, item).second) return id;
    }
    throw EOutOfResources("Too many menu items");
}

// Published names of the alignments, in the order paLeft, paRight, paCenter.
const StringVector kAlignmentNames = {"paLeft", "paRight", "paCenter"};

} // namespace

// Gives nullptr for an unknown id, and for the id of a destroyed item, because the destructor
// erases its entry.
TMenuItem* FindMenuItem(UINT command) {
    auto it = CommandTable().find(command);
    return it == CommandTable().end() ? nullptr : it->second;
}

TMenuItem* NewMenuItem(TComponent* owner, TMenuItem& parent, const std::string& caption) {
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    parent.Add(item);
    return item;
}

void SetDefaultMenuPainter(TMenuItemPainter* painter) {
    // Setting the same painter again rebuilds nothing. Otherwise each menu passes its own painter_
    // back through SetPainter, which rebuilds it, so menus that fall back to the default pick up
    // the new one.
    if (painter == g_defaultPainter) return;
    g_defaultPainter = painter;
    for (TMenu* menu : Menus()) menu->SetPainter(menu->painter_);
}

TMenuItemPainter* DefaultMenuPainter() { return g_defaultPainter; }

HFONT MenuFont() {
    static FontHandle font;
    // While SystemParametersInfoW fails, font stays empty, the stock GUI font is returned and the
    // next call tries again.
    if (!font) {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof(metrics);
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
            font.Reset(CreateFontIndirectW(&metrics.lfMenuFont));
    }
    return font ? font.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// TMenuItem

const ClassInfo& TMenuItem::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TMenuItem", &TComponent::StaticClassInfo(),
                    [](TComponent* owner) -> TComponent* { return new TMenuItem(owner); });
        using P = Published<TMenuItem>;
        c.Add(P::String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption));
        c.Add(P::Boolean("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false));
        c.Add(P::Boolean("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck, false));
        c.Add(P::Boolean("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem, false));
        c.Add(P::Integer("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex, 0));
        c.Add(P::Boolean("Default", &TMenuItem::Default, &TMenuItem::SetDefault, false));
        c.Add(P::Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true));
        c.Add(P::Boolean("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true));
        c.Add(P::Integer("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex, -1));
        // ShortCut is published as an integer whose default 0 is scNone.
        c.Add(P::Integer("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, 0));
        c.Add(P::String("Hint", &TMenuItem::Hint, &TMenuItem::SetHint));
        c.Add(P::Event("OnClick", &TMenuItem::OnClick));
        return c;
    }();
    return info;
}

// Every item, separators included, holds an id for its whole lifetime.
TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) { command_ = AllocateCommand(this); }

TMenuItem::~TMenuItem() {
    // BeginDestroy comes first so that the Remove and Changed calls this destructor triggers see
    // IsDestroying and skip rebuilds and notices.
    BeginDestroy();
    rootOf_ = nullptr;
    // Children without an owner belong to their parent item; owned ones are
    // their owner's to free and only let go of here.
    std::vector<TMenuItem*> children;
    // Each child's parent_ is cleared before it is deleted, so its own destructor does not call
    // back into Remove on this item.
    children.swap(items_);
    for (TMenuItem* child : children) {
        child->parent_ = nullptr;
        if (!child->Owner()) delete child;
    }
    if (handle_) {
        // Taken out first so that destroying this menu leaves the children's
        // own submenus to them.
        while (GetMenuItemCount(handle_) > 0 && RemoveMenu(handle_, 0, MF_BYPOSITION)) {
        }
        DestroyMenu(handle_);
        handle_ = nullptr;
    }
    // Detaching from the parent comes last, and it rebuilds the parent's entries unless the parent
    // is being destroyed.
    if (parent_) parent_->Remove(this);
    // Frees the id for AllocateCommand to hand out again.
    CommandTable().erase(command_);
}

void TMenuItem::SetCaption(const std::string& v) {
    if (v == caption_) return;
    // Switching to or from "-" rebuilds the parent's entries. Any other caption edit updates only
    // this item's entry.
    const bool lineChanged = IsLineCaption(v) != IsLine();
    caption_ = v;
    Changed(lineChanged);
}

void TMenuItem::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    // Checking a radio item unchecks the rest of its group. Their SetChecked(false) does not
    // recurse, because v is false for them.
    if (v && radioItem_) UncheckGroup();
    Changed(false);
}

void TMenuItem::SetRadioItem(bool v) {
    if (v == radioItem_) return;
    radioItem_ = v;
    if (v && checked_) UncheckGroup();
    Changed(false);
}

void TMenuItem::UncheckGroup() {
    if (!parent_) return;
    // A group is the siblings under the same parent that are radio items with an equal
    // groupIndex_. Siblings that are not radio items are left alone.
    for (TMenuItem* sibling : parent_->items_)
        if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_) sibling->SetChecked(false);
}

void TMenuItem::SetDefault(bool v) {
    if (v == default_) return;
    default_ = v;
    Changed(false);
}

void TMenuItem::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Changed(false);
}

void TMenuItem::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    // Visibility is a structural change because RebuildNative leaves hidden items out of the
    // native menu entirely.
    Changed(true);
}

void TMenuItem::SetImageIndex(int v) {
    if (v == imageIndex_) return;
    imageIndex_ = v;
    Changed(false);
}

void TMenuItem::SetShortCut(TShortCut v) {
    if (v == shortCut_) return;
    shortCut_ = v;
    Changed(false);
}

int TMenuItem::MenuIndex() const {
    if (!parent_) return -1;
    const auto& siblings = parent_->items_;
    // The index counts hidden siblings too, so it can differ from the item's native position.
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item || item == this) return;
    // An item already under another parent is detached first, which lets Insert move items between
    // parents.
    if (item->parent_) item->parent_->Remove(item);
    // An index of -5 becomes 0, and one past Count() appends.
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    // An item that gains its first child needs a submenu in its parent's entry.
    if (Count() == 1 && parent_) parent_->RebuildNative();
    RebuildNative();
    if (TMenu* menu = GetParentMenu()) menu->MenuChanged(item, true);
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    items_.erase(it);
    item->parent_ = nullptr;
    // While this item is being destroyed, only the list is edited, with no native rebuild and no
    // notice.
    if (IsDestroying()) return;
    RebuildNative();
    if (TMenu* menu = GetParentMenu(); menu && !menu->IsDestroying()) menu->MenuChanged(this, true);
}

void TMenuItem::Clear() {
    while (!items_.empty()) {
        TMenuItem* last = items_.back();
        // Every child is deleted, owned or not, taking the last one first.
        Remove(last);
        delete last;
    }
}

TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* root = this;
    while (root->parent_) root = root->parent_;
    return root->rootOf_;
}

TMenuItem* TMenuItem::FindByCommand(UINT command) {
    if (command_ == command) return this;
    for (TMenuItem* child : items_)
        if (TMenuItem* found = child->FindByCommand(command)) return found;
    return nullptr;
}

void TMenuItem::Click() {
    // A click always checks a radio item and never unchecks it, while a plain item toggles.
    // OnClick then sees the new state.
    if (autoCheck_) SetChecked(radioItem_ ? true : !checked_);
    OnClick(this);
}

HMENU TMenuItem::Handle() {
    if (handle_) return handle_;
    if (rootOf_) {
        // A root item takes its handle from its menu: a bar handle for a TMainMenu, or a popup
        // otherwise. barHandle_ records which of the two it is.
        handle_ = rootOf_->CreateHandle();
        barHandle_ = dynamic_cast<TMainMenu*>(rootOf_) != nullptr;
    } else if (!items_.empty()) {
        handle_ = CreatePopupMenu();
    } else {
        // A leaf gets no handle, and none is cached, so a later call after children are added
        // creates one.
        return nullptr;
    }
    RebuildNative();
    return handle_;
}

// True only for the direct children of a main menu's root item.
bool TMenuItem::OnMenuBar() const { return parent_ && parent_->barHandle_ && parent_->rootOf_; }

bool TMenuItem::OwnerDrawn() const {
    const TMenu* menu = GetParentMenu();
    // Entries on the menu bar are never owner-drawn, even when the menu draws its items.
    return menu && menu->DrawsItems() && !OnMenuBar();
}

void TMenuItem::FillItemInfo(MENUITEMINFOW& info, std::wstring& text) {
    text = Widen(caption_);
    // The shortcut follows a tab, so native menus show it in its own column.
    if (shortCut_ != scNone) text += L"\t" + Widen(ShortCutText());
    const TMenu* menu = GetParentMenu();
    const bool rtl = menu && menu->RightToLeft();
    info = MENUITEMINFOW{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_STRING;
    info.fType = (IsLine() ? MFT_SEPARATOR : 0) | (OwnerDrawn() ? MFT_OWNERDRAW : 0) |
                 (radioItem_ ? MFT_RADIOCHECK : 0) | (rtl && !OnMenuBar() ? MFT_RIGHTORDER : 0);
    // A right-to-left bar keeps to the right edge. (Its order stays the
    // stored one natively: not every platform lays out a bar in reverse.)
    if (rtl && OnMenuBar() && MenuIndex() == 0) info.fType |= MFT_RIGHTJUSTIFY;
    info.fState = (enabled_ ? 0 : MFS_GRAYED) | (checked_ ? MFS_CHECKED : 0) | (default_ ? MFS_DEFAULT : 0);
    info.wID = command_;
    // Handle() creates the submenu on first use when the item has children.
    info.hSubMenu = items_.empty() ? nullptr : Handle();
    // Storing the item pointer lets owner-draw messages find their item.
    info.dwItemData = reinterpret_cast<ULONG_PTR>(this);
    // dwTypeData points into text, so the caller keeps text alive while info is in use.
    info.dwTypeData = text.data();
    info.cch = static_cast<UINT>(text.size());
}

void TMenuItem::UpdateNative() {
    // Nothing is updated while the item is hidden, since it then has no native entry, or while its
    // parent has no native menu yet.
    if (!parent_ || !parent_->handle_ || !visible_) return;
    MENUITEMINFOW info;
    std::wstring text;
    FillItemInfo(info, text);
    // FALSE looks the entry up by command id, which works because every id is unique.
    SetMenuItemInfoW(parent_->handle_, command_, FALSE, &info);
}

void TMenuItem::RebuildNative() {
    if (!handle_) return;
    // Entries the system added (an MDI window list) are put back by their
    // owner when the menu reports the change.
    while (GetMenuItemCount(handle_) > 0 && RemoveMenu(handle_, 0, MF_BYPOSITION)) {
    }
    // position counts only the visible children, so it matches the native order.
    UINT position = 0;
    for (TMenuItem* child : items_) {
        if (!child->visible_) continue;
        MENUITEMINFOW info;
        std::wstring text;
        child->FillItemInfo(info, text);
        InsertMenuItemW(handle_, position++, TRUE, &info);
    }
}

void TMenuItem::Changed(bool structure) {
    if (IsDestroying()) return;
    if (structure) {
        // Rebuilding the parent refills this item's own entry as well.
        if (parent_) parent_->RebuildNative();
    } else {
        UpdateNative();
    }
    // The menu is told of both kinds of change, unless it is itself being destroyed.
    if (TMenu* menu = GetParentMenu(); menu && !menu->IsDestroying()) menu->MenuChanged(this, structure);
}

void TMenuItem::AdoptChild(TComponent& child) {
    // Children that are not menu items are ignored.
    if (auto* item = dynamic_cast<TMenuItem*>(&child)) Add(item);
}

TComponent* TMenuItem::DescriptionParent() const {
    // Top-level items name their TMenu as the description parent rather than the root item.
    if (parent_ && parent_->rootOf_) return parent_->rootOf_;
    return parent_;
}

void TMenuItem::MeasureItem(HDC dc, int& width, int& height) {
    const TMenu* menu = GetParentMenu();
    // The painter comes first, either the menu's own or the default one. Then comes the item's
    // OnMeasureItem, and then the standard look. DrawItem follows the same order.
    if (TMenuItemPainter* painter = menu ? menu->Painter() : nullptr) {
        painter->Measure(*this, dc, width, height);
    } else if (OnMeasureItem) {
        OnMeasureItem(this, dc, width, height);
    } else {
        StandardMeasure(dc, width, height);
    }
}

void TMenuItem::DrawItem(HDC dc, const RECT& rect, bool selected) {
    const TMenu* menu = GetParentMenu();
    if (TMenuItemPainter* painter = menu ? menu->Painter() : nullptr) {
        painter->Draw(*this, dc, rect, selected);
    } else if (OnDrawItem) {
        OnDrawItem(this, dc, rect, selected);
    } else {
        StandardDraw(dc, rect, selected);
    }
}

// TMenu

const ClassInfo& TMenu::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TMenu", &TComponent::StaticClassInfo());
        using P = Published<TMenu>;
        c.Add(P::Boolean("OwnerDraw", &TMenu::OwnerDraw, &TMenu::SetOwnerDraw, false));
        return c;
    }();
    return info;
}

TMenu::TMenu(TComponent* owner) : TComponent(owner) {
    // The back pointer is what lets GetParentMenu resolve from any item in the tree.
    items_.SetRootOf(this);
    // Registered so that SetDefaultMenuPainter reaches this menu.
    Menus().push_back(this);
}

TMenu::~TMenu() {
    BeginDestroy();
    Menus().erase(std::remove(Menus().begin(), Menus().end(), this), Menus().end());
    items_.SetRootOf(nullptr);
}

void TMenu::SetImages(TImageList* images) {
    if (images == images_) return;
    images_ = images;
    RebuildAll();
}

void TMenu::SetOwnerDraw(bool v) {
    if (v == ownerDraw_) return;
    ownerDraw_ = v;
    RebuildAll();
}

void TMenu::SetRightToLeft(bool v) {
    if (v == rightToLeft_) return;
    rightToLeft_ = v;
    RebuildAll();
}

// A menu's own painter overrides the default, and a null painter_ falls back to it.
TMenuItemPainter* TMenu::Painter() const { return painter_ ? painter_ : g_defaultPainter; }

void TMenu::SetPainter(TMenuItemPainter* painter) {
    // Always rebuilds, even when the painter is unchanged, which SetDefaultMenuPainter relies on.
    painter_ = painter;
    RebuildAll();
}

// Items are owner-drawn when OwnerDraw is set, an image list is assigned, or any painter applies.
bool TMenu::DrawsItems() const { return ownerDraw_ || images_ || Painter(); }

void TMenu::RebuildAll() {
    struct Walk {
        static void Rebuild(TMenuItem& item) {
            item.RebuildNative();
            // Items without a native handle return at once from RebuildNative, but their children
            // are still visited.
            for (TMenuItem* child : item.items_) Rebuild(*child);
        }
    };
    Walk::Rebuild(items_);
    // A single structural notice is sent for the root item.
    if (!IsDestroying()) MenuChanged(&items_, true);
}

bool TMenu::IsShortCut(TShortCut shortCut) {
    if (shortCut == scNone) return false;
    struct Search {
        static TMenuItem* Find(TMenuItem& item, TShortCut sc) {
            for (TMenuItem* child : item.items_) {
                // Hidden or disabled items are skipped together with their whole subtrees.
                if (!child->Visible() || !child->Enabled()) continue;
                // Only items without children can match. The search is depth-first in list order,
                // and the first match wins.
                if (child->ShortCut() == sc && child->Count() == 0) return child;
                if (TMenuItem* found = Find(*child, sc)) return found;
            }
            return nullptr;
        }
    };
    TMenuItem* item = Search::Find(items_, shortCut);
    if (!item) return false;
    item->Click();
    return true;
}

void TMenu::MenuChanged(TMenuItem* item, bool structure) { OnChange(this, item, structure); }

void TMenu::AdoptChild(TComponent& child) {
    if (auto* item = dynamic_cast<TMenuItem*>(&child)) items_.Add(item);
}

// TMainMenu

const ClassInfo& TMainMenu::StaticClassInfo() {
    static const ClassInfo info("TMainMenu", &TMenu::StaticClassInfo(),
                                [](TComponent* owner) -> TComponent* { return new TMainMenu(owner); });
    return info;
}

TMainMenu::~TMainMenu() {
    // The form must not hand a freed menu to its window again.
    if (window_) window_->SetMenu(nullptr);
}

// The bar uses CreateMenu, while TPopupMenu uses CreatePopupMenu.
HMENU TMainMenu::CreateHandle() { return CreateMenu(); }

void TMainMenu::MenuChanged(TMenuItem* item, bool structure) {
    TMenu::MenuChanged(item, structure);
    // Only the bar's own entries show in the window; deeper items change
    // inside their popups.
    const bool onBar = item == &Items() || item->Parent() == &Items();
    // Nothing is sent without a live, undestroyed window. Non-structural changes below the bar's
    // own entries are not sent either.
    if (!window_ || !window_->HandleAllocated() || window_->IsDestroying() || (!structure && !onBar)) return;
    // The form receives the bar's root handle in lParam.
    SendMessageW(window_->Handle(), CM_MENUCHANGED, 0, reinterpret_cast<LPARAM>(Handle()));
}

// TPopupMenu

const ClassInfo& TPopupMenu::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TPopupMenu", &TMenu::StaticClassInfo(),
                    [](TComponent* owner) -> TComponent* { return new TPopupMenu(owner); });
        using P = Published<TPopupMenu>;
        c.Add(P::Boolean("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup, true));
        c.Add(P::Enum("Alignment", kAlignmentNames, &TPopupMenu::Alignment, &TPopupMenu::SetAlignment, paLeft));
        c.Add(P::Event("OnPopup", &TPopupMenu::OnPopup));
        return c;
    }();
    return info;
}

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

TPopupMenu::~TPopupMenu() {
    BeginDestroy();
    // Each client's SetPopupMenu(nullptr) calls RemoveClient.
    while (!clients_.empty()) clients_.back()->SetPopupMenu(nullptr);
}

void TPopupMenu::AddClient(TControl* control) {
    // A control is listed once, however often it is added.
    if (std::find(clients_.begin(), clients_.end(), control) == clients_.end()) clients_.push_back(control);
}

void TPopupMenu::RemoveClient(TControl* control) {
    clients_.erase(std::remove(clients_.begin(), clients_.end(), control), clients_.end());
    // A removed control that was the popup component is forgotten, so Popup no longer uses it.
    if (popupComponent_ == control) popupComponent_ = nullptr;
}

HMENU TPopupMenu::CreateHandle() { return CreatePopupMenu(); }

void TPopupMenu::Popup(int x, int y) {
    // OnPopup runs before the handle is fetched and shown, so its handlers can change the items
    // first.
    OnPopup(this);
    // The window that gets the menu's drawing messages: the control's
    // top-level window, so that its form (and a skin in front of it) draws
    // owner-drawn items.
    HWND owner = nullptr;
    if (popupComponent_ && popupComponent_->HandleAllocated()) owner = GetAncestor(popupComponent_->Handle(), GA_ROOT);
    if (!owner) owner = GetActiveWindow();
    // Without an owner window, no menu is shown.
    if (!owner) return;
    UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON;
    // Right-to-left turns left alignment into right. paRight and paCenter are kept as set.
    switch (RightToLeft() && alignment_ == paLeft ? paRight : alignment_) {
    case paLeft: flags |= TPM_LEFTALIGN; break;
    case paRight: flags |= TPM_RIGHTALIGN; break;
    case paCenter: flags |= TPM_CENTERALIGN; break;
    }
    // TPM_RETURNCMD returns the chosen id instead of posting a command, and 0 when the menu is
    // dismissed.
    const UINT command = static_cast<UINT>(TrackPopupMenuEx(Handle(), flags, x, y, owner, nullptr));
    // The choice runs after the menu has closed, as a posted command would.
    if (TMenuItem* item = command ? FindItem(command) : nullptr) item->Click();
}

} // namespace qm
