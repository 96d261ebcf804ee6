#pragma once
// A group box holding one radio button per line of Items, laid out in
// Columns; the buttons belong to the group and are not stored on their own.
#include <vector>

#include "framework/check_controls_win.h"
#include "framework/string_list.h"

namespace qm {

class TRadioGroup : public TGroupBox {
    QM_CLASS_INFO
public:
    explicit TRadioGroup(TComponent* owner);

    TStringList& Items() { return items_; }
    const TStringList& Items() const { return items_; }
    // The checked button's index, -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int v);
    int Columns() const { return columns_; }
    void SetColumns(int v);
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    TRadioButton* Buttons(int i) const { return buttons_.at(i); }

    TNotifyEvent OnChange;

protected:
    bool Dispatch(TMessage& m) override;
    void WmSize(TMessage& m);

private:
    void RebuildButtons();
    void ArrangeButtons();
    void ButtonClicked(int index);

    TStringList items_;
    std::vector<TRadioButton*> buttons_;
    int itemIndex_ = -1;
    int columns_ = 1;
};

} // namespace qm
