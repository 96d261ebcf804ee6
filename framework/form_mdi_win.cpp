// The MDI side of forms: the frame's "MDIClient" window and the operations
// on its children. The system keeps the children's order and the window
// list; the form only asks it.
#include "framework/form_win.h"
#include "framework/menus_win.h"

namespace qm {
namespace {

// The window list of the Window menu: ids from here on belong to the MDI
// client, clear of the menus' own commands.
constexpr UINT kFirstMdiChildId = 0xFF00;
constexpr UINT_PTR kMdiClientId = 0xCAC;

} // namespace

void TForm::CreateMdiClient() {
    CLIENTCREATESTRUCT create{};
    create.hWindowMenu = windowMenu_ ? windowMenu_->Handle() : nullptr;
    create.idFirstChild = kFirstMdiChildId;
    RECT r;
    GetClientRect(Handle(), &r);
    // MDIS_ALLCHILDSTYLES: children keep the border they ask for (fixed,
    // dialog frame, tool window, none), not the system's standard frame.
    mdiClient_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDIClient", nullptr,
                                 WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE |
                                     MDIS_ALLCHILDSTYLES,
                                 0, 0, r.right, r.bottom, Handle(), reinterpret_cast<HMENU>(kMdiClientId),
                                 GetModuleHandleW(nullptr), &create);
    if (!mdiClient_) throw EOutOfResources("Error creating the MDI client of " + ClassName());
}

void TForm::SetWindowMenu(TMenuItem* item) {
    windowMenu_ = item;
    if (mdiClient_ && menu_)
        SendMessageW(mdiClient_, WM_MDISETMENU, reinterpret_cast<WPARAM>(GetMenu(Handle())),
                     reinterpret_cast<LPARAM>(item ? item->Handle() : nullptr));
}

std::vector<TForm*> TForm::MdiChildList() const {
    std::vector<TForm*> children;
    if (!mdiClient_) return children;
    for (HWND child = GetWindow(mdiClient_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (auto* form = dynamic_cast<TForm*>(TControl::FromHandle(child))) children.push_back(form);
    return children;
}

TForm* TForm::ActiveMDIChild() const {
    if (!mdiClient_) return nullptr;
    auto active = reinterpret_cast<HWND>(SendMessageW(mdiClient_, WM_MDIGETACTIVE, 0, 0));
    return dynamic_cast<TForm*>(TControl::FromHandle(active));
}

int TForm::MDIChildCount() const { return static_cast<int>(MdiChildList().size()); }

TForm* TForm::MDIChildren(int index) const {
    const std::vector<TForm*> children = MdiChildList();
    return index >= 0 && index < static_cast<int>(children.size()) ? children[index] : nullptr;
}

void TForm::Cascade() {
    if (mdiClient_) SendMessageW(mdiClient_, WM_MDICASCADE, 0, 0);
}

void TForm::Tile(bool vertical) {
    if (mdiClient_) SendMessageW(mdiClient_, WM_MDITILE, vertical ? MDITILE_VERTICAL : MDITILE_HORIZONTAL, 0);
}

void TForm::ArrangeIcons() {
    if (mdiClient_) SendMessageW(mdiClient_, WM_MDIICONARRANGE, 0, 0);
}

void TForm::Next() {
    if (mdiClient_) SendMessageW(mdiClient_, WM_MDINEXT, 0, 0);
}

void TForm::Previous() {
    if (mdiClient_) SendMessageW(mdiClient_, WM_MDINEXT, 0, 1);
}

void TForm::DestroyWindowHandle(HWND hwnd) {
    // The MDI client keeps its list of children and the maximized state;
    // only its own destroy request keeps them right.
    HWND client = IsMdiChild() ? GetParent(hwnd) : nullptr;
    // The system destroys the menu a window carries along with the window;
    // the menu belongs to its TMainMenu and outlives the window.
    if (!client && GetMenu(hwnd)) ::SetMenu(hwnd, nullptr);
    if (client) {
        SendMessageW(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwnd), 0);
    } else {
        TWinControl::DestroyWindowHandle(hwnd);
        mdiClient_ = nullptr;
    }
}

} // namespace qm
