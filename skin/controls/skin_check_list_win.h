#pragma once
// Check list boxes: the scroll-bar covers of any list, and each item's check
// box drawn from the skin's check strip over the list's own box, by the
// item's state (unchecked, checked, grayed, disabled).
#include <windows.h>

#include "skin/controls/skin_scrollbar_win.h"

namespace qm {

class TSkinCheckList : public TSkinScrollbar {
public:
    using TSkinScrollbar::TSkinScrollbar;

    // The strip frame an item's box shows now; 0 when the skin has no check strip.
    int ItemFrame(int index) const;

protected:
    void AfterMessage(TMessage& m) override;

private:
    // Runs after the list drew the item: the skin's box lies over the list's.
    void DrawItemBox(const DRAWITEMSTRUCT& item) const;
};

} // namespace qm
