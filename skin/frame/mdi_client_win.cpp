// The MDI client window of a skinned MDI parent: it keeps the parent's menu
// strip and the manager's maximized-child state in step with the children.
#include "framework/private_messages.h"
#include "skin/frame/menu_strip_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/manager/skin_manage_win.h"

namespace qm {

namespace {
// RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME
constexpr UINT kTitleRedraw = 0x585;
} // namespace

void TWinSkinForm::SyncMdiMaximized() {
    TSkinManage* manager = SkinManager();
    if (!manager || !mdiClient_) return;
    BOOL maximized = FALSE;
    const auto active =
        reinterpret_cast<HWND>(SendMessageW(mdiClient_, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
    manager->SetMdiMaximized(active && maximized);
}

void TWinSkinForm::MdiClientMessage(TMessage& m) {
    TSkinManage* manager = SkinManager();
    switch (m.msg) {
    case WM_MDIMAXIMIZE:
    case WM_MDIRESTORE:
    case WM_MDIACTIVATE:
    case WM_MDINEXT:
        // The active child, maximized or not, may have changed: the manager
        // tells the children and this frame's strip.
        mdiClientSubclass_.CallPrevious(m);
        SyncMdiMaximized();
        return;
    case WM_NCCALCSIZE:
        if (framesEnabled_ && !(data_->Options() & Bit(xoMDIScrollbar))) {
            const LONG style = GetWindowLongW(mdiClient_, GWL_STYLE);
            if (style & (WS_HSCROLL | WS_VSCROLL))
                SetWindowLongW(mdiClient_, GWL_STYLE, style & ~(WS_HSCROLL | WS_VSCROLL));
        }
        break;
    case WM_MDICREATE:
        data_->SetMenuUpdate(false);
        mdiClientSubclass_.CallPrevious(m);
        SyncMdiMaximized();
        return;
    case WM_MDIDESTROY: {
        mdiClientSubclass_.CallPrevious(m);
        SyncMdiMaximized();
        if (!SendMessageW(mdiClient_, WM_MDIGETACTIVE, 0, 0)) {
            data_->SetMenuUpdate(savedMenuUpdate_);
            if (menuBar_ && nativeMenu_) menuBar_->TakeMenu(nativeMenu_);
            RepaintFrameInto(nullptr);
        }
        return;
    }
    case WM_MDITILE:
    case WM_MDICASCADE:
        if (manager) manager->SetMdiMaximized(false);
        break;
    case WM_MDISETMENU: {
        mdiClientSubclass_.CallPrevious(m);
        if (m.wParam) {
            nativeMenu_ = reinterpret_cast<HMENU>(m.wParam);
            if (menuBar_) {
                menuBar_->TakeMenu(nativeMenu_);
                SetMenu(window_, nullptr);
            }
        }
        return;
    }
    case WM_SYSCOMMAND:
        // An access key typed while the client has the focus asks the
        // client's default for the menu, which tracks the top-level's native
        // bar directly; that bar is gone while the strip draws it, so the
        // frame opens the strip's item itself.
        if ((m.wParam & 0xFFF0) == SC_KEYMENU) {
            m.result = SendMessageW(window_, WM_SYSCOMMAND, m.wParam, m.lParam);
            return;
        }
        break;
    case CM_SKINMDITITLE:
        // Posted by a child that started maximized or renamed itself so.
        SyncMdiMaximized();
        RedrawWindow(window_, nullptr, nullptr, kTitleRedraw);
        m.result = 0;
        return;
    case WM_NCDESTROY: {
        mdiClientSubclass_.CallPrevious(m);
        mdiClientSubclass_.Remove();
        return;
    }
    default: break;
    }
    mdiClientSubclass_.CallPrevious(m);
}

} // namespace qm
