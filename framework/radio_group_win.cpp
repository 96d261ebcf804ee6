/*
 * Lays out a group box holding one radio button per line of Items. Any change to Items rebuilds
 * every button through the list's OnChange handler, and keeps the checked index when it is still
 * in range. Changes to Columns or the size re-run the layout. ItemIndex is read from the buttons
 * when there are any, and from the stored field otherwise.
 */
#include "framework/radio_group_win.h"

#include <algorithm>

namespace qm {

const ClassInfo& TRadioGroup::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TRadioGroup", &TGroupBox::StaticClassInfo(), [](TComponent* o) { return new TRadioGroup(o); });
        using P = Published<TRadioGroup>;
        c.Add(P::Integer("Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns, 1));
        c.Add(P::Integer("ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex, -1));
        c.Add(P::Strings(
            "Items", [](const TRadioGroup& g) { return g.items_.Lines(); },
            [](TRadioGroup& g, const StringVector& v) { g.items_.SetLines(v); }));
        c.Add(P::Event("OnChange", &TRadioGroup::OnChange));
        return c;
    }();
    return info;
}

TRadioGroup::TRadioGroup(TComponent* owner) : TGroupBox(owner) {
    // Every edit of Items rebuilds all buttons, so a loaded index survives until the buttons
    // exist.
    items_.OnChange = [this](TObject*) { RebuildButtons(); };
}

int TRadioGroup::ItemIndex() const {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->Checked()) return static_cast<int>(i);
    // With no buttons the stored index answers. With buttons but none checked the answer is -1.
    return buttons_.empty() ? itemIndex_ : -1;
}

void TRadioGroup::SetItemIndex(int v) {
    itemIndex_ = v;
    for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->SetChecked(static_cast<int>(i) == v);
}

void TRadioGroup::SetColumns(int v) {
    columns_ = std::clamp(v, 1, 16);
    ArrangeButtons();
}

void TRadioGroup::RebuildButtons() {
    // Read before the old buttons are deleted, since ItemIndex asks them which one is checked.
    // Example: item 2 is checked and Items shrinks to two lines; keep 2 is not below 2, so nothing
    // is checked.
    const int keep = ItemIndex();
    for (TRadioButton* b : buttons_) delete b;
    buttons_.clear();
    for (int i = 0; i < items_.Count(); ++i) {
        auto* b = new TRadioButton(this);
        b->SetCaption(items_[i]);
        // Only the first button is a tab stop.
        b->SetTabStop(i == 0);
        b->OnClick = [this, i](TObject*) { ButtonClicked(i); };
        b->SetParent(this);
        buttons_.push_back(b);
    }
    SetItemIndex(keep < items_.Count() ? keep : -1);
    ArrangeButtons();
}

void TRadioGroup::ArrangeButtons() {
    if (buttons_.empty()) return;
    // Inside the frame: below the caption line, 8 pixels in at the sides.
    const int top = 16, side = 8, bottom = 4;
    // Buttons fill columns top to bottom. With 5 buttons and 2 columns, rows is 3; buttons 0–2 go
    // in column 0 and buttons 3–4 in column 1.
    const int rows = (static_cast<int>(buttons_.size()) + columns_ - 1) / columns_;
    const int columnWidth = std::max((Width() - 2 * side) / columns_, 1);
    const int rowHeight = std::max((Height() - top - bottom) / std::max(rows, 1), 1);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const int column = static_cast<int>(i) / rows, row = static_cast<int>(i) % rows;
        // In rows taller than 20 pixels, a 20-pixel button is centred vertically.
        const int h = std::min(rowHeight, 20);
        buttons_[i]->SetBounds(side + column * columnWidth, top + row * rowHeight + (rowHeight - h) / 2,
                               columnWidth - 4, h);
    }
}

void TRadioGroup::ButtonClicked(int index) {
    itemIndex_ = index;
    OnChange(this);
    Click();
}

bool TRadioGroup::Dispatch(TMessage& m) {
    static const MessageEntry<TRadioGroup> table[] = {{WM_SIZE, &TRadioGroup::WmSize}};
    return DispatchIn(this, table, m) || TGroupBox::Dispatch(m);
}

void TRadioGroup::WmSize(TMessage& m) {
    TGroupBox::WmSize(m);
    ArrangeButtons();
}

} // namespace qm
