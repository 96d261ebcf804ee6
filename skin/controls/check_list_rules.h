#pragma once
// The check boxes of a check list box in the skin's check strip: which frame
// an item shows and where the frame goes over the list's own box.
#include "skin/paint/slice_geometry.h"

namespace qm {

enum class CheckListItemState { Unchecked, Checked, Grayed };

struct CheckListItemFacts {
    CheckListItemState state = CheckListItemState::Unchecked;
    bool itemEnabled = true;
    bool listEnabled = true;
    int frameCount = 4;  // frames of the check strip
};

// The check-box frame rules: a grayed item is the indeterminate look, a
// disabled item (or a disabled list) the disabled one.
int CheckListItemFrame(const CheckListItemFacts& f);

// The frame at its own size, centred on the list's box of the item, kept
// inside the item's rows; empty when the item or the frame has no size.
SliceRect CheckListImageRect(const SliceRect& item, int frameWidth, int frameHeight);

} // namespace qm
