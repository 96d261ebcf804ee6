/*
 * Publishes the extended combo box's Style property and builds its window from the system's
 * extended combo class. A style change cannot be applied to an existing window, so the window is
 * rebuilt. Items are added to it as text only.
 */
#include "framework/combo_box_ex_win.h"

#include <commctrl.h>

#include "base/text_win.h"

namespace qm {

namespace {
const StringVector kStyleNames = {"csDropDown", "csSimple", "csDropDownList"};
} // namespace

const ClassInfo& TComboBoxEx::StaticClassInfo() {
    // Built once, on first call, and shared afterwards; it inherits the list control's published
    // properties.
    static const ClassInfo info = [] {
        ClassInfo c("TComboBoxEx", &TListControl::StaticClassInfo(), [](TComponent* o) { return new TComboBoxEx(o); });
        using P = Published<TComboBoxEx>;
        c.Add(P::Enum("Style", kStyleNames, &TComboBoxEx::Style, &TComboBoxEx::SetStyle, csDropDown));
        return c;
    }();
    return info;
}

// Starts at 145 by 120 pixels until a description or the caller sets other bounds.
TComboBoxEx::TComboBoxEx(TComponent* owner) : TListControl(owner) { SetBounds(0, 0, 145, 120); }

void TComboBoxEx::SetStyle(TComboBoxStyle v) {
    // The current selection is saved to itemIndex_ before RecreateWnd destroys the window that
    // holds it.
    itemIndex_ = ItemIndex();
    style_ = v;
    RecreateWnd();
}

HWND TComboBoxEx::ComboWindow() const {
    if (!HandleAllocated()) return nullptr;
    // Without a window this returns null and sends no message.
    return reinterpret_cast<HWND>(SendMessageW(Handle(), CBEM_GETCOMBOCONTROL, 0, 0));
}

void TComboBoxEx::CreateParamsFor(CreateParams& p) {
    p.className = WC_COMBOBOXEXW;
    p.style |= WS_VSCROLL;
    // Exactly one of the three combo styles is added, chosen by style_; any value other than
    // csSimple and csDropDownList gives CBS_DROPDOWN.
    p.style |= style_ == csSimple ? CBS_SIMPLE : style_ == csDropDownList ? CBS_DROPDOWNLIST : CBS_DROPDOWN;
    if (TabStop()) p.style |= WS_TABSTOP;
}

void TComboBoxEx::AddWindowItem(const std::string& text) {
    const std::wstring wide = Widen(text);
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT;
    // An index of -1 appends the item at the end of the list.
    item.iItem = -1;
    // The structure's text field is not const; the text is only read, and wide outlives the
    // SendMessageW call.
    item.pszText = const_cast<wchar_t*>(wide.c_str());
    SendMessageW(Handle(), CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

} // namespace qm
