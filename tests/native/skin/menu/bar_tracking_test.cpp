// The message filter of a tracked menu-bar popup: arrows and mouse moves that
// switch bar items, and the end of menu mode.
#include <gtest/gtest.h>

#include "skin/menu/bar_tracking.h"

namespace qm {
namespace {

// A key press with, by default, the selection on an entry of the bar's own popup that has no
// submenu, which is the case where Left and Right switch bar items.
FilterMessage Key(int key, bool inBarPopup = true, bool hasSubmenu = false) {
    FilterMessage m;
    m.event = FilterEvent::KeyDown;
    m.key = key;
    m.selectionInBarPopup = inBarPopup;
    m.selectionHasSubmenu = hasSubmenu;
    return m;
}

// A mouse move at x, y over the bar item given by item, where -1 means off the bar.
FilterMessage Mouse(int x, int y, int item) {
    FilterMessage m;
    m.event = FilterEvent::MouseMove;
    m.x = x;
    m.y = y;
    m.itemUnderMouse = item;
    return m;
}

// Only a right-to-left bar swaps Left and Right; every other key, and every key on a left-to-right
// bar, passes through unchanged.
TEST(BarTracking, MirroredKeys) {
    EXPECT_EQ(MirroredMenuKey(menu_key::Left, true), menu_key::Right);
    EXPECT_EQ(MirroredMenuKey(menu_key::Right, true), menu_key::Left);
    EXPECT_EQ(MirroredMenuKey(menu_key::Down, true), menu_key::Down);
    EXPECT_EQ(MirroredMenuKey(menu_key::Left, false), menu_key::Left);
}

// The first message of a session asks for the first entry and marks the state, so an identical
// second call no longer asks; the other tests set firstMessageSeen beforehand to skip this step.
TEST(BarTracking, FirstMessageSelectsFirstEntry) {
    BarTrackingState state;
    state.openIndex = 1;
    EXPECT_TRUE(FilterMenuMessage(state, {}, {0, 2}).selectFirstEntry);
    EXPECT_FALSE(FilterMenuMessage(state, {}, {0, 2}).selectFirstEntry);
}

TEST(BarTracking, Keys) {
    // The neighbours hold the previous item first and the next second, as the Left row expecting 3
    // and the Right row expecting 0 show.
    const BarNeighbours around{3, 0};  // open item 4 of 5: next wraps to 0
    const struct {
        const char* context;
        FilterMessage message;
        int switchTo;
        bool leave;
    } rows[] = {
        {"right on a plain entry: next item, wrapped", Key(menu_key::Right), 0, false},
        {"right on an entry with a submenu: nothing", Key(menu_key::Right, true, true), -1, false},
        {"left in the bar's popup: previous item", Key(menu_key::Left), 3, false},
        {"left inside a submenu: nothing", Key(menu_key::Left, false), -1, false},
        {"down: nothing", Key(menu_key::Down), -1, false},
        {"Alt leaves menu mode", [] { FilterMessage m; m.event = FilterEvent::SysKeyDown; m.key = menu_key::Menu; return m; }(), -1, true},
    };
    // Each row starts from a fresh state, so a switch begun by one row cannot carry into the next.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        BarTrackingState state;
        state.openIndex = 4;
        state.firstMessageSeen = true;
        const FilterAnswer a = FilterMenuMessage(state, r.message, around);
        EXPECT_EQ(a.switchTo, r.switchTo);
        EXPECT_EQ(a.leaveMenuMode, r.leave);
        // switching is set exactly when the answer names an item to switch to.
        EXPECT_EQ(state.switching, r.switchTo >= 0);
    }
}

// While a switch is under way, the old popup closing must not end menu mode; only a MenuSelect
// without menuClosed clears the flag, and after that a close ends menu mode as usual.
TEST(BarTracking, ClosingWhileSwitchingStaysInMenuMode) {
    BarTrackingState state;
    state.firstMessageSeen = true;
    state.openIndex = 0;
    FilterMenuMessage(state, Key(menu_key::Right), {2, 1});
    ASSERT_TRUE(state.switching);
    FilterMessage closed;
    closed.event = FilterEvent::MenuSelect;
    closed.menuClosed = true;
    EXPECT_FALSE(FilterMenuMessage(state, closed, {2, 1}).leaveMenuMode) << "the popup closed to switch";

    FilterMessage selected;
    selected.event = FilterEvent::MenuSelect;
    FilterMenuMessage(state, selected, {2, 1});
    EXPECT_FALSE(state.switching) << "a selection in the new popup ends the switch";
    EXPECT_TRUE(FilterMenuMessage(state, closed, {2, 1}).leaveMenuMode);
}

// Escape clears switching even when no neighbours are given.
TEST(BarTracking, EscapeEndsSwitching) {
    BarTrackingState state;
    state.firstMessageSeen = true;
    state.switching = true;
    FilterMenuMessage(state, Key(menu_key::Escape), {});
    EXPECT_FALSE(state.switching);
}

// The filter remembers the last mouse position: the second move to (10, 10) is ignored before its
// item is looked at, so item 2 does not switch and mouseMoved is false; only a move to a new
// position over an item other than the open one switches.
TEST(BarTracking, MouseMoves) {
    BarTrackingState state;
    state.firstMessageSeen = true;
    state.openIndex = 1;
    EXPECT_EQ(FilterMenuMessage(state, Mouse(10, 10, 1), {}).switchTo, -1) << "over the open item";
    EXPECT_EQ(FilterMenuMessage(state, Mouse(10, 10, 2), {}).switchTo, -1) << "same position: not looked at";
    EXPECT_FALSE(FilterMenuMessage(state, Mouse(10, 10, 2), {}).mouseMoved);
    EXPECT_EQ(FilterMenuMessage(state, Mouse(12, 10, -1), {}).switchTo, -1) << "off the bar";
    EXPECT_EQ(FilterMenuMessage(state, Mouse(60, 10, 2), {}).switchTo, 2) << "over another item";
    EXPECT_TRUE(state.switching);
}

} // namespace
} // namespace qm
