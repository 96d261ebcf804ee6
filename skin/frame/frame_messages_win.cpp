// The skinned frame's handlers of single window messages: non-client size,
// hit test, paint and activation, the system and menu commands, and the
// private messages of the skin engine.
#include "framework/application_win.h"
#include "framework/form_win.h"
#include "framework/private_messages.h"
#include "skin/caption_hint_win.h"
#include "skin/frame/menu_strip_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/manager/skin_manage_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

// Reads the thread's GUI state, so OnSysCommand leaves menu keys to the default while a menu is
// being tracked.
bool TWinSkinForm::InMenuLoop() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE);
}

// Alt alone, without Ctrl or Shift, opens a matching menu-bar item and returns 1. Otherwise
// CM_DIALOGCHAR goes to another window, and that window's reply becomes the result. With no
// target, the result is left as it was.
void TWinSkinForm::DialogChar(TMessage& m) {
    const bool altOnly = GetKeyState(VK_MENU) < 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_SHIFT) >= 0;
    if (menuBar_ && altOnly && menuBar_->OpenItemByKey(static_cast<wchar_t>(m.wParam))) {
        m.result = 1;
        return;
    }
    // An accelerator of a child's key may belong to the window that holds
    // the menu: the MDI parent, or the application's main form.
    HWND target = nullptr;
    if (traits_.kind == FrameKind::MdiChild) {
        // An MDI child's parent is the MDI client, whose parent is the frame window that holds the
        // menu.
        target = GetParent(GetParent(window_));
    } else if (TForm* form = formAlive_.Get(); form && !form->Modal() && ApplicationExists()) {
        if (TForm* main = Application().MainForm(); main && main != form) target = main->Handle();
    }
    if (target && target != window_) m.result = SendMessageW(target, CM_DIALOGCHAR, m.wParam, m.lParam);
}

// The default is never called, so the system's own frame is not drawn. The system-menu style is
// stripped before the skin paints the whole frame.
void TWinSkinForm::OnNcPaint(TMessage& m) {
    StripSysMenu();
    RepaintFrameInto(nullptr);
    m.result = 0;
}

// A captionless window or a maximized MDI child keeps the default's client. Every other window
// takes its client from the skin's metrics, applied to the rect as it was before the default ran.
void TWinSkinForm::OnNcCalcSize(TMessage& m) {
    const bool ownRects = traits_.Captionless() ||
                          (traits_.kind == FrameKind::MdiChild && show_ == ShowState::Maximized);
    if (!m.wParam) {
        // Asked for the client of a window rect: the skin's frame answers too.
        auto* rect = reinterpret_cast<RECT*>(m.lParam);
        // This is saved before Default, because Default overwrites the rect with the system's
        // client.
        const RECT window = *rect;
        Default(m);
        if (ownRects) return;
        const SliceRect c = SkinClientRect(window.left, window.top, window.right - window.left,
                                           window.bottom - window.top, metrics_, menuHeight_);
        *rect = {c.left, c.top, c.right, c.bottom};
        m.result = 0;
        return;
    }
    auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(m.lParam);
    const RECT proposed = params->rgrc[0];
    Default(m);
    if (ownRects) {
        // The new client rect is reported as the valid rect in both slots, together with
        // WVR_VALIDRECTS.
        params->rgrc[1] = params->rgrc[0];
        m.result = WVR_VALIDRECTS;
        return;
    }
    const SliceRect c = SkinClientRect(proposed.left, proposed.top, proposed.right - proposed.left,
                                       proposed.bottom - proposed.top, metrics_, menuHeight_);
    params->rgrc[0] = {c.left, c.top, c.right, c.bottom};
    params->rgrc[1] = params->rgrc[0];
    m.result = WVR_VALIDRECTS;
}

