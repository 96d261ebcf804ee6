#pragma once
// The six-glyph strip that add-on check and radio items of group controls
// draw themselves from, cut out of the skin's check or radio strip.
namespace qm {

constexpr int kObjImageSlots = 6;

// The skin frame each slot takes: slots 1 and 3 frame 1, slots 2 and 4
// frame 2, slot 5 frame 3, slot 6 frame 4; 0 for a slot out of range.
constexpr int ObjImageSlotFrame(int slot) {
    constexpr int frames[kObjImageSlots] = {1, 2, 1, 2, 3, 4};
    return slot >= 1 && slot <= kObjImageSlots ? frames[slot - 1] : 0;
}

} // namespace qm
