#pragma once
// Header controls drawn by the skin alone from the Headerbar image: each
// item's face (the hot one in its second frame), its image and text, and the
// face's first frame right of the last item. Without the image the control
// keeps its own look.
#include <windows.h>

#include <vector>

#include "skin/controls/skin_control_win.h"
#include "skin/paint/slice_geometry.h"

namespace qm {

class TSkinHeader : public TSkinControlBase {
public:
    using TSkinControlBase::TSkinControlBase;
    int HotItem() const { return hot_; }

protected:
    bool Filter(TMessage& m) override;
    void AfterMessage(TMessage& m) override;
    void Draw(HDC dc, const RECT& rect) override;

private:
    bool HasImage() const;
    std::vector<SliceRect> ItemRects() const;
    void DrawItem(HDC dc, const RECT& r, int index);
    void SetHot(int item);

    int hot_ = -1;
};

} // namespace qm
