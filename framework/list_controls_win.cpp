/*
 * Implements the list controls. TListControl keeps the items in a TStringList plus a stored
 * selection, and pushes them into the system window a subclass creates, using the messages that
 * subclass's Messages returns. TComboBox and TListBox choose the window class, styles and
 * notifications. A style change that needs new window styles first saves the live selection (and
 * combo text), then re-creates the window, and HandleCreated refills it. TCheckListBox keeps
 * per-item check states and disabled flags in vectors beside the items. It draws every item itself
 * and toggles a box on a click over the box or on the space key.
 */
#include "framework/list_controls_win.h"

#include <algorithm>
#include <cstdlib>

#include "base/text_win.h"
#include "framework/check_list_geometry.h"

namespace qm {

namespace {
const StringVector kComboStyleNames = {"csDropDown", "csSimple", "csDropDownList"};
const StringVector kBorderStyleNames = {"bsNone", "bsSingle"};
} // namespace

// TListControl

const ClassInfo& TListControl::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TListControl", &TWinControl::StaticClassInfo());
        using P = Published<TListControl>;
        c.Add(P::Color("Color", &TListControl::Color, &TListControl::SetColor, clWindow));
        c.Add(P::Integer("ItemIndex", &TListControl::ItemIndex, &TListControl::SetItemIndex, -1));
        c.Add(P::Strings(
            "Items", [](const TListControl& l) { return l.items_.Lines(); },
            [](TListControl& l, const StringVector& v) { l.items_.SetLines(v); }));
        c.Add(P::Boolean("TabStop", &TListControl::TabStop, &TListControl::SetTabStop, true));
        c.Add(P::Event("OnChange", &TListControl::OnChange));
        return c;
    }();
    return info;
}

TListControl::TListControl(TComponent* owner) : TWinControl(owner) {
    SetColor(clWindow);
    SetTabStop(true);
    // Any change to the item list goes to ItemsChanged, which refills the window when one exists.
    items_.OnChange = [this](TObject*) { ItemsChanged(); };
}

int TListControl::ItemIndex() const {
    // With a window, the window's own selection is the answer. itemIndex_ matters only before a
    // window exists or across a re-creation.
    if (!HandleAllocated()) return itemIndex_;
    return static_cast<int>(SendMessageW(Handle(), Messages().getSel, 0, 0));
}

void TListControl::SetItemIndex(int v) {
    // Stored even when a window exists, so the next FillWindow selects the same index again.
    itemIndex_ = v;
    if (HandleAllocated()) SendMessageW(Handle(), Messages().setSel, static_cast<WPARAM>(v), 0);
}

void TListControl::ItemsChanged() {
    if (HandleAllocated()) FillWindow();
}

void TListControl::FillWindow() {
    const ListMessages msg = Messages();
    // The window is emptied first so a refill never duplicates items. The stored index is then
    // reselected, and -1 leaves nothing selected.
    SendMessageW(Handle(), msg.reset, 0, 0);
    for (int i = 0; i < items_.Count(); ++i) AddWindowItem(items_[i]);
    SendMessageW(Handle(), msg.setSel, static_cast<WPARAM>(itemIndex_), 0);
}

