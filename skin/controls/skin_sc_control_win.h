#pragma once
// The scroll bars inside an embedded scroller: a scroll-bar control painted
// by the skin alone from its scroll values, the part under the mouse hot and
// the pressed part pressed. The control's own scroll loop keeps scrolling;
// the skin paints again whenever the bar may have drawn itself natively
// (its frame, a move, new scroll values, each scroll step, being shown).
#include <windows.h>

#include "skin/controls/skin_control_win.h"

namespace qm {

class TSkinScControl : public TSkinControlBase {
public:
    using TSkinControlBase::TSkinControlBase;

    int Zone() const { return zone_; }
    bool Vertical() const;

protected:
    void Attached() override;
    bool Filter(TMessage& m) override;
    void AfterMessage(TMessage& m) override;
    void Draw(HDC dc, const RECT& rect) override;

private:
    bool HasArrows() const;
    int Arrow() const;
    int ZoneAt(LPARAM point) const;
    void PressAndScroll(TMessage& m);
    void SetZone(int zone);

    // Only a scroll-bar window is painted; other children of the scroller
    // keep their own look.
    bool scrollBar_ = false;
    int zone_ = -1;
    bool pressed_ = false;
};

} // namespace qm
