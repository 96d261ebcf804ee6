#pragma once
// The framework's tool bars: the background in the face colour (or the
// skin's tool-bar image unless the options keep the tool bar's own), and
// the buttons the skin takes drawn with the button face by state, through
// the tool bar's custom-draw notification; images and texts stay the tool
// bar's, the texts in the button face's colours.
#include <windows.h>
#include <commctrl.h>

#include "skin/controls/skin_face_fill_win.h"

namespace qm {

class TSkinToolBar : public TSkinBoxH {
public:
    using TSkinBoxH::TSkinBoxH;

protected:
    bool Filter(TMessage& m) override;

private:
    LRESULT CustomDraw(NMTBCUSTOMDRAW& draw);
    void DrawBackground(HDC dc, const RECT& rect);
    LRESULT DrawButton(NMTBCUSTOMDRAW& draw);
};

} // namespace qm
