#pragma once
// The extended combo box: the system's combo box inside a window of its own
// that can show an image by each item. Items are text only here.
#include <string>

#include "framework/list_controls_win.h"

namespace qm {

class TComboBoxEx : public TListControl {
    QM_CLASS_INFO
public:
    explicit TComboBoxEx(TComponent* owner);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle v);
    // The combo box inside; null before the window exists.
    HWND ComboWindow() const;

protected:
    void CreateParamsFor(CreateParams& p) override;
    ListMessages Messages() const override { return {0, CB_RESETCONTENT, CB_GETCURSEL, CB_SETCURSEL}; }
    void AddWindowItem(const std::string& text) override;

private:
    TComboBoxStyle style_ = csDropDown;
};

} // namespace qm
