#pragma once
// Progress bars, painted by the skin alone from the [Progress] image and its
// [Progress.Chunk]. Vertical bars are drawn lying down and turned upright, so
// they fill from the bottom. Without the image the bar keeps its own look.
#include <windows.h>

#include "skin/controls/progress_geometry.h"
#include "skin/controls/skin_control_win.h"

namespace qm {

class TBitmap;

class TSkinProgress : public TSkinControlBase {
public:
    using TSkinControlBase::TSkinControlBase;

protected:
    bool Filter(TMessage& m) override;
    void AfterMessage(TMessage& m) override;
    void Draw(HDC dc, const RECT& rect) override;

private:
    bool HasImage() const;
    ProgressValues Values() const;
    // The bar lying down, width by height.
    void DrawLying(HDC dc, int width, int height) const;
    void DrawChunk(HDC dc, int fill, int width, int height) const;
};

} // namespace qm
