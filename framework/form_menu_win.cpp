// The menu side of forms: the menu bar handed to the window, owner-drawn
// items measured and drawn by their menu items, menu commands and shortcuts.
#include "framework/form_win.h"
#include "framework/menus_win.h"

namespace qm {

void TForm::SetMenu(TMainMenu* menu) {
    if (menu == menu_) return;
    if (menu_) menu_->SetWindow(nullptr);
    menu_ = menu;
    if (menu_) {
        if (TForm* previous = menu_->Window(); previous && previous != this) previous->SetMenu(nullptr);
        menu_->SetWindow(this);
        menu_->SetRightToLeft(rightToLeft_);
    }
    if (HandleAllocated() && !IsDestroying())
        SendMessageW(Handle(), CM_MENUCHANGED, 0, reinterpret_cast<LPARAM>(menu_ ? menu_->Handle() : nullptr));
}

void TForm::SetRightToLeft(bool v) {
    rightToLeft_ = v;
    if (menu_) menu_->SetRightToLeft(v);
    RecreateWnd();
}

void TForm::CmMenuChanged(TMessage& m) {
    m.result = 0;
    // A child window cannot carry a menu bar.
    if (IsMdiChild()) return;
    HMENU menu = menu_ ? menu_->Handle() : nullptr;
    if (GetMenu(m.hwnd) != menu) {
        ::SetMenu(m.hwnd, menu);
    } else {
        DrawMenuBar(m.hwnd);
    }
    // A rebuilt Window menu lost the window list the MDI client keeps in it.
    if (mdiClient_) {
        SendMessageW(mdiClient_, WM_MDIREFRESHMENU, 0, 0);
        DrawMenuBar(m.hwnd);
    }
}

void TForm::WmMeasureItem(TMessage& m) {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(m.lParam);
    TMenuItem* item = measure->CtlType == ODT_MENU ? FindMenuItem(measure->itemID) : nullptr;
    if (!item) {
        DefaultHandler(m);
        return;
    }
    ScopedGetDC dc(m.hwnd);
    ScopedSelectObject font(dc, MenuFont());
    int width = static_cast<int>(measure->itemWidth), height = static_cast<int>(measure->itemHeight);
    item->MeasureItem(dc, width, height);
    measure->itemWidth = static_cast<UINT>(std::max(width, 0));
    measure->itemHeight = static_cast<UINT>(std::max(height, 0));
    m.result = TRUE;
}

void TForm::WmDrawItem(TMessage& m) {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(m.lParam);
    TMenuItem* item = draw->CtlType == ODT_MENU ? FindMenuItem(draw->itemID) : nullptr;
    if (!item) {
        TWinControl::WmDrawItem(m);  // an owner-drawn control draws itself
        return;
    }
    const int saved = SaveDC(draw->hDC);
    item->DrawItem(draw->hDC, draw->rcItem, (draw->itemState & ODS_SELECTED) != 0);
    RestoreDC(draw->hDC, saved);
    m.result = TRUE;
}

bool TranslateFormKeys(MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    // A top-level window without a form of its own (a plain tool window the
    // program made) takes the shortcuts of the form that owns it.
    const HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    TForm* form = nullptr;
    for (HWND w = root; w && !form; w = GetWindow(w, GW_OWNER)) form = dynamic_cast<TForm*>(TControl::FromHandle(w));
    if (!form || !IsWindowEnabled(form->Handle())) return false;
    // The MDI keys move between the form's own children only.
    if (form->Handle() == root && form->ClientHandle() && TranslateMDISysAccel(form->ClientHandle(), &msg)) return true;
    const auto key = static_cast<uint16_t>(msg.wParam);
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) return false;
    TShortCut shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= scShift;
    if (GetKeyState(VK_CONTROL) < 0) shift |= scCtrl;
    if (GetKeyState(VK_MENU) < 0) shift |= scAlt;  // F10 arrives as a system key without Alt
    return form->Menu() && form->Menu()->IsShortCut(ShortCut(key, shift));
}

} // namespace qm
