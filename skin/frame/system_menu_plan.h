#pragma once
// The skinned system menu as a list of entries: a copy of the window's real
// system menu with the enabled states and glyphs that the frame's show state
// asks for, or the fixed menu of the oldest platforms. The form skin turns the
// entries into owner-drawn items.
#include <cstdint>
#include <string>
#include <vector>

#include "skin/frame/frame_geometry.h"

namespace qm {

// The system commands the menu knows, with the platform's values.
namespace sys_command {
constexpr int Size = 0xF000;
constexpr int Move = 0xF010;
constexpr int Minimize = 0xF020;
constexpr int Maximize = 0xF030;
constexpr int NextWindow = 0xF040;
constexpr int PrevWindow = 0xF050;
constexpr int Close = 0xF060;
constexpr int KeyMenu = 0xF100;
constexpr int Restore = 0xF120;
constexpr int ContextHelp = 0xF180;
} // namespace sys_command

// Commands chosen in the owner-drawn copy arrive as WM_COMMAND; these are
// handed on as WM_SYSCOMMAND.
bool IsRepostedSystemCommand(int id);

// One item of the real system menu as the platform gives it.
struct NativeMenuItem {
    int id = 0;
    std::string text;
    bool grayed = false;   // MFS_GRAYED or MFS_DISABLED
    bool checked = false;  // MFS_CHECKED
};

struct SystemMenuEntry {
    std::string caption;  // "-" for a separator
    int tag = 0;          // the command (or the fixed menu's number)
    int image = -1;       // index into the caption glyphs, -1 for none
    bool enabled = true;
    bool checked = false;
    std::string shortcut;
    friend bool operator==(const SystemMenuEntry&, const SystemMenuEntry&) = default;
};

// The items' texts are cut to 80 characters; an empty text is a separator.
std::vector<SystemMenuEntry> PlanSystemMenu(const std::vector<NativeMenuItem>& items, ShowState show,
                                            const FrameTraits& traits);

// The fixed menu of NT 4 and older: Restore, Maximize, Minimize, a separator
// and Close; the numbers are the tags and image indexes.
std::vector<SystemMenuEntry> PlanFixedSystemMenu(const FrameTraits& traits);
constexpr int kFixedRestore = 0, kFixedMaximize = 1, kFixedMinimize = 2, kFixedClose = 3, kFixedSeparator = 100;

} // namespace qm