void TListControl::AddWindowItem(const std::string& text) {
    // The wide copy lives until the end of the full expression, so it outlasts the send.
    SendMessageW(Handle(), Messages().add, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
}

void TListControl::HandleCreated() {
    TWinControl::HandleCreated();
    FillWindow();
}

// TComboBox

const ClassInfo& TComboBox::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TComboBox", &TListControl::StaticClassInfo(), [](TComponent* o) { return new TComboBox(o); });
        using P = Published<TComboBox>;
        c.Add(P::Integer("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount, 8));
        c.Add(P::Enum("Style", kComboStyleNames, &TComboBox::Style, &TComboBox::SetStyle, csDropDown));
        c.Add(P::String("Text", &TComboBox::Text, &TComboBox::SetText));
        return c;
    }();
    return info;
}

TComboBox::TComboBox(TComponent* owner) : TListControl(owner) { SetBounds(0, 0, 145, 21); }

void TComboBox::SetStyle(TComboBoxStyle v) {
    // The live selection and text are saved here because re-creation starts a new, empty window.
    itemIndex_ = ItemIndex();
    text_ = Text();
    style_ = v;
    RecreateWnd();
}

std::string TComboBox::Text() const {
    if (!HandleAllocated()) return text_;
    return Narrow(WindowTextWide(Handle()));
}

void TComboBox::SetText(const std::string& v) {
    text_ = v;
    if (HandleAllocated()) SetWindowTextW(Handle(), Widen(v).c_str());
}

void TComboBox::CreateParamsFor(CreateParams& p) {
    p.className = L"COMBOBOX";
    p.style |= WS_VSCROLL | CBS_AUTOHSCROLL;
    p.style |= style_ == csSimple ? CBS_SIMPLE : style_ == csDropDownList ? CBS_DROPDOWNLIST : CBS_DROPDOWN;
    if (TabStop()) p.style |= WS_TABSTOP;
}

void TComboBox::HandleCreated() {
    TListControl::HandleCreated();
    // Free text is restored only for editable styles, and only when no item is selected.
    if (style_ != csDropDownList && itemIndex_ < 0) SetWindowTextW(Handle(), Widen(text_).c_str());
    // Runs after the window exists, because the drop-down height is applied to the window itself.
    ApplyDropDownHeight();
}

void TComboBox::SetDropDownCount(int v) {
    dropDownCount_ = v;
    ApplyDropDownHeight();
}

void TComboBox::SetBounds(int left, int top, int width, int height) {
    TListControl::SetBounds(left, top, width, height);
    ApplyDropDownHeight();
}

void TComboBox::ApplyDropDownHeight() {
    // The list's height comes from the window's height for drop-down styles.
    if (!HandleAllocated() || style_ == csSimple) return;
    const int item = static_cast<int>(SendMessageW(Handle(), CB_GETITEMHEIGHT, 0, 0));
    // Example: a 21-high box with 15-high items and DropDownCount 8 becomes 21 + 120 + 2 = 143
    // high. A count below one still leaves room for one item.
    SetWindowPos(Handle(), nullptr, 0, 0, Width(), Height() + item * std::max(dropDownCount_, 1) + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TComboBox::Dispatch(TMessage& m) {
    static const MessageEntry<TComboBox> table[] = {{CN_COMMAND, &TComboBox::CnCommand}};
    // Messages missing from the table go on to TListControl::Dispatch.
    return DispatchIn(this, table, m) || TListControl::Dispatch(m);
}

void TComboBox::CnCommand(TMessage& m) {
    const WORD code = HIWORD(m.wParam);
    // Both a pick from the list and typing in the edit part fire OnChange.
    if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) OnChange(this);
}

// TListBox

const ClassInfo& TListBox::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TListBox", &TListControl::StaticClassInfo(), [](TComponent* o) { return new TListBox(o); });
        using P = Published<TListBox>;
        c.Add(P::Enum("BorderStyle", kBorderStyleNames, &TListBox::BorderStyle, &TListBox::SetBorderStyle, lbbsSingle));
        return c;
    }();
    return info;
}

TListBox::TListBox(TComponent* owner) : TListControl(owner) { SetBounds(0, 0, 121, 97); }

void TListBox::SetBorderStyle(TListBoxBorderStyle v) {
    // Border style is a window style, so the live selection is saved before the window is
    // re-created.
    itemIndex_ = ItemIndex();
    borderStyle_ = v;
    RecreateWnd();
}

void TListBox::CreateParamsFor(CreateParams& p) {
    p.className = L"LISTBOX";
    // LBS_NOTIFY makes the window send the LBN_SELCHANGE that CnCommand turns into OnChange.
    // LBS_NOINTEGRALHEIGHT keeps the height exactly as set.
    p.style |= WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    if (borderStyle_ == lbbsSingle) p.exStyle |= WS_EX_CLIENTEDGE;
    if (TabStop()) p.style |= WS_TABSTOP;
}

bool TListBox::Dispatch(TMessage& m) {
    static const MessageEntry<TListBox> table[] = {{CN_COMMAND, &TListBox::CnCommand}};
    return DispatchIn(this, table, m) || TListControl::Dispatch(m);
}

void TListBox::CnCommand(TMessage& m) {
    if (HIWORD(m.wParam) == LBN_SELCHANGE) OnChange(this);
}

