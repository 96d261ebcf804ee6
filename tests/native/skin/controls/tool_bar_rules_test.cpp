// The button-face frame of a skinned tool-bar button by its state bits.
#include <gtest/gtest.h>

#include "skin/controls/tool_bar_rules.h"

namespace qm {
namespace {

// Selected (0x01) gives frame 2 even when hot, and hot (0x40) or focused (0x10) gives 4 even when
// disabled. Default (0x20) gives 1 unless grayed (0x02) or disabled (0x04) is also set, and any
// other state gives 0.
TEST(ToolBarRules, ButtonFrameByState) {
    struct Row {
        const char* context;
        uint32_t state;
        int frame;
    } const rows[] = {
        {"selected", 0x01, 2},
        {"selected and hot", 0x41, 2},
        {"hot", 0x40, 4},
        {"focused", 0x10, 4},
        {"hot while disabled still lights", 0x44, 4},
        {"default", 0x20, 1},
        {"default but grayed", 0x22, 0},
        {"default but disabled", 0x24, 0},
        {"no state bit: left to the tool bar", 0x00, 0},
        {"checked only: left to the tool bar", 0x08, 0},
        {"disabled only", 0x04, 0},
    };
    for (const Row& r : rows) EXPECT_EQ(ToolBarButtonFrame(r.state), r.frame) << r.context;
}

} // namespace
} // namespace qm
