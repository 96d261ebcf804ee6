#pragma once
// Which frame of the button face a tool-bar button takes, by the state bits
// the tool bar hands with its custom-draw notification. Pure rule.
#include <cstdint>

namespace qm {

// 2 when selected (0x01); 4 when focused or hot (0x10, 0x40); 1 in the
// default state (0x20) unless grayed (0x02) or disabled (0x04); 0 leaves the
// button to the tool bar.
int ToolBarButtonFrame(uint32_t itemState);

} // namespace qm