// TCheckListBox

const ClassInfo& TCheckListBox::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TCheckListBox", &TListBox::StaticClassInfo(), [](TComponent* o) { return new TCheckListBox(o); });
        using P = Published<TCheckListBox>;
        // Stored as the indexes of the checked items, one per line.
        PropInfo checked = P::Strings(
            "CheckedItems",
            [](const TCheckListBox& l) {
                StringVector v;
                // CheckedItems reports only indexes below the item count, so checks past the last
                // item are not written.
                for (int i : l.CheckedItems()) v.push_back(std::to_string(i));
                return v;
            },
            [](TCheckListBox& l, const StringVector& v) {
                for (const std::string& s : v) {
                    char* end = nullptr;
                    const long i = std::strtol(s.c_str(), &end, 10);
                    // Only lines that are a whole base-10 number are applied; others are skipped.
                    // Loading only sets checks and never clears them.
                    if (end && *end == '\0' && !s.empty()) l.SetChecked(static_cast<int>(i), true);
                }
            });
        c.Add(std::move(checked));
        c.Add(P::Event("OnClickCheck", &TCheckListBox::OnClickCheck));
        return c;
    }();
    return info;
}

TCheckListBox::TCheckListBox(TComponent* owner) : TListBox(owner) {}

namespace {
// Items read after the checks (or not at all) still keep them, up to a sane count.
constexpr int kMostCheckItems = 100000;

template <class T>
void StoreAt(std::vector<T>& values, int index, T v, T blank) {
    // Grows the vector to index + 1, filling with `blank`. Storing at 5 in an empty vector makes
    // six entries.
    if (index >= static_cast<int>(values.size())) values.resize(static_cast<size_t>(index) + 1, blank);
    values[static_cast<size_t>(index)] = v;
}
} // namespace

// A grayed item does not count as checked.
bool TCheckListBox::Checked(int index) const { return State(index) == cbChecked; }

void TCheckListBox::SetChecked(int index, bool v) { SetState(index, v ? cbChecked : cbUnchecked); }

TCheckBoxState TCheckListBox::State(int index) const {
    // Indexes outside the vector read as unchecked, so an item never set needs no entry.
    return index >= 0 && index < static_cast<int>(states_.size()) ? states_[static_cast<size_t>(index)] : cbUnchecked;
}

void TCheckListBox::SetState(int index, TCheckBoxState v) {
    // Indexes at or past kMostCheckItems are ignored, which bounds how far StoreAt can grow the
    // vector. Indexes past the current item count are allowed, so checks loaded before the items
    // are kept.
    if (index < 0 || index >= kMostCheckItems) return;
    StoreAt(states_, index, v, cbUnchecked);
    InvalidateItem(index);
}

bool TCheckListBox::ItemEnabled(int index) const {
    // Indexes outside the vector read as enabled.
    return index < 0 || index >= static_cast<int>(disabled_.size()) || !disabled_[static_cast<size_t>(index)];
}

void TCheckListBox::SetItemEnabled(int index, bool v) {
    if (index < 0 || index >= kMostCheckItems) return;
    // The vector holds a disabled flag, so its default of false means enabled.
    StoreAt(disabled_, index, !v, false);
    InvalidateItem(index);
}

void TCheckListBox::InvalidateItem(int index) {
    if (!HandleAllocated()) return;
    RECT r;
    // When the window lacks the index (LB_ERR), nothing is repainted. FALSE skips erasing, since
    // CnDrawItem fills the item's background itself.
    if (SendMessageW(Handle(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)) != LB_ERR)
        InvalidateRect(Handle(), &r, FALSE);
}

std::vector<int> TCheckListBox::CheckedItems() const {
    std::vector<int> out;
    // states_ can hold entries past the item count while loading; those entries are left out.
    for (size_t i = 0; i < states_.size() && static_cast<int>(i) < Items().Count(); ++i)
        if (states_[i] == cbChecked) out.push_back(static_cast<int>(i));
    return out;
}

void TCheckListBox::ItemsChanged() {
    TListBox::ItemsChanged();
    // While loading, items may arrive after the checks, so nothing is trimmed. Otherwise, entries
    // past the new item count are dropped, and the remaining entries stay matched to positions,
    // not to item texts.
    if (IsLoading()) return;
    const auto count = static_cast<size_t>(Items().Count());
    if (states_.size() > count) states_.resize(count);
    if (disabled_.size() > count) disabled_.resize(count);
}

