#pragma once
// Where a check list box draws an item's box: a square of at most 13 pixels,
// 2 pixels in from the item's left, centred on the item's height. The list
// and the skins that paint over it share this one rule.
#include <algorithm>

namespace qm {

struct CheckListBoxPlace {
    int left = 0, top = 0, size = 0;
    friend bool operator==(const CheckListBoxPlace&, const CheckListBoxPlace&) = default;
};

constexpr int kCheckListBoxSide = 13;
constexpr int kCheckListBoxInset = 2;

constexpr CheckListBoxPlace CheckListBoxOf(int itemLeft, int itemTop, int itemBottom) {
    const int size = std::max(0, std::min(kCheckListBoxSide, itemBottom - itemTop));
    return {itemLeft + kCheckListBoxInset, itemTop + (itemBottom - itemTop - size) / 2, size};
}

// The item's text starts here; a click left of it toggles the box.
constexpr int CheckListTextLeft(int itemLeft, int itemTop, int itemBottom) {
    const CheckListBoxPlace box = CheckListBoxOf(itemLeft, itemTop, itemBottom);
    return box.left + box.size + kCheckListBoxInset;
}

} // namespace qm
