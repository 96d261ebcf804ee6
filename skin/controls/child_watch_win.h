#pragma once
// TSkinChildWatch: the skinned window's own entry in its control-skin list.
// It paints nothing; it sees the window's child windows being created after
// the form skin started (WM_PARENTNOTIFY reaches every ancestor) and has the
// new ones skinned once the creation is over, when their control objects
// know their windows.
#include <windows.h>

#include "skin/controls/skin_control_win.h"

namespace qm {

class TSkinChildWatch : public TSkinControlBase {
public:
    using TSkinControlBase::TSkinControlBase;

    void SkinChanged() override {}

protected:
    bool Filter(TMessage& m) override;
    void AfterMessage(TMessage&) override {}
    void Paint(HDC) override {}
    void Draw(HDC, const RECT&) override {}
};

} // namespace qm
