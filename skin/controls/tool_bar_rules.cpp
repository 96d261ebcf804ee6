/*
 * Maps a button's custom-draw state bits to a face frame by priority: selected, then focused or
 * hot, then an enabled default button.
 */
#include "skin/controls/tool_bar_rules.h"

namespace qm {

namespace {
constexpr uint32_t kSelected = 0x01;
constexpr uint32_t kGrayed = 0x02;
constexpr uint32_t kDisabled = 0x04;
constexpr uint32_t kFocused = 0x10;
constexpr uint32_t kDefault = 0x20;
constexpr uint32_t kHot = 0x40;
} // namespace

int ToolBarButtonFrame(uint32_t s) {
    if (s & kSelected) return 2;
    if (s & (kFocused | kHot)) return 4;
    if ((s & kDefault) && !(s & (kGrayed | kDisabled))) return 1;
    return 0;
}

} // namespace qm
