#pragma once
// Tab sets (tabs along the bottom edge), drawn by the skin alone on a
// face-coloured picture in the tab set's font: the tab face is the Tabs
// image upside down, the selected tab in its second frame. The tabs lie
// where the tab set itself puts them, so its clicks still find them.
#include <windows.h>

#include "skin/controls/skin_control_win.h"

namespace qm {

class TSkinTab31 : public TSkinControlBase {
public:
    using TSkinControlBase::TSkinControlBase;

protected:
    bool Filter(TMessage& m) override;
    void AfterMessage(TMessage& m) override;
    void Draw(HDC dc, const RECT& rect) override;
};

} // namespace qm
