#pragma once
// A container whose children may reach past its edges: its own scroll bars
// move them into view. The skins read "BorderStyle" by name.
#include "framework/control_win.h"

namespace qm {

enum TScrollBoxBorderStyle { sbbsNone, sbbsSingle };

class TScrollBox : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TScrollBox(TComponent* owner);
    TScrollBoxBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TScrollBoxBorderStyle v);
    // How far the contents are scrolled.
    POINT ScrollOffset() const { return offset_; }
    // Fits the scroll ranges to the children's extent.
    void UpdateScrollRanges();

protected:
    void CreateParamsFor(CreateParams& p) override;
    void HandleCreated() override;
    bool Dispatch(TMessage& m) override;
    void WmHScroll(TMessage& m);
    void WmVScroll(TMessage& m);
    void WmMouseWheel(TMessage& m);
    void WmSize(TMessage& m);

private:
    void ScrollFromMessage(TMessage& m, int bar);
    void ScrollBy(int bar, int code, int trackPos);
    void PlaceChildren();

    TScrollBoxBorderStyle borderStyle_ = sbbsSingle;
    POINT offset_{0, 0};
};

} // namespace qm
