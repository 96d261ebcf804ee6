#pragma once
// Status bars, painted by the skin alone: each panel gets the
// [StatusBarEdges] face of its bevel and its text in the object's text
// colour, a simple bar one panel over the whole width, and the size grip is
// frame 5 of the [ExtraImages] strip. Without the image the bar keeps its
// own look.
#include <windows.h>

#include <string>

#include "skin/controls/skin_control_win.h"

namespace qm {

class TSkinStatusBar : public TSkinControlBase {
public:
    using TSkinControlBase::TSkinControlBase;

protected:
    bool Filter(TMessage& m) override;
    void AfterMessage(TMessage& m) override;
    void Draw(HDC dc, const RECT& rect) override;

private:
    bool HasImage() const;
    bool Simple() const;
    void DrawPanel(HDC dc, const RECT& r, std::wstring text, UINT type) const;
    void DrawSizeGrip(HDC dc, const RECT& rect) const;
};

} // namespace qm
