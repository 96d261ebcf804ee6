// The system's own controls, made with CreateWindowEx on a plain window of a
// class of its own, as a program without the framework makes them: with no
// framework form behind the window, the skin reaches them by window class and
// style.
#include "gallery/controls_forms_win.h"

#include <commctrl.h>

#include <string_view>

#include "framework/common_controls_win.h"

namespace qm {
namespace {

struct ChildPlan {
    const wchar_t* windowClass;
    const wchar_t* text;
    DWORD style;
    DWORD exStyle;
    int x, y, w, h;
};

// Buttons of each style, combo boxes of each kind (drop-down, drop-down
// list, simple, button at the left, extended, disabled), an edit with its up-down
// buddy, a list view, a tab control, a tool bar and a size grip.
const ChildPlan kChildren[] = {
    {L"BUTTON", L"Push button", BS_PUSHBUTTON | WS_TABSTOP, 0, 8, 36, 100, 25},
    {L"BUTTON", L"Default button", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 116, 36, 100, 25},
    {L"BUTTON", L"Disabled", BS_PUSHBUTTON | WS_DISABLED, 0, 224, 36, 100, 25},
    {L"BUTTON", L"Check box", BS_AUTOCHECKBOX | WS_TABSTOP, 0, 8, 68, 100, 17},
    {L"BUTTON", L"Three states", BS_AUTO3STATE | WS_TABSTOP, 0, 116, 68, 100, 17},
    {L"BUTTON", L"Text on the left", BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP, 0, 224, 68, 120, 17},
    {L"BUTTON", L"Radio one", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 8, 90, 100, 17},
    {L"BUTTON", L"Radio two", BS_AUTORADIOBUTTON, 0, 116, 90, 100, 17},
    {L"BUTTON", L"Group box (left alone)", BS_GROUPBOX, 0, 224, 88, 160, 50},
    {L"BUTTON", L"Owner-drawn (left alone)", BS_OWNERDRAW, 0, 232, 108, 144, 24},
    {L"COMBOBOX", L"", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 0, 8, 114, 100, 120},
    {L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 116, 114, 100, 120},
    {L"EDIT", L"42", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 8, 144, 80, 21},
    // Beside its buddy rather than over the edit's right border, which the
    // edit's own frame is drawn on.
    {UPDOWN_CLASSW, L"", UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 0, 90, 144, 16, 21},
    {WC_LISTVIEWW, L"", LVS_REPORT | WS_TABSTOP, WS_EX_CLIENTEDGE, 8, 172, 200, 70},
    {WC_TABCONTROLW, L"", WS_TABSTOP, 0, 216, 144, 168, 98},
    {TOOLBARCLASSNAMEW, L"", TBSTYLE_FLAT | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN | TBSTYLE_LIST, 0, 8, 4,
     300, 26},
    {L"COMBOBOX", L"", CBS_SIMPLE | WS_VSCROLL | WS_TABSTOP, 0, 8, 252, 90, 64},
    {L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, WS_EX_LEFTSCROLLBAR, 104, 252, 90, 120},
    {WC_COMBOBOXEXW, L"", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 0, 200, 252, 90, 120},
    {L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_DISABLED, 0, 296, 252, 80, 120},
    {L"SCROLLBAR", L"", SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN, 0, 376, 304, 16, 16},
};

void FillCombo(HWND combo) {
    for (const wchar_t* s : {L"Alpha", L"Beta", L"Gamma", L"Delta", L"Epsilon", L"Zeta", L"Eta", L"Theta", L"Iota"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
}

void FillExtendedCombo(HWND combo) {
    for (const wchar_t* s : {L"Alpha", L"Beta", L"Gamma", L"Delta", L"Epsilon", L"Zeta", L"Eta", L"Theta", L"Iota"}) {
        COMBOBOXEXITEMW item{};
        item.mask = CBEIF_TEXT;
        item.iItem = -1;
        item.pszText = const_cast<wchar_t*>(s);
        SendMessageW(combo, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
}

void FillListView(HWND view) {
    const wchar_t* columns[] = {L"Name", L"Kind"};
    for (int i = 0; i < 2; ++i) {
        LVCOLUMNW c{};
        c.mask = LVCF_TEXT | LVCF_WIDTH;
        c.cx = 90;
        c.pszText = const_cast<wchar_t*>(columns[i]);
        SendMessageW(view, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&c));
    }
    const wchar_t* rows[] = {L"button", L"combobox", L"edit", L"listview", L"tab"};
    for (int i = 0; i < 5; ++i) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = const_cast<wchar_t*>(rows[i]);
        SendMessageW(view, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
}

void FillTabs(HWND tabs) {
    const wchar_t* texts[] = {L"First", L"Second", L"Third"};
    for (int i = 0; i < 3; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(texts[i]);
        SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
}

void FillToolBar(HWND bar) {
    SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    const wchar_t* texts[] = {L"Cut", L"Copy", L"Paste"};
    for (int i = 0; i < 3; ++i) {
        TBBUTTON b{};
        b.iBitmap = I_IMAGENONE;
        b.idCommand = 0x6100 + i;
        b.fsState = static_cast<BYTE>(i == 2 ? 0 : TBSTATE_ENABLED);
        b.fsStyle = BTNS_BUTTON | BTNS_SHOWTEXT | BTNS_AUTOSIZE;
        b.iString = reinterpret_cast<INT_PTR>(texts[i]);
        SendMessageW(bar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&b));
    }
}

constexpr wchar_t kPageClass[] = L"QmGallerySystemControls";
constexpr int kClientWidth = 392;
constexpr int kClientHeight = 320;
// Without WS_CLIPCHILDREN, as a dialog: the window paints under its children,
// so that a group box (which paints only its frame) shows the face inside.
constexpr DWORD kPageStyle = WS_OVERLAPPEDWINDOW;

HFONT PageFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

void CreateChildren(HWND page) {
    for (const ChildPlan& plan : kChildren) {
        PrepareCommonControlClass(plan.windowClass);
        HWND child = CreateWindowExW(plan.exStyle, plan.windowClass, plan.text, WS_CHILD | WS_VISIBLE | plan.style,
                                     plan.x, plan.y, plan.w, plan.h, page, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!child) continue;
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(PageFont()), FALSE);
        if (plan.windowClass == std::wstring_view(L"COMBOBOX")) FillCombo(child);
        if (plan.windowClass == std::wstring_view(WC_COMBOBOXEXW)) FillExtendedCombo(child);
        if (plan.windowClass == std::wstring_view(WC_LISTVIEWW)) FillListView(child);
        if (plan.windowClass == std::wstring_view(WC_TABCONTROLW)) FillTabs(child);
        if (plan.windowClass == std::wstring_view(TOOLBARCLASSNAMEW)) FillToolBar(child);
    }
}

// The children belong to the page's window and go with it.
LRESULT OnCreate(HWND page) {
    CreateChildren(page);
    return 0;
}

// The owner-drawn button is drawn by its owner, as the style says.
LRESULT OnDrawItem(HWND page, WPARAM wParam, LPARAM lParam) {
    const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (d->CtlType != ODT_BUTTON) return DefWindowProcW(page, WM_DRAWITEM, wParam, lParam);
    RECT r = d->rcItem;
    DrawFrameControl(d->hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (d->itemState & ODS_SELECTED ? DFCS_PUSHED : 0));
    wchar_t text[64] = {};
    GetWindowTextW(d->hwndItem, text, 64);
    SetBkMode(d->hDC, TRANSPARENT);
    DrawTextW(d->hDC, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return TRUE;
}

LRESULT CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return OnCreate(page);
    case WM_DRAWITEM: return OnDrawItem(page, wParam, lParam);
    default: return DefWindowProcW(page, message, wParam, lParam);
    }
}

bool RegisterPageClass() {
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &PageProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kPageClass;
        return RegisterClassExW(&wc) != 0;
    }();
    return registered;
}

} // namespace

HWND ShowSystemControlsWindow(HWND owner) {
    if (!RegisterPageClass()) return nullptr;
    RECT r{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&r, kPageStyle, FALSE, 0);
    // Closing it is the system's default: the window is destroyed, its
    // children with it, and nothing else holds on to it.
    HWND page = CreateWindowExW(0, kPageClass, L"System controls", kPageStyle, 180, 140, r.right - r.left,
                                r.bottom - r.top, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (page) ShowWindow(page, SW_SHOWNORMAL);
    return page;
}

} // namespace qm
