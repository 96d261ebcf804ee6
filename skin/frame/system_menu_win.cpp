// The skinned system menu: a popup built anew for each opening as an
// owner-drawn copy of the window's real system menu, drawn with the skin's
// menu look and caption glyphs; a click sends the item's system command.
#include "framework/private_messages.h"
#include "base/text_win.h"
#include "skin/caption_hint_win.h"
#include "skin/frame/frame_menu_painters_win.h"
#include "skin/frame/frame_platform_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/manager/skin_manage_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

// The popup menu of one opening.
class PopupMenuOwner {
public:
    PopupMenuOwner() : menu_(CreatePopupMenu()) {}
    ~PopupMenuOwner() {
        if (menu_) DestroyMenu(menu_);
    }
    PopupMenuOwner(const PopupMenuOwner&) = delete;
    PopupMenuOwner& operator=(const PopupMenuOwner&) = delete;
    HMENU Get() const { return menu_; }

private:
    HMENU menu_;
};

std::vector<NativeMenuItem> ReadNativeItems(HMENU menu) {
    std::vector<NativeMenuItem> items;
    const int count = menu ? GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; ++i) {
        wchar_t text[81] = {};
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_STRING;
        mii.dwTypeData = text;
        mii.cch = 80;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &mii)) continue;
        NativeMenuItem item;
        item.id = static_cast<int>(mii.wID);
        if (!(mii.fType & MFT_SEPARATOR)) item.text = Narrow(text);
        item.grayed = (mii.fState & (MFS_GRAYED | MFS_DISABLED)) != 0;
        item.checked = (mii.fState & MFS_CHECKED) != 0;
        items.push_back(std::move(item));
    }
    return items;
}

// "&Close\tAlt+F4": the part after the tab is the shortcut.
void SplitShortcut(const std::wstring& text, std::wstring& caption, std::wstring& shortcut) {
    const size_t tab = text.find(L'\t');
    caption = text.substr(0, tab);
    shortcut = tab == std::wstring::npos ? std::wstring() : text.substr(tab + 1);
}

// The form whose system menu is being tracked on this thread, for the
// message filter below.
thread_local TWinSkinForm* trackingForm = nullptr;

} // namespace

// The menu opens under the mouse, so a second right click lands in the
// menu's own loop, never at the window: the filter hands it to the form as
// a second request.
LRESULT CALLBACK TWinSkinForm::SystemMenuFilter(int code, WPARAM wParam, LPARAM lParam) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (code == MSGF_MENU && msg && trackingForm &&
        (msg->message == WM_RBUTTONDOWN || msg->message == WM_NCRBUTTONDOWN) &&
        trackingForm->SystemMenuRequestCloses())
        return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool TWinSkinForm::SystemMenuRequestCloses() {
    const DWORD now = GetTickCount();
    const bool quick = menuRequestSeen_ && now - lastMenuRequest_ <= doubleClickTime_;
    lastMenuRequest_ = now;
    menuRequestSeen_ = true;
    if (!quick || !dynamic_cast<TWinSysButton*>(hot_)) return false;
    menuRequestSeen_ = false;
    hoverTimer_.Kill();
    // The first request's menu may still be tracking: it ends before the
    // window closes, so that no menu loop outlives its window.
    if (systemMenuOpen_) EndMenu();
    PostMessageW(window_, WM_CLOSE, 0, 0);
    return true;
}

std::vector<SystemMenuEntry> TWinSkinForm::SystemMenuEntries() const {
    if (IsOldNt()) return PlanFixedSystemMenu(traits_);
    return PlanSystemMenu(ReadNativeItems(systemMenu_ ? systemMenu_ : GetSystemMenu(window_, FALSE)), show_,
                          traits_);
}

void TWinSkinForm::ShowSystemMenu(POINT screen) {
    if (SystemMenuRequestCloses()) return;
    // A request while the menu is open (its own loop delivered it) only
    // closes that menu.
    if (systemMenuOpen_) return;
    HideCaptionHint(*data_);
    PopupMenuOwner popup;
    if (!popup.Get()) return;
    const bool ownerDrawn = static_cast<bool>(RegisteredFrameMenuPainters().drawItem);
    openMenu_ = SystemMenuEntries();
    for (size_t i = 0; i < openMenu_.size(); ++i) {
        const SystemMenuEntry& e = openMenu_[i];
        const std::wstring text = Widen(e.caption);
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_DATA;
        // Ids count from 1: a command of 0 would read as "nothing chosen".
        mii.wID = static_cast<UINT>(i + 1);
        mii.dwItemData = i;
        mii.fState = (e.enabled ? 0u : MFS_GRAYED) | (e.checked ? MFS_CHECKED : 0u);
        if (ownerDrawn) {
            mii.fType = MFT_OWNERDRAW | (e.caption == "-" ? MFT_SEPARATOR : 0u);
        } else if (e.caption == "-") {
            mii.fType = MFT_SEPARATOR;
        } else {
            mii.fType = MFT_STRING;
            mii.fMask |= MIIM_STRING;
            mii.dwTypeData = const_cast<wchar_t*>(text.c_str());
        }
        InsertMenuItemW(popup.Get(), static_cast<UINT>(i), TRUE, &mii);
    }
    // The popup about to open is skinned only with xcSystemMenu.
    if (TSkinManage* manager = SkinManager()) manager->SetMenuMode(mmSystemMenu);
    const UINT flags = TPM_RETURNCMD | TPM_LEFTBUTTON | TPM_RIGHTBUTTON |
                       (traits_.rightToLeft ? TPM_RIGHTALIGN | TPM_LAYOUTRTL : TPM_LEFTALIGN);
    systemMenuOpen_ = true;
    TWinSkinForm* const outer = trackingForm;
    trackingForm = this;
    HookHandle filter(SetWindowsHookExW(WH_MSGFILTER, SystemMenuFilter, nullptr, GetCurrentThreadId()));
    const int chosen = static_cast<int>(TrackPopupMenu(popup.Get(), flags, screen.x, screen.y, 0, window_, nullptr));
    filter.Reset();
    trackingForm = outer;
    systemMenuOpen_ = false;
    const std::vector<SystemMenuEntry> entries = std::move(openMenu_);
    openMenu_.clear();
    if (chosen <= 0 || chosen > static_cast<int>(entries.size())) return;
    const int tag = entries[static_cast<size_t>(chosen - 1)].tag;
    if (IsOldNt()) RunFixedSystemMenuCommand(tag);
    else PostMessageW(window_, WM_SYSCOMMAND, static_cast<WPARAM>(tag), 0);
}