void TWinSkinForm::OnNcHitTest(TMessage& m) {
    Default(m);
    if (m.result != HTNOWHERE && m.result != HTCAPTION) return;
    RECT wr;
    GetWindowRect(window_, &wr);
    // The short cast keeps screen coordinates left of or above the primary monitor negative before
    // y is made relative to the window's top.
    const int y = static_cast<short>(HIWORD(m.lParam)) - wr.top;
    m.result = SkinHitTest(static_cast<int>(m.result), y, metrics_, menuHeight_);
}

void TWinSkinForm::OnEraseBkgnd(TMessage& m) {
    Default(m);
    // This paints only when formAlive_ tests false and skin data is present. Otherwise the
    // default's erase stands.
    if (formAlive_ || !data_) return;
    RECT r;
    GetClientRect(window_, &r);
    FillRect(reinterpret_cast<HDC>(m.wParam), &r, Skin().FaceBrush.Get());
    m.result = 1;
}

void TWinSkinForm::OnCtlColor(TMessage& m) {
    Default(m);
    if (formAlive_ || !data_) return;
    SetBkMode(reinterpret_cast<HDC>(m.wParam), TRANSPARENT);
    // Only static controls get the face brush as their background. The other kinds only have their
    // text drawn transparent.
    if (m.msg == WM_CTLCOLORSTATIC && Skin().FaceBrush) m.result = reinterpret_cast<LRESULT>(Skin().FaceBrush.Get());
}

void TWinSkinForm::OnSize(TMessage& m) {
    Default(m);
    // SIZE_MAXSHOW and SIZE_MAXHIDE, which concern other windows, leave show_ as it is.
    switch (m.wParam) {
    case SIZE_MINIMIZED: show_ = ShowState::Minimized; break;
    case SIZE_MAXIMIZED: show_ = ShowState::Maximized; break;
    case SIZE_RESTORED: show_ = ShowState::Normal; break;
    default: break;
    }
    if (show_ == ShowState::Minimized) return;
    // A maximized child fills the client with its frame hidden: the region of
    // its restored size would clip it to that size.
    if (traits_.kind == FrameKind::MdiChild && show_ == ShowState::Maximized) ClearRegion();
    // A child restored while another one is maximized (activating another
    // child hands the maximized state on) needs its region all the same: it
    // shows again as soon as the maximized one is restored or closed.
    if (state_ == fsRunning || state_ == fsReapplying) BuildRegion(false);
}

void TWinSkinForm::OnActivate(TMessage& m) {
    active_ = LOWORD(m.wParam) != WA_INACTIVE;
    Default(m);
}

// While the form is still in fsCreated, the default handles activation. After that, the default
// runs only for MDI children, so the system's caption is not drawn over the skin. The return is
// always TRUE.
void TWinSkinForm::OnNcActivate(TMessage& m) {
    active_ = m.wParam != 0;
    const bool maximizedMdiChild = traits_.kind == FrameKind::MdiChild && show_ == ShowState::Maximized;
    if (state_ == fsCreated) {
        Default(m);
        return;
    }
    if (active_) {
        StartHoverTimer();
    } else {
        // An inactive window drops its hover tracking and its hot button, so no button stays
        // highlighted.
        hoverTimer_.Kill();
        if (hot_) hot_->MouseLeave();
        hot_ = nullptr;
    }
    // Activation is forwarded to the MDI client.
    if (traits_.kind == FrameKind::MdiParent && mdiClient_) SendMessageW(mdiClient_, WM_NCACTIVATE, m.wParam, m.lParam);
    if (traits_.kind == FrameKind::MdiChild) Default(m);
    // A maximized MDI child's frame is hidden, so nothing is repainted for it.
    if (!maximizedMdiChild) RepaintFrameInto(nullptr);
    m.result = TRUE;
}

void TWinSkinForm::ReadShowState() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    // The placement's showCmd is read first. IsIconic and IsZoomed are checked afterwards, so the
    // window's current state overrides it.
    if (GetWindowPlacement(window_, &placement))
        show_ = ShowStateFromShowCommand(static_cast<int>(placement.showCmd));
    if (IsIconic(window_)) show_ = ShowState::Minimized;
    else if (IsZoomed(window_)) show_ = ShowState::Maximized;
}

