#pragma once
// A row of tabs along the bottom edge, drawn by the control itself (the
// system has no such window): the tab set under a sheet of cells.
#include "framework/control_win.h"
#include "framework/string_list.h"

namespace qm {

class TTabSet : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TTabSet(TComponent* owner);
    TStringList& Tabs() { return tabs_; }
    int TabIndex() const { return tabIndex_; }
    void SetTabIndex(int v);
    // Room kept free before the first tab and after the last.
    int StartMargin() const { return startMargin_; }
    void SetStartMargin(int v) { startMargin_ = v; Invalidate(); }
    int EndMargin() const { return endMargin_; }
    void SetEndMargin(int v) { endMargin_ = v; Invalidate(); }
    int FirstIndex() const { return firstIndex_; }
    void SetFirstIndex(int v) { firstIndex_ = v; Invalidate(); }
    int64_t SelectedColor() const { return selectedColor_; }
    void SetSelectedColor(int64_t v) { selectedColor_ = v; Invalidate(); }
    int64_t UnselectedColor() const { return unselectedColor_; }
    void SetUnselectedColor(int64_t v) { unselectedColor_ = v; Invalidate(); }
    // The tab under a point of the client area, -1 for none.
    int TabAt(int x, int y);

    TNotifyEvent OnChange;

protected:
    void CreateParamsFor(CreateParams& p) override;
    bool Dispatch(TMessage& m) override;
    void WmPaint(TMessage& m);
    void WmLButtonDown(TMessage& m);

private:
    // The horizontal extent of each tab that fits, from FirstIndex on.
    std::vector<RECT> TabRects(HDC dc);

    TStringList tabs_;
    int tabIndex_ = -1;
    int startMargin_ = 5;
    int endMargin_ = 5;
    int firstIndex_ = 0;
    int64_t selectedColor_ = clBtnFace;
    int64_t unselectedColor_ = clWindow;
};

} // namespace qm