void TWinSkinForm::RunFixedSystemMenuCommand(int tag) {
    switch (tag) {
    case kFixedRestore: PostMessageW(window_, WM_SYSCOMMAND, SC_RESTORE, 0); break;
    case kFixedMaximize: PostMessageW(window_, WM_SYSCOMMAND, SC_MAXIMIZE, 0); break;
    case kFixedMinimize: PostMessageW(window_, WM_SYSCOMMAND, SC_MINIMIZE, 0); break;
    case kFixedClose:
        hoverTimer_.Kill();
        PostMessageW(window_, WM_CLOSE, 0, 0);
        break;
    default: break;
    }
}

FrameMenuItem TWinSkinForm::SystemMenuItem(size_t index) const {
    const SystemMenuEntry& e = openMenu_[index];
    FrameMenuItem item;
    SplitShortcut(Widen(e.caption), item.caption, item.shortcut);
    if (!e.shortcut.empty()) item.shortcut = Widen(e.shortcut);
    item.enabled = e.enabled;
    item.checked = e.checked;
    item.image = e.image;
    item.images = Skin().Glyphs();
    item.rightToLeft = traits_.rightToLeft;
    return item;
}

// Owner-drawn items have no text for the menu to find access keys in: the
// open system menu's item with that key is chosen here.
void TWinSkinForm::OnMenuChar(TMessage& m) {
    if (openMenu_.empty()) {
        Default(m);
        return;
    }
    wchar_t key[2] = {static_cast<wchar_t>(LOWORD(m.wParam)), 0};
    CharUpperW(key);
    for (size_t i = 0; i < openMenu_.size(); ++i) {
        const std::wstring caption = Widen(openMenu_[i].caption);
        const size_t amp = caption.find(L'&');
        if (amp == std::wstring::npos || amp + 1 >= caption.size() || !openMenu_[i].enabled) continue;
        wchar_t c[2] = {caption[amp + 1], 0};
        CharUpperW(c);
        if (c[0] == key[0]) {
            m.result = MAKELRESULT(i, MNC_EXECUTE);
            return;
        }
    }
    m.result = MAKELRESULT(0, MNC_IGNORE);
}

// The items of the open system menu carry their entry's index as item data
// and that index + 1 as id; any other owner-drawn item is the window's own.
bool TWinSkinForm::IsOpenSystemMenuItem(UINT itemID, ULONG_PTR itemData) const {
    return itemData < openMenu_.size() && itemID == itemData + 1;
}

void TWinSkinForm::OnMeasureItem(TMessage& m) {
    auto& mis = *reinterpret_cast<MEASUREITEMSTRUCT*>(m.lParam);
    const FrameMenuPainters& painters = RegisteredFrameMenuPainters();
    if (mis.CtlType == ODT_MENU) {
        if (IsOpenSystemMenuItem(mis.itemID, mis.itemData) && painters.measureItem) {
            painters.measureItem(*this, SystemMenuItem(mis.itemData), mis);
            m.result = TRUE;
            return;
        }
        if ((nativeMenu_ || GetMenu(window_)) && painters.measureNative && painters.measureNative(*this, mis)) {
            m.result = TRUE;
            return;
        }
    }
    Default(m);
}

void TWinSkinForm::OnDrawItem(TMessage& m) {
    const auto& dis = *reinterpret_cast<const DRAWITEMSTRUCT*>(m.lParam);
    const FrameMenuPainters& painters = RegisteredFrameMenuPainters();
    if (dis.CtlType == ODT_MENU) {
        if (IsOpenSystemMenuItem(dis.itemID, dis.itemData) && painters.drawItem) {
            painters.drawItem(*this, SystemMenuItem(dis.itemData), dis);
            m.result = TRUE;
            return;
        }
        if ((nativeMenu_ || GetMenu(window_)) && painters.drawNative && painters.drawNative(*this, dis)) {
            m.result = TRUE;
            return;
        }
    }
    Default(m);
}

} // namespace qm
