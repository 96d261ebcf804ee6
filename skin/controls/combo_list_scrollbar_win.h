#pragma once
// TComboxScrollBar: the vertical scroll bar of a combo box's drop-down list,
// painted by the skin straight into the list's non-client area (the list is
// a pop-up: no cover window could lie over it). Presses on the arrows and the
// track stay the list's own; a press on the thumb is tracked here, and the
// list is scrolled to the position the thumb stands for.
#include <windows.h>

#include "skin/controls/scroll_bar_geometry.h"
#include "skin/controls/skin_control_win.h"

namespace qm {

class TComboxScrollBar : public TSkinControlBase {
public:
    explicit TComboxScrollBar(HWND list) : TSkinControlBase(list) {}
    bool Tracking() const { return tracking_; }

protected:
    bool Filter(TMessage& m) override;
    void AfterMessage(TMessage& m) override;
    void Draw(HDC dc, const RECT& rect) override;

private:
    bool ReadBar(SCROLLBARINFO& info) const;
    void PaintBar();
    void PaintBar(HDC windowDC);
    bool StartTracking(const TMessage& m);
    void Track();
    void StopTracking();
    int CursorAlong() const;

    bool tracking_ = false;
    int pressCursor_ = 0;
    int pressThumbStart_ = 0;
    int thumbLength_ = 0;
    int length_ = 0;
    HWND capturedBefore_ = nullptr;
};

// Gives the drop-down list of a combo box (of a drop-down style) its skinned
// scroll bar, kept in the form skin's list; null when the combo has no such list.
TComboxScrollBar* AttachComboListScrollBar(TWinSkinForm& form, TSkinData& data, HWND combo);

} // namespace qm
