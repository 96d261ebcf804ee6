/*
 * Turns system menu items into menu entries. PlanSystemMenu copies the real items, setting enabled
 * states and glyph indexes from the show state and the frame's buttons, while PlanFixedSystemMenu
 * builds a fixed list from the buttons alone.
 */
#include "skin/frame/system_menu_plan.h"

namespace qm {

namespace {

constexpr size_t kMaxItemText = 80;

// Cuts at a character boundary of the UTF-8 text.
std::string CutText(const std::string& text) {
    if (text.size() <= kMaxItemText) return text;
    // Steps back past UTF-8 continuation bytes (10xxxxxx) so the cut lands on a lead byte: when a
    // three-byte character starts at byte 79, text[80] is a continuation byte and the text is cut
    // to 79 bytes.
    size_t end = kMaxItemText;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

} // namespace

bool IsRepostedSystemCommand(int id) {
    using namespace sys_command;
    switch (id) {
    case Size:
    case Move:
    case Minimize:
    case Maximize:
    case NextWindow:
    case PrevWindow:
    case Close:
    case Restore: return true;
    default: return false;
    }
}

std::vector<SystemMenuEntry> PlanSystemMenu(const std::vector<NativeMenuItem>& items, ShowState show,
                                            const FrameTraits& traits) {
    using namespace sys_command;
    std::vector<SystemMenuEntry> entries;
    entries.reserve(items.size());
    for (const NativeMenuItem& item : items) {
        SystemMenuEntry e;
        // An item with no text, such as a separator, gets the "-" caption.
        e.caption = item.text.empty() ? "-" : CutText(item.text);
        e.tag = item.id;
        e.enabled = !item.grayed;
        e.checked = item.checked;
        switch (item.id) {
        case Size:
        case Move:
            if (show == ShowState::Maximized) e.enabled = false;
            break;
        case Minimize:
            e.image = 2;
            // These states replace the native grayed flag, while Size and Move keep theirs and are
            // only grayed further when maximized.
            e.enabled = show != ShowState::Minimized && traits.Has(frame_button::Minimize);
            break;
        case Maximize:
            e.image = 1;
            e.enabled = show != ShowState::Maximized && traits.Has(frame_button::Maximize);
            break;
        case Close: e.image = 3; break;
        case Restore:
            e.image = 0;
            e.enabled = show != ShowState::Normal;
            break;
        default: break;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<SystemMenuEntry> PlanFixedSystemMenu(const FrameTraits& traits) {
    std::vector<SystemMenuEntry> entries;
    // Tags equal glyph indexes; the separator has image -1.
    entries.push_back({" Restore ", kFixedRestore, kFixedRestore, true, false, ""});
    if (traits.Has(frame_button::Maximize))
        entries.push_back({" Maximize ", kFixedMaximize, kFixedMaximize, true, false, ""});
    if (traits.Has(frame_button::Minimize))
        entries.push_back({" Minimize ", kFixedMinimize, kFixedMinimize, true, false, ""});
    entries.push_back({"-", kFixedSeparator, -1, true, false, ""});
    entries.push_back({" Close ", kFixedClose, kFixedClose, true, false, "ALT+F4"});
    return entries;
}

} // namespace qm