void TCheckListBox::CreateParamsFor(CreateParams& p) {
    TListBox::CreateParamsFor(p);
    // Fixed-height owner draw makes the window ask for each item's drawing, which CnDrawItem
    // handles. LBS_HASSTRINGS keeps the texts in the window as well.
    p.style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
}

bool TCheckListBox::Dispatch(TMessage& m) {
    static const MessageEntry<TCheckListBox> table[] = {
        {CN_DRAWITEM, &TCheckListBox::CnDrawItem},
        {WM_LBUTTONDOWN, &TCheckListBox::WmLButtonDown},
        {WM_CHAR, &TCheckListBox::WmChar},
    };
    return DispatchIn(this, table, m) || TListBox::Dispatch(m);
}

void TCheckListBox::CnDrawItem(TMessage& m) {
    const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(m.lParam);
    m.result = TRUE;
    // An itemID of -1 means the list has no items to draw, so nothing is painted, yet the message
    // still counts as handled.
    if (d->itemID == static_cast<UINT>(-1)) return;
    const bool selected = d->itemState & ODS_SELECTED;
    const int index = static_cast<int>(d->itemID);
    // CheckListTextLeft in WmLButtonDown takes the same item edges, so the clickable box area
    // matches the drawn box.
    const CheckListBoxPlace place = CheckListBoxOf(d->rcItem.left, d->rcItem.top, d->rcItem.bottom);
    RECT box{place.left, place.top, place.left + place.size, place.top + place.size};
    FillRect(d->hDC, &d->rcItem, BackgroundBrush());
    const TCheckBoxState state = State(index);
    const bool enabled = IsWindowEnabled(m.hwnd) && ItemEnabled(index);
    // A grayed state draws a checked three-state box. A disabled item, or a disabled window, draws
    // the box inactive.
    DrawFrameControl(d->hDC, &box, DFC_BUTTON,
                     (state == cbGrayed ? DFCS_BUTTON3STATE : DFCS_BUTTONCHECK) | (state != cbUnchecked ? DFCS_CHECKED : 0) |
                         (enabled ? 0 : DFCS_INACTIVE));
    RECT text = d->rcItem;
    text.left = box.right + 4;
    // Only the text part is highlighted; the box stays on the plain background.
    if (selected) FillRect(d->hDC, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetBkMode(d->hDC, TRANSPARENT);
    SetTextColor(d->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : IsWindowEnabled(m.hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    // The guard skips the text when the window has an item with no matching stored string.
    if (index < Items().Count()) {
        const std::wstring s = Widen(Items()[index]);
        DrawTextW(d->hDC, s.c_str(), static_cast<int>(s.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (d->itemState & ODS_FOCUS) DrawFocusRect(d->hDC, &text);
}

void TCheckListBox::WmLButtonDown(TMessage& m) {
    // The default handler runs first, so the list box moves the selection and focus before any
    // toggle.
    DefaultHandler(m);
    const LRESULT hit = SendMessageW(m.hwnd, LB_ITEMFROMPOINT, 0, m.lParam);
    if (HIWORD(hit)) return;  // outside every item
    const int index = LOWORD(hit);
    RECT r;
    SendMessageW(m.hwnd, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    // x is read as a signed 16-bit value from lParam. Only a click left of the text, over the box,
    // toggles; a click on the text only selects.
    const int x = static_cast<short>(LOWORD(m.lParam));
    if (x < CheckListTextLeft(r.left, r.top, r.bottom)) Toggle(index);
}

void TCheckListBox::WmChar(TMessage& m) {
    // Space toggles the selected item and is not passed on to the default handler; other
    // characters go on as usual.
    if (m.wParam == L' ') {
        if (const int index = ItemIndex(); index >= 0) Toggle(index);
        m.result = 0;
        return;
    }
    DefaultHandler(m);
}

void TCheckListBox::Toggle(int index) {
    // A disabled item keeps its state and fires no OnClickCheck.
    if (!ItemEnabled(index)) return;
    SetChecked(index, !Checked(index));
    OnClickCheck(this);
}

} // namespace qm
