#pragma once
// Combo boxes, list boxes and check list boxes over the system's list
// windows. Items are kept by the object as well, so that they survive a
// re-created window and are stored with the form.
#include <vector>

#include "framework/check_controls_win.h"
#include "framework/control_win.h"
#include "framework/string_list.h"

namespace qm {

// Items and ItemIndex, shared by the list kinds.
class TListControl : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TListControl(TComponent* owner);
    TStringList& Items() { return items_; }
    const TStringList& Items() const { return items_; }
    int ItemIndex() const;
    void SetItemIndex(int v);

    TNotifyEvent OnChange;

protected:
    void HandleCreated() override;
    // The window's messages for adding a string, emptying and the selection.
    struct ListMessages {
        UINT add, reset, getSel, setSel;
    };
    virtual ListMessages Messages() const = 0;
    // Puts one item at the end of the window's list.
    virtual void AddWindowItem(const std::string& text);
    virtual void ItemsChanged();
    void FillWindow();

    int itemIndex_ = -1;

private:
    TStringList items_;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };

class TComboBox : public TListControl {
    QM_CLASS_INFO
public:
    explicit TComboBox(TComponent* owner);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle v);
    std::string Text() const;
    void SetText(const std::string& v);
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int v);
    void SetBounds(int left, int top, int width, int height) override;

protected:
    void CreateParamsFor(CreateParams& p) override;
    void HandleCreated() override;
    ListMessages Messages() const override { return {CB_ADDSTRING, CB_RESETCONTENT, CB_GETCURSEL, CB_SETCURSEL}; }
    bool Dispatch(TMessage& m) override;
    void CnCommand(TMessage& m);

private:
    // A drop-down combo's window reaches down over its list.
    void ApplyDropDownHeight();

    TComboBoxStyle style_ = csDropDown;
    std::string text_;
    int dropDownCount_ = 8;
};

enum TListBoxBorderStyle { lbbsNone, lbbsSingle };

class TListBox : public TListControl {
    QM_CLASS_INFO
public:
    explicit TListBox(TComponent* owner);
    TListBoxBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TListBoxBorderStyle v);

protected:
    void CreateParamsFor(CreateParams& p) override;
    ListMessages Messages() const override { return {LB_ADDSTRING, LB_RESETCONTENT, LB_GETCURSEL, LB_SETCURSEL}; }
    bool Dispatch(TMessage& m) override;
    void CnCommand(TMessage& m);

private:
    TListBoxBorderStyle borderStyle_ = lbbsSingle;
};

// A list box whose items carry a check box, drawn by the control (the
// system's list box draws none).
class TCheckListBox : public TListBox {
    QM_CLASS_INFO
public:
    explicit TCheckListBox(TComponent* owner);
    bool Checked(int index) const;
    void SetChecked(int index, bool v);
    // An item's box: unchecked, checked or grayed (neither, shown dimmed).
    TCheckBoxState State(int index) const;
    void SetState(int index, TCheckBoxState v);
    // A disabled item shows a dimmed box and keeps its state when clicked.
    bool ItemEnabled(int index) const;
    void SetItemEnabled(int index, bool v);
    // The indexes of the checked items, as stored.
    std::vector<int> CheckedItems() const;

    TNotifyEvent OnClickCheck;

protected:
    void CreateParamsFor(CreateParams& p) override;
    bool Dispatch(TMessage& m) override;
    void ItemsChanged() override;
    void CnDrawItem(TMessage& m);
    void WmLButtonDown(TMessage& m);
    void WmChar(TMessage& m);

private:
    void Toggle(int index);
    void InvalidateItem(int index);
    std::vector<TCheckBoxState> states_;
    std::vector<bool> disabled_;
};

} // namespace qm
