#pragma once
// Track bars: the control keeps its own painting and asks through its
// custom-draw notification before each part; the skin draws the channel and
// the thumb from the skin's images and leaves the tics to the control.
#include <windows.h>
#include <commctrl.h>

#include "skin/controls/skin_control_win.h"

namespace qm {

class TSkinTrackBar : public TSkinControlBase {
public:
    using TSkinControlBase::TSkinControlBase;
    void SkinChanged() override;

protected:
    bool Filter(TMessage& m) override;
    void AfterMessage(TMessage& m) override;
    // Nothing over the whole window: the parts are drawn as the control asks.
    void Draw(HDC, const RECT&) override {}

private:
    LRESULT CustomDraw(const NMCUSTOMDRAW& draw);
    bool Vertical() const;
    bool DrawChannel(HDC dc, const RECT& channel);
    void DrawThumb(HDC dc, const RECT& thumb);
};

} // namespace qm
