// Tracking a menu-bar popup: a message filter for the thread's menu loop that
// lets the arrow keys and the mouse move along the skinned bar. The filter
// exists only while a bar popup is open.
#include <exception>
#include <utility>

#include "base/handles_win.h"
#include "skin/manager/skin_manage_win.h"
#include "skin/manager/window_filters.h"
#include "skin/menu/bar_tracking.h"
#include "skin/menu/win_skin_menu_win.h"

namespace qm {

namespace {

// Undocumented but stable: a popup-menu window gives its menu handle.
constexpr UINT kMenuGetHandle = 0x01E1;  // MN_GETHMENU

// The process-wide state of the one tracking that can run at a time (menu
// loops are modal on the window thread).
struct Tracking {
    TWinSkinMenu* bar = nullptr;
    BarTrackingState state;
    HookHandle hook;
    int switchTo = -1;
};
Tracking& Current() {
    static Tracking tracking;
    return tracking;
}

// Where the keyboard selection is: the innermost open popup that has a
// highlighted entry.
struct Selection {
    HMENU menu = nullptr;
    bool hasSubmenu = false;
};

BOOL CALLBACK FindSelection(HWND window, LPARAM param) {
    auto* selection = reinterpret_cast<Selection*>(param);
    wchar_t cls[16] = {};
    if (!IsWindowVisible(window) || !GetClassNameW(window, cls, 16) || lstrcmpW(cls, L"#32768") != 0) return TRUE;
    auto menu = reinterpret_cast<HMENU>(SendMessageW(window, kMenuGetHandle, 0, 0));
    const int count = menu ? GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; i++) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STATE | MIIM_SUBMENU;
        if (GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) && (info.fState & MFS_HILITE)) {
            selection->menu = menu;
            selection->hasSubmenu = info.hSubMenu != nullptr;
            return FALSE;  // the topmost popup with a selection is the innermost
        }
    }
    return TRUE;
}

Selection CurrentSelection() {
    Selection selection;
    EnumThreadWindows(GetCurrentThreadId(), FindSelection, reinterpret_cast<LPARAM>(&selection));
    return selection;
}

FilterMessage Decode(const MSG& msg, const TWinSkinMenu& bar) {
    FilterMessage m;
    switch (msg.message) {
    case WM_KEYDOWN: {
        m.event = FilterEvent::KeyDown;
        m.key = static_cast<int>(msg.wParam);
        if (m.key == menu_key::Left || m.key == menu_key::Right) {
            const Selection selection = CurrentSelection();
            const int open = bar.OpenIndex();
            const HMENU barPopup = open >= 0 && open < bar.Count() ? bar.Items(open).SubMenu : nullptr;
            m.selectionInBarPopup = selection.menu == nullptr || selection.menu == barPopup;
            m.selectionHasSubmenu = selection.hasSubmenu;
        }
        break;
    }
    case WM_SYSKEYDOWN:
        m.event = FilterEvent::SysKeyDown;
        m.key = static_cast<int>(msg.wParam);
        break;
    case WM_MENUSELECT:
        m.event = FilterEvent::MenuSelect;
        m.menuClosed = HIWORD(msg.wParam) == 0xFFFF && msg.lParam == 0;
        break;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: {
        m.event = FilterEvent::MouseMove;
        m.x = msg.pt.x;
        m.y = msg.pt.y;
        RECT window{};
        if (GetWindowRect(bar.Owner().MenuWindow(), &window))
            m.itemUnderMouse = bar.ItemAt({msg.pt.x - window.left, msg.pt.y - window.top});
        break;
    }
    default:
        break;
    }
    return m;
}

