/*
 * Publishes list columns (caption and width) and the list view's properties, and mirrors them into
 * a system list-view window. Columns live in a collection; rows live in a string list, one row per
 * line, with sub-item texts separated by tabs. View style and border style are window styles, so
 * changing them re-creates the window. Grid lines, row select and check boxes are extended styles
 * applied in place. Each time a handle is created or the items change, all columns and rows are
 * rebuilt from scratch.
 */
#include "framework/list_view_win.h"

#include <commctrl.h>

#include "base/text_win.h"

namespace qm {

namespace {
const StringVector kViewStyleNames = {"vsIcon", "vsSmallIcon", "vsList", "vsReport"};
const StringVector kBorderStyleNames = {"bsNone", "bsSingle"};

// Splits at every tab and keeps empty parts: "a\t\tb" gives three parts, the middle one empty. A
// line with no tab gives one part, so the result is never empty.
std::vector<std::wstring> SplitAtTabs(const std::string& line) {
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        parts.push_back(Widen(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
        if (tab == std::string::npos) return parts;
        start = tab + 1;
    }
}
} // namespace

const ClassInfo& TListColumn::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TListColumn", &TCollectionItem::StaticClassInfo());
        using P = Published<TListColumn>;
        c.Add(P::String("Caption", &TListColumn::Caption, &TListColumn::SetCaption));
        c.Add(P::Integer("Width", &TListColumn::Width, &TListColumn::SetWidth, std::nullopt));
        return c;
    }();
    return info;
}

void TListColumn::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TListColumn*>(source);
    // Sources that are not list columns are handed to the base class.
    if (!other) return TCollectionItem::Assign(source);
    caption_ = other->caption_;
    width_ = other->width_;
}

const ClassInfo& TListView::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TListView", &TWinControl::StaticClassInfo(), [](TComponent* o) { return new TListView(o); });
        using P = Published<TListView>;
        c.Add(P::Enum("BorderStyle", kBorderStyleNames, &TListView::BorderStyle, &TListView::SetBorderStyle,
                      lvbsSingle));
        c.Add(P::Boolean("Checkboxes", &TListView::Checkboxes, &TListView::SetCheckboxes, false));
        c.Add(P::Color("Color", &TListView::Color, &TListView::SetColor, clWindow));
        c.Add(P::Collection("Columns", [](TListView& l) { return &l.columns_; }));
        c.Add(P::Boolean("GridLines", &TListView::GridLines, &TListView::SetGridLines, false));
        c.Add(P::Strings(
            "Items", [](const TListView& l) { return l.items_.Lines(); },
            [](TListView& l, const StringVector& v) { l.items_.SetLines(v); }));
        c.Add(P::Boolean("RowSelect", &TListView::RowSelect, &TListView::SetRowSelect, false));
        c.Add(P::Boolean("TabStop", &TListView::TabStop, &TListView::SetTabStop, true));
        c.Add(P::Enum("ViewStyle", kViewStyleNames, &TListView::ViewStyle, &TListView::SetViewStyle, vsIcon));
        return c;
    }();
    return info;
}

TListView::TListView(TComponent* owner)
    : TWinControl(owner), columns_(this, [](TCollection& c, int id) { return std::make_unique<TListColumn>(c, id); }) {
    SetBounds(0, 0, 250, 150);
    SetColor(clWindow);
    SetTabStop(true);
    // Any change to the items rebuilds the window's columns and rows.
    items_.OnChange = [this](TObject*) { ContentChanged(); };
}

void TListView::SetViewStyle(TViewStyle v) {
    viewStyle_ = v;
    RecreateWnd();
}

void TListView::SetBorderStyle(TListViewBorderStyle v) {
    borderStyle_ = v;
    RecreateWnd();
}

void TListView::SetGridLines(bool v) {
    gridLines_ = v;
    ApplyExtendedStyle();
}

void TListView::SetRowSelect(bool v) {
    rowSelect_ = v;
    ApplyExtendedStyle();
}

void TListView::SetCheckboxes(bool v) {
    checkboxes_ = v;
    ApplyExtendedStyle();
}

void TListView::CreateParamsFor(CreateParams& p) {
    p.className = WC_LISTVIEWW;
    static const DWORD kViews[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    // kViews is indexed by viewStyle_ and must stay in the order of kViewStyleNames.
    // LVS_SHAREIMAGELISTS stops the window from destroying image lists it is given.
    p.style |= kViews[viewStyle_] | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS;
    if (borderStyle_ == lvbsSingle) p.exStyle |= WS_EX_CLIENTEDGE;
    if (TabStop()) p.style |= WS_TABSTOP;
}

void TListView::HandleCreated() {
    TWinControl::HandleCreated();
    // A new window has default extended styles, so the flags are applied first and then columns
    // and rows are filled.
    ApplyExtendedStyle();
    ContentChanged();
}

void TListView::ApplyExtendedStyle() {
    if (!HandleAllocated()) return;
    // The mask limits the change to these three flags, so any other extended styles on the window
    // stay as they are.
    const DWORD mask = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES;
    const DWORD style = (gridLines_ ? LVS_EX_GRIDLINES : 0) | (rowSelect_ ? LVS_EX_FULLROWSELECT : 0) |
                        (checkboxes_ ? LVS_EX_CHECKBOXES : 0);
    SendMessageW(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, mask, style);
}

void TListView::ContentChanged() {
    if (!HandleAllocated()) return;
    SendMessageW(Handle(), LVM_DELETEALLITEMS, 0, 0);
    // Column 0 is deleted until the call fails, so the window is empty before the rebuild and
    // repeated calls never duplicate columns.
    while (SendMessageW(Handle(), LVM_DELETECOLUMN, 0, 0)) {
    }
    for (int i = 0; i < columns_.Count(); ++i) {
        std::wstring text = Widen(Column(i).Caption());
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.cx = Column(i).Width();
        column.pszText = text.data();
        // Column i shows sub-item i, which is tab part i of each row.
        column.iSubItem = i;
        SendMessageW(Handle(), LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    for (int i = 0; i < items_.Count(); ++i) {
        std::vector<std::wstring> parts = SplitAtTabs(items_[i]);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        // The first tab part is the row's own text; SplitAtTabs always gives at least one part.
        item.pszText = parts[0].data();
        // Sub-item texts are set on the index the control returns for the inserted row, not on i.
        const int row = static_cast<int>(SendMessageW(Handle(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        // Each part after the first fills the sub-item with its own number: the third part of
        // "a\tb\tc" goes to sub-item 2.
        for (size_t sub = 1; sub < parts.size(); ++sub) {
            LVITEMW subItem{};
            subItem.iSubItem = static_cast<int>(sub);
            subItem.pszText = parts[sub].data();
            SendMessageW(Handle(), LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&subItem));
        }
    }
}

} // namespace qm
