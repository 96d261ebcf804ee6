/*
 * Turns a check list item's state into the facts the check-box frame rules take, and places a
 * frame of the check strip over the list's own box for one item. The frame number comes from
 * CheckBoxFrame; the box comes from CheckListBoxOf.
 */
#include "skin/controls/check_list_rules.h"

#include <algorithm>

#include "framework/check_list_geometry.h"
#include "skin/controls/check_rules.h"

namespace qm {

int CheckListItemFrame(const CheckListItemFacts& f) {
    CheckBoxFacts facts;
    facts.checked = f.state == CheckListItemState::Checked;
    facts.indeterminate = f.state == CheckListItemState::Grayed;
    // Either a disabled item or a disabled list gives the disabled look; CheckBoxFrame then adds 2
    // to the frame.
    facts.disabled = !f.itemEnabled || !f.listEnabled;
    facts.frameCount = f.frameCount;
    return CheckBoxFrame(facts);
}

SliceRect CheckListImageRect(const SliceRect& item, int frameWidth, int frameHeight) {
    if (item.IsEmpty() || frameWidth <= 0 || frameHeight <= 0) return {};
    const CheckListBoxPlace box = CheckListBoxOf(item.left, item.top, item.bottom);
    const int centreX = box.left + box.size / 2;
    const int centreY = box.top + box.size / 2;
    // Example: a 13-wide frame on a box with left 2 and size 11 has centre 7 and starts at 7 - 6 =
    // 1; right and bottom follow from the clamped left and top.
    SliceRect r{centreX - frameWidth / 2, centreY - frameHeight / 2, 0, 0};
    r.left = std::max(r.left, item.left);
    r.right = std::min(r.left + frameWidth, item.right);
    r.top = std::max(r.top, item.top);
    r.bottom = std::min(r.top + frameHeight, item.bottom);
    return r;
}

} // namespace qm
