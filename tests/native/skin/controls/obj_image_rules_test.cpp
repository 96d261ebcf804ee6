// The six-glyph strip of add-on check and radio items: the skin frame of each slot.
#include <gtest/gtest.h>

#include "skin/controls/obj_image_rules.h"

namespace qm {
namespace {

TEST(ObjImageRules, SlotFrames) {
    const int expected[] = {0, 1, 2, 1, 2, 3, 4, 0};  // slots 0 to 7
    for (int slot = 0; slot <= 7; ++slot) EXPECT_EQ(ObjImageSlotFrame(slot), expected[slot]) << "slot " << slot;
}

} // namespace
} // namespace qm