LRESULT CALLBACK BarMenuFilter(int code, WPARAM wParam, LPARAM lParam) {
    Tracking& t = Current();
    auto* msg = reinterpret_cast<MSG*>(lParam);
    try {
        if (code >= 0 && t.bar && msg && msg->message == WM_KEYDOWN && t.bar->Owner().MenuRightToLeft())
            msg->wParam = static_cast<WPARAM>(MirroredMenuKey(static_cast<int>(msg->wParam), true));
        const LRESULT result = CallNextHookEx(t.hook.Get(), code, wParam, lParam);
        if (result != 0 || code != MSGF_MENU || !t.bar || !msg) return result;
        const FilterMessage message = Decode(*msg, *t.bar);
        const FilterAnswer answer =
            FilterMenuMessage(t.state, message, {t.bar->PreviousItem(), t.bar->NextItem()});
        if (answer.selectFirstEntry) PostMessageW(msg->hwnd, WM_KEYDOWN, VK_DOWN, 0);
        if (answer.switchTo >= 0) {
            t.switchTo = answer.switchTo;
            EndMenu();
        } else if (answer.leaveMenuMode && message.event == FilterEvent::SysKeyDown) {
            EndMenu();
        }
        return result;
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

// Begin and end of one popup's tracking; friends of the bar.
struct BarTracking {
    static void Begin(TWinSkinMenu& bar, int index) {
        Tracking& t = Current();
        t.bar = &bar;
        t.state = BarTrackingState{};
        t.state.openIndex = index;
        POINT cursor{};
        if (GetCursorPos(&cursor)) {
            t.state.haveLastMouse = true;
            t.state.lastX = cursor.x;
            t.state.lastY = cursor.y;
        }
        t.switchTo = -1;
        if (!t.hook) t.hook.Reset(SetWindowsHookExW(WH_MSGFILTER, BarMenuFilter, nullptr, GetCurrentThreadId()));
    }
    static int End() {
        Tracking& t = Current();
        t.hook.Reset();
        t.bar = nullptr;
        t.state.openIndex = -1;
        t.state.firstMessageSeen = false;
        return std::exchange(t.switchTo, -1);
    }
    static bool Running() { return Current().hook.Valid(); }
};

int TWinSkinMenu::TrackOne(int index) {
    TMenuBtn& item = *items_[index];
    const HWND window = owner_.MenuWindow();
    if (!item.SubMenu) {
        if (item.Enabled && item.Command) PostMessageW(window, WM_COMMAND, item.Command, 0);
        return -1;
    }
    // The popup about to open is a bar popup: the skin manager skins it by
    // the bar's rule and marks it.
    if (TSkinManage* manager = SkinManager()) {
        manager->SetMenuMode(mmBarOrOwnerDrawn);
        manager->SetMenuFromBar(true);
    }
    openIndex_ = index;
    SetItemState(index, TMenuBtn::stPressed);
    RECT windowRect{};
    GetWindowRect(window, &windowRect);
    RECT screen = item.Rect;
    OffsetRect(&screen, windowRect.left, windowRect.top);
    TPMPARAMS params{};
    params.cbSize = sizeof params;
    params.rcExclude = screen;
    const bool rtl = owner_.MenuRightToLeft();
    const UINT flags = TPM_VERTICAL | TPM_TOPALIGN | (rtl ? TPM_RIGHTALIGN : TPM_LEFTALIGN);
    BarTracking::Begin(*this, index);
    const std::shared_ptr<bool> alive = alive_;
    TrackPopupMenuEx(item.SubMenu, flags, rtl ? screen.right : screen.left, screen.bottom, window, &params);
    const int next = BarTracking::End();
    if (!*alive) return -1;
    openIndex_ = -1;
    // The menu may have been rebuilt while it was open.
    if (index < Count()) SetItemState(index, TMenuBtn::stNormal);
    return next < Count() ? next : -1;
}

void TWinSkinMenu::TrackItem(int index) {
    if (BarTracking::Running() || index < 0 || index >= Count()) return;
    const std::shared_ptr<bool> alive = alive_;
    for (int next = index; next >= 0;) next = TrackOne(next);
    if (*alive) owner_.BarMenuClosed();
}

void TWinSkinMenu::StopTracking() {
    Tracking& t = Current();
    if (t.bar != this) return;
    t.bar = nullptr;
    EndMenu();
}

} // namespace qm
