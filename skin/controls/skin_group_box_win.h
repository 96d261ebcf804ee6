#pragma once
// Group boxes with a rounded frame in the skin's shadow colour and the
// caption on the face colour, and panels (TSkinBox) that only take the skin's
// face colour while skinned.
#include <windows.h>

#include "skin/controls/skin_control_win.h"

namespace qm {

class TSkinGroupBox : public TSkinControlBase {
public:
    using TSkinControlBase::TSkinControlBase;

protected:
    bool Filter(TMessage& m) override;
    void AfterMessage(TMessage& m) override;
    void Draw(HDC dc, const RECT& rect) override;

private:
    void DrawCaption(HDC dc, const RECT& rect, const std::wstring& text);
};

class TSkinBox : public TSkinControlBase {
public:
    using TSkinControlBase::TSkinControlBase;

protected:
    // Paints nothing: the face colour the control took at attach is the look.
    void Draw(HDC, const RECT&) override {}
    void AfterMessage(TMessage&) override {}
};

} // namespace qm
