#pragma once
// Every private window message of the process, in one place, so that no two
// parts pick the same number by accident. The numbers are fixed: skins and
// outside callers send some of them, and several share a number with another
// message on purpose (noted where they do).
//
// Pure: the numbers only, no platform header.
#include <cstdint>

namespace qm {

using MessageId = unsigned int;

// --- The framework ----------------------------------------------------------

// Notifications a parent reflects to the child control they concern: the
// parent's message number plus CN_BASE.
constexpr MessageId CN_BASE = 0xBC00;
constexpr MessageId CN_COMMAND = CN_BASE + 0x0111;         // WM_COMMAND
constexpr MessageId CN_NOTIFY = CN_BASE + 0x004E;          // WM_NOTIFY
constexpr MessageId CN_DRAWITEM = CN_BASE + 0x002B;        // WM_DRAWITEM
constexpr MessageId CN_HSCROLL = CN_BASE + 0x0114;         // WM_HSCROLL
constexpr MessageId CN_VSCROLL = CN_BASE + 0x0115;         // WM_VSCROLL
constexpr MessageId CN_CTLCOLOREDIT = CN_BASE + 0x0133;    // WM_CTLCOLOREDIT
constexpr MessageId CN_CTLCOLORBTN = CN_BASE + 0x0135;     // WM_CTLCOLORBTN
constexpr MessageId CN_CTLCOLORSTATIC = CN_BASE + 0x0138;  // WM_CTLCOLORSTATIC
constexpr MessageId CN_LAST = CN_BASE + 0x03FF;

// A reflected notification with this lParam is not a notification: the skin
// engine uses the reflected numbers as its own messages with this mark
// (CM_SKINDONE is CN_NOTIFY). Receivers of reflected notifications ignore it.
constexpr intptr_t kSkinMessageMark = 0x41A2;

// Sent by a form to its controls for the dialog keys (wParam IDOK for Enter,
// IDCANCEL for Escape); a button that acts on it answers 1.
constexpr MessageId CM_DIALOGCOMMAND = 0xB0F0;
// Posted to a form that frees itself once the message loop reaches it.
constexpr MessageId CM_RELEASE = 0xB021;

// Notifications the framework sends to a control (and the skins listen for).
// A key pressed with Alt that no control took; wParam the character,
// lParam the key data. A receiver that uses it answers 1.
constexpr MessageId CM_DIALOGCHAR = 0xB006;
// The control was shown or hidden; wParam 1 when now visible.
constexpr MessageId CM_VISIBLECHANGED = 0xB00B;
// The control was enabled or disabled; wParam 1 when now enabled.
constexpr MessageId CM_ENABLEDCHANGED = 0xB00C;
// The control's window was made anew (its handle changed).
constexpr MessageId CM_RECREATEDWINDOW = 0xB033;
// Sent to a form when its menu bar changed (lParam the menu's handle, 0 when
// it has none any more); the form's own handling hands the menu to its
// window, a skinned frame then takes it into its menu bar.
constexpr MessageId CM_MENUCHANGED = 0xB015;

// --- The upgrader -----------------------------------------------------------

// Sent by a worker thread to the process-wide thread window: run the call
// handed over in lParam on the window thread.
constexpr MessageId CM_AUTHREADSYNC = 0x8FFF;
// Hands the thread window's destruction to the window thread when the last
// reference is dropped on another.
constexpr MessageId CM_DESTROYTHREADWINDOW = CM_AUTHREADSYNC - 1;

// --- The skin engine --------------------------------------------------------

// A new skin was loaded: a skinned window re-applies it.
constexpr MessageId CM_SKINCHANGED = 0x3401;
// Repaint the skinned frame.
constexpr MessageId CM_SKINNCPAINT = 0x3502;
// Posted by the skin manager to a window it has just attached to (wParam 0,
// lParam 1000): the frame skin starts.
constexpr MessageId CM_SKINSTART = 0x3503;
// A control skin is switched on (wParam > 0) or off without detaching.
constexpr MessageId CM_SKINENABLE = 0x3506;
// Asks a form whether a tab control's tab (lParam) is kept; wParam the control.
constexpr MessageId CM_SKINTABQUERY = 0x3507;
// A caption button with an Action of the skin's own was clicked; wParam the Action.
constexpr MessageId CM_SKINBUTTONACTION = 0x3514;
// Whether a caption button with Visibility 1000 to 2000 shows: wParam the
// Visibility, lParam the Action; a result above 0 shows it.
constexpr MessageId CM_SKINBUTTONVISIBLE = 0x3515;
// Posted to an MDI client: a maximized child (wParam) changed its text.
constexpr MessageId CM_SKINMDITITLE = 0x3516;
// A scroll-bar skin asks its form to build it anew; wParam the control window.
constexpr MessageId CM_SKINRESCROLL = 0x3517;
// Open the menu-bar item under the point in lParam.
constexpr MessageId CM_SKINMENUAT = 0x3518;
// Posted by a form skin to its own window once controls were created inside
// it after it started: they get their control skins when they are whole.
constexpr MessageId CM_SKINNEWCONTROLS = 0x3519;
// A window answers 1 when it is skinned already or must not be skinned.
constexpr MessageId CM_SKINQUERY = 0x3523;

// Messages of outside callers, carrying kSkinMessageMark in lParam. They
// share their numbers with reflected notifications (CN_BASE + 0x4A..0x4E).
// Paint the control into the DC in wParam.
constexpr MessageId CM_SKINPAINTCONTROL = CN_BASE + 0x004A;
// Paint the skinned frame into the DC in wParam (when not 0).
constexpr MessageId CM_SKINPAINTNC = CN_BASE + 0x004B;
// Answers the mark when the window is skinned.
constexpr MessageId CM_SKINISSKINNED = CN_BASE + 0x004D;
// Sent by a frame skin at the end of its start (wParam 0, lParam the mark).
constexpr MessageId CM_SKINDONE = CN_NOTIFY;

static_assert(CM_SKINDONE == 0xBC4E && CM_SKINPAINTNC == 0xBC4B && CM_SKINISSKINNED == 0xBC4D &&
              CM_SKINPAINTCONTROL == 0xBC4A);

constexpr bool IsReflectedNotification(MessageId msg) { return msg >= CN_BASE && msg <= CN_LAST; }
// True for a reflected notification that is really a skin message.
constexpr bool IsSkinMarked(MessageId msg, intptr_t lParam) {
    return IsReflectedNotification(msg) && lParam == kSkinMessageMark;
}

} // namespace qm
