#include "skin/menu/bar_tracking.h"

namespace qm {

int MirroredMenuKey(int key, bool rightToLeft) {
    if (!rightToLeft) return key;
    if (key == menu_key::Left) return menu_key::Right;
    if (key == menu_key::Right) return menu_key::Left;
    return key;
}

FilterAnswer FilterMenuMessage(BarTrackingState& state, const FilterMessage& m, BarNeighbours neighbours) {
    FilterAnswer answer;
    if (!state.firstMessageSeen) {
        state.firstMessageSeen = true;
        answer.selectFirstEntry = true;
    }
    int target = -1;
    switch (m.event) {
    case FilterEvent::KeyDown:
        if (m.key == menu_key::Return || m.key == menu_key::Escape) state.switching = false;
        // Left goes back along the bar only from the bar's own popup: inside a
        // submenu it closes the submenu, as the system does.
        if (m.key == menu_key::Left && m.selectionInBarPopup) target = neighbours.previous;
        // Right on an entry with a submenu opens that submenu instead.
        if (m.key == menu_key::Right && !m.selectionHasSubmenu) target = neighbours.next;
        break;
    case FilterEvent::SysKeyDown:
        if (m.key == menu_key::Menu) answer.leaveMenuMode = true;
        break;
    case FilterEvent::MenuSelect:
        if (m.menuClosed) {
            if (!state.switching) answer.leaveMenuMode = true;
        } else {
            state.switching = false;
        }
        break;
    case FilterEvent::MouseMove:
        if (!state.haveLastMouse || m.x != state.lastX || m.y != state.lastY) {
            state.haveLastMouse = true;
            state.lastX = m.x;
            state.lastY = m.y;
            answer.mouseMoved = true;
            target = m.itemUnderMouse;
        }
        break;
    case FilterEvent::Other:
        break;
    }
    if (target >= 0 && target != state.openIndex) {
        state.switching = true;
        answer.switchTo = target;
    }
    return answer;
}

} // namespace qm
