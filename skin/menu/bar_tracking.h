#pragma once
// What the message filter does while a menu-bar popup is open: which keys
// and mouse moves switch to another bar item, and when menu mode ends. The
// hook itself (bar_tracking_win.cpp) decodes the message and carries out the
// answer; the decisions are here so that they are tested natively.
namespace qm {

// The virtual keys the filter looks at (the platform's values).
namespace menu_key {
constexpr int Return = 0x0D;
constexpr int Escape = 0x1B;
constexpr int Menu = 0x12;
constexpr int Left = 0x25;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
} // namespace menu_key

// In a right-to-left menu the left and right arrows change places before
// anyone else sees them.
int MirroredMenuKey(int key, bool rightToLeft);

enum class FilterEvent { KeyDown, SysKeyDown, MenuSelect, MouseMove, Other };

struct FilterMessage {
    FilterEvent event = FilterEvent::Other;
    int key = 0;                   // KeyDown, SysKeyDown (after mirroring)
    // KeyDown: where the selection is in the open popup.
    bool selectionInBarPopup = false;  // the selected entry belongs to the popup opened from the bar
    bool selectionHasSubmenu = false;
    // MenuSelect: flags 0xFFFF with no menu means the menu closed.
    bool menuClosed = false;
    // MouseMove: the position (screen) and the bar item under it, if any.
    int x = 0, y = 0;
    int itemUnderMouse = -1;
};

// The filter's state for one tracking of a bar popup.
struct BarTrackingState {
    int openIndex = -1;
    bool firstMessageSeen = false;
    bool switching = false;
    bool haveLastMouse = false;
    int lastX = 0, lastY = 0;
};

struct FilterAnswer {
    bool selectFirstEntry = false;  // post VK_DOWN so that the first entry is selected
    bool leaveMenuMode = false;
    int switchTo = -1;              // the bar item whose popup replaces the open one
    bool mouseMoved = false;        // the position changed: itemUnderMouse was consulted
};

// Neighbours of the open bar item, wrapping round (menu_bar_layout.h).
struct BarNeighbours {
    int previous = -1;
    int next = -1;
};

// One message of the menu loop (code MSGF_MENU, not eaten by a later hook).
FilterAnswer FilterMenuMessage(BarTrackingState& state, const FilterMessage& message, BarNeighbours neighbours);

} // namespace qm