void TWinSkinForm::OnPlacementChange(TMessage& m) {
    // The show state is updated before Default, so handlers reached from the default see the new
    // state.
    ReadShowState();
    Default(m);
}

void TWinSkinForm::OnSetIcon(TMessage& m) {
    Default(m);
    BuildIconBitmap();
    bandValid_ = false;
    // The default draws the system's caption with the new icon.
    if (state_ == fsRunning) RepaintFrameInto(nullptr);
}

void TWinSkinForm::OnSetText(TMessage& m) {
    Default(m);
    if (state_ == fsCreated || traits_.Captionless()) return;
    // The default paints the system's caption with the new text straight
    // into the window, without WM_NCPAINT: the frame is painted again.
    if (show_ == ShowState::Minimized) {
        RepaintFrameInto(nullptr);
    } else if (IsWindowVisible(window_)) {
        SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // A maximized MDI child's title is posted to the manager's MDI client, together with the
    // child's handle.
    if (show_ == ShowState::Maximized && traits_.kind == FrameKind::MdiChild) {
        if (TSkinManage* manager = SkinManager(); manager && manager->MdiClient())
            PostMessageW(manager->MdiClient(), CM_SKINMDITITLE, reinterpret_cast<WPARAM>(window_), 0);
    }
}

void TWinSkinForm::OnCommand(TMessage& m) {
    const int id = LOWORD(m.wParam);
    // This covers menu commands with notification code 0 and no control handle. Those that
    // IsRepostedSystemCommand accepts are posted back as WM_SYSCOMMAND, so they take the
    // system-command path.
    if (HIWORD(m.wParam) == 0 && m.lParam == 0 && IsRepostedSystemCommand(id)) {
        PostMessageW(window_, WM_SYSCOMMAND, static_cast<WPARAM>(id), 0);
        m.result = 0;
        return;
    }
    Default(m);
}

void TWinSkinForm::OnSysCommand(TMessage& m) {
    // The low four bits of a system command are masked off, as the platform requires.
    const int command = static_cast<int>(m.wParam & 0xFFF0);
    if (command == SC_KEYMENU && !InMenuLoop()) {
        const int key = static_cast<int>(m.lParam);
        // The space key opens the skinned system menu at the client's top-left corner, in screen
        // coordinates.
        if (key == ' ') {
            POINT origin{0, 0};
            ClientToScreen(window_, &origin);
            ShowSystemMenu(origin);
            m.result = 0;
            return;
        }
        // The '-' key, and any key while the mouse is captured, go to the default. So does a key
        // that opens no menu-bar item.
        if (key != '-' && !GetCapture() && menuBar_ && menuBar_->OpenItemByKey(static_cast<wchar_t>(key))) {
            m.result = 1;
            return;
        }
    }
    // show_ is set before Default runs the command, so the handlers reached during minimizing,
    // maximizing or restoring already see the new state.
    switch (command) {
    case SC_MINIMIZE: show_ = ShowState::Minimized; break;
    case SC_MAXIMIZE: show_ = ShowState::Maximized; break;
    case SC_RESTORE: show_ = ShowState::Normal; break;
    default: break;
    }
    // The system-menu style is given back before the window minimizes. Maximizing or restoring an
    // MDI child is also reported to the manager.
    if (command == SC_MINIMIZE) RestoreSysMenu();
    if (traits_.kind == FrameKind::MdiChild && (command == SC_MAXIMIZE || command == SC_RESTORE)) {
        if (TSkinManage* manager = SkinManager()) manager->SetMdiMaximized(command == SC_MAXIMIZE);
    }
    Default(m);
}

void TWinSkinForm::OnInitMenuPopup(TMessage& m) {
    if (TSkinManage* manager = SkinManager()) {
        // A popup counts as the system menu when it is systemMenu_ or when lParam's high word
        // flags it as the window menu. A popup opened from a context-menu state switches the mode
        // to bar or owner-drawn.
        const bool system = reinterpret_cast<HMENU>(m.wParam) == systemMenu_ || HIWORD(m.lParam) != 0;
        if (system) manager->SetMenuMode(mmSystemMenu);
        else if (manager->MenuMode() == mmContextMenu) manager->SetMenuMode(mmBarOrOwnerDrawn);
    }
    Default(m);
}

void TWinSkinForm::OnMenuChanged(TMessage& m) {
    // framePainting_ is cleared only while the default runs, then restored.
    const bool painting = framePainting_;
    framePainting_ = false;
    Default(m);
    framePainting_ = painting;
    // The window's native menu is taken over by the skinned menu bar when MenuUpdate allows it. In
    // every case the menu is kept in nativeMenu_ and removed from the window, so the system does
    // not draw its own bar.
    if (HMENU menu = GetMenu(window_)) {
        if (menuBar_ && data_->MenuUpdate()) menuBar_->TakeMenu(menu);
        nativeMenu_ = menu;
        SetMenu(window_, nullptr);
    }
}

void TWinSkinForm::OnMenuAt(TMessage& m) {
    if (menuBar_) {
        // lParam carries signed coordinates. A point over no item opens nothing, and the result is
        // 0 either way.
        const POINT p{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
        if (TNCObject* item = menuBar_->ItemAt(p)) menuBar_->OpenItem(*item);
    }
    m.result = 0;
}

// fsDestroying is set before detaching, which makes late messages such as CM_SKINNEWCONTROLS do
// nothing. fsFinished is set only after the default has run.
void TWinSkinForm::OnNcDestroy(TMessage& m) {
    state_ = fsDestroying;
    DetachOnDestroy();
    Default(m);
    state_ = fsFinished;
    // Freed by the manager's next purge, not while this still runs.
    if (TSkinManage* manager = SkinManager()) manager->RemoveSkinForm(window_);
}

void TWinSkinForm::OnSkinStart(TMessage& m) {
    Start();
    m.result = 0;
}

void TWinSkinForm::OnSkinQuery(TMessage& m) {
    // The query is answered twice: the result 1, and a CM_SKINDONE posted back to this window with
    // kSkinMessageMark.
    PostMessageW(window_, CM_SKINDONE, 0, kSkinMessageMark);
    m.result = 1;
}

void TWinSkinForm::OnSkinChanged(TMessage& m) {
    ReloadSkin();
    m.result = 0;
}

void TWinSkinForm::OnSkinNewControls(TMessage& m) {
    // The posted flag is cleared and the list is swapped out first. Controls created while these
    // are being skinned then start a fresh list and a new message.
    m.result = 0;
    newControlsPosted_ = false;
    std::vector<HWND> created;
    created.swap(newControls_);
    // Created and destroyed before this message: nothing to skin.
    std::erase_if(created, [this](HWND control) { return !IsWindow(control) || !IsChild(window_, control); });
    // Nothing is skinned before start or during and after destruction. The batch is passed on only
    // if a new-control skinner is registered.
    if (created.empty() || state_ == fsCreated || state_ == fsDestroying || state_ == fsFinished) return;
    if (const NewControlSkinnerFn& skinNew = NewControlSkinner()) skinNew(*this, created);
}

// The control's skin is replaced by a fresh scroll-bar skin of the same list-view variant. A
// control with no skin is ignored. Without a registered maker, the old skin is removed and no new
// skin is added.
void TWinSkinForm::OnReScroll(TMessage& m) {
    const HWND control = reinterpret_cast<HWND>(m.wParam);
    m.result = 0;
    TSkinControl* old = FindControlSkin(control);
    if (!old) return;
    const bool listView = old->ListViewVariant();
    RemoveControlSkin(control);
    if (const auto& make = ScrollBarSkinMaker()) {
        if (auto skin = make(*this, control, listView)) AddControlSkin(std::move(skin));
    }
}

} // namespace qm
