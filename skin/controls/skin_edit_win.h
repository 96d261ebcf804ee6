#pragma once
// Edits and memos: the native border is covered by a one-pixel frame in the
// skin's shadow colour with two white frames inside it; the text area stays
// the edit's own. A spin edit's up-down child is skinned with it.
#include <windows.h>

#include "skin/controls/skin_control_win.h"

namespace qm {

// Private request of a container: paint the edit into the DC in wParam.
constexpr UINT kEditPaintRequest = 0xBC4A;
constexpr LPARAM kEditPaintKey = 0x41A2;

class TSkinEdit : public TSkinControlBase {
public:
    using TSkinControlBase::TSkinControlBase;

protected:
    void Attached() override;
    bool Filter(TMessage& m) override;
    void AfterMessage(TMessage& m) override;
    void Draw(HDC dc, const RECT& rect) override;

private:
    void SkinSpinChild();
};

} // namespace qm
