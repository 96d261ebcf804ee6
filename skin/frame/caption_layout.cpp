/*
 * Decides how a skinned caption band looks and behaves: whether each caption button shows and is
 * enabled, where it sits, which frame of its image strip it draws, what a click does, what hint it
 * shows and when, and where the caption text and its back image go. Every function is pure and
 * works only on its arguments. ShowCaptionButton combines two VisibilityHolds results with the
 * action's own rules. PlaceCaptionButton's alignments 2, 3, 8 and 9 need the text rect, so
 * PlaceCaptionText has to run first.
 */
#include "skin/frame/caption_layout.h"

#include <algorithm>

namespace qm {

namespace {

bool HasMinOrMax(const FrameTraits& t) { return t.Has(frame_button::Minimize) || t.Has(frame_button::Maximize); }

} // namespace

// Codes 0 to 4 test the show state and activation. Codes 6 and 8 need a minimize or maximize
// button, and as the first code they also need the system menu. Code 10 needs context help, and as
// the first code it also needs neither minimize nor maximize. Codes not listed, such as 5 or 101,
// fall through to false.
bool VisibilityHolds(int code, bool second, int action, const CaptionState& s) {
    const FrameTraits& t = s.traits;
    switch (code) {
    case 0: return true;
    case 1: return s.show == ShowState::Maximized;
    case 2: return s.show != ShowState::Maximized;
    case 3: return s.active;
    case 4: return !s.active;
    case 6:
    case 8: return HasMinOrMax(t) && (second || t.Has(frame_button::SystemMenu));
    case 7: return !t.Has(frame_button::Maximize);
    case 9: return !t.Has(frame_button::Minimize);
    case 10:
        return t.Has(frame_button::ContextHelp) && (second || !HasMinOrMax(t));
    case 100: return t.kind == WindowKind::MdiParent && s.mdiChildMaximizedInBar;
    case 200: return t.border == BorderKind::DialogFrame && !t.messageBox;
    default: break;
    }
    if (code >= 201 && code <= 999) return true;
    if (code >= 1000 && code <= 2000) {
        if (second) return true;
        // As the first code, a code from 1000 to 2000 holds only when the callback is set and
        // returns above 0. For example, a returned 0 hides the button.
        return s.askWindow && s.askWindow(code, action) > 0;
    }
    return false;
}

bool IsSystemIconAction(int action) { return action == 3 || action == 11 || action == 12; }

CaptionButtonShow ShowCaptionButton(int visibility, int visibility1, int action, const CaptionState& s) {
    CaptionButtonShow r;
    // The button shows only when both codes hold. The second code is tested with `second` set, so
    // the same code can read differently there.
    r.visible = VisibilityHolds(visibility, false, action, s) && VisibilityHolds(visibility1, true, action, s);
    const FrameTraits& t = s.traits;
    const bool sysMenu = t.Has(frame_button::SystemMenu);
    // Only visibility and enabling are changed here. For actions 1 and 2, a button that lacks its
    // box or the system menu still shows, but disabled.
    if (action == 0 && !sysMenu) r.visible = false;
    if (action == 1) r.enabled = t.Has(frame_button::Maximize) && sysMenu;
    if (action == 2) r.enabled = t.Has(frame_button::Minimize) && sysMenu;
    // On a dialog frame a system-icon button is hidden, which matches PlaceCaptionText moving the
    // text 16 pixels left to take the icon's place.
    if (IsSystemIconAction(action) && t.border == BorderKind::DialogFrame) r.visible = false;
    return r;
}

// The default keeps (xCoord, yCoord) as a window position. Align 1 counts xCoord in from the right
// edge: width 400 with xCoord 60 gives x 340. The menu-strip alignment centres the button in the
// menu band below the caption: caption 24, menu 20 and frame 16 give y 26.
SliceRect PlaceCaptionButton(const CaptionPlaceInput& in) {
    int x = in.xCoord;
    int y = in.yCoord;
    switch (in.align) {
    case 1: x = in.windowWidth - in.xCoord; break;
    case 2:
    case 8: x = in.textRect.left - in.frameWidth - in.xCoord; break;
    case 3:
    case 9: x = in.textRect.right + in.xCoord; break;
    case kAlignMenuStrip:
        x = in.windowWidth - in.xCoord - in.metrics.right - in.menuBarRightMargin;
        y = in.metrics.caption + (in.menuHeight - in.frameHeight) / 2;
        break;
    default: break;
    }
    return {x, y, x + in.frameWidth, y + in.frameHeight};
}

// Frames are numbered from 1. State 3 with only 2 frames clamps to frame 2, and a frameCount of 0
// is treated as 1. Disabled buttons and inactive normal buttons use frame 4 only when the strip
// has at least four frames.
int CaptionButtonFrame(int state, int frameCount, bool active, bool enabled, bool mdi) {
    if (!enabled) return frameCount >= 4 ? 4 : 1;
    if (state <= 1) return frameCount >= 4 && !active ? 4 : 1;
    if (mdi && state == 3) return 4;
    return std::min(state, std::max(frameCount, 1));
}

// Any code not listed, including a negative one, is treated as Custom.
CaptionAction CaptionActionOf(int action) {
    switch (action) {
    case 0: return CaptionAction::Close;
    case 1:
    case 22: return CaptionAction::MaximizeRestore;
    case 2:
    case 23: return CaptionAction::MinimizeRestore;
    case 3:
    case 11:
    case 12: return CaptionAction::SystemMenu;
    case 4: return CaptionAction::ContextHelp;
    case 7:
    case 60: return CaptionAction::MdiMinimize;
    case 8:
    case 61: return CaptionAction::MdiRestore;
    case 9:
    case 62: return CaptionAction::MdiClose;
    default: return CaptionAction::Custom;
    }
}

// The system-menu and context-help actions get no hint, just like unknown codes.
std::string CaptionButtonHint(int action) {
    switch (action) {
    case 0:
    case 9:
    case 62: return "Close";
    case 1:
    case 22: return "Maximize";
    case 2:
    case 7:
    case 23:
    case 60: return "Minimize";
    case 8:
    case 61: return "Restore";
    default: return "";
    }
}

// With the header's constants, elapsed grows by 250 per tick. The hint waits while elapsed is
// below 1000, shows from 1000 through 3500 inclusive, then is over.
HintPhase CaptionHintPhase(int elapsed, int hintPause, int hintHidePause) {
    const int start = 2 * hintPause;
    if (elapsed < start) return HintPhase::Waiting;
    if (elapsed <= start + hintHidePause) return HintPhase::Showing;
    return HintPhase::Over;
}

// The width covers the text plus both back caps. Right-to-left mirrors the alignments and leaves
// rightReserve free: width 300, reserve 40 and text width 100 centred give x 80. If x comes out
// below 1, for example when the text is wider than the window, it falls back to textShift.
CaptionTextPlace PlaceCaptionText(const CaptionTextInput& in) {
    const int width = in.textWidth + in.backLeft + in.backRight;
    const int w = in.windowWidth;
    int x = 0;
    if (!in.rightToLeft) {
        switch (in.alignment) {
        case 1: x = (w - width) / 2; break;
        case 2: x = w - in.textRightClip - width; break;
        default: x = in.textShift; break;
        }
    } else {
        switch (in.alignment) {
        case 1: x = (w - in.rightReserve - width) / 2; break;
        case 2: x = in.textShift; break;
        default: x = w - in.rightReserve - width; break;
        }
    }
    if (x < 1) x = in.textShift;
    const int y = (in.captionHeight - in.textHeight) / 2 + in.textShiftVert / 2;

    int right = x + width;
    if (in.rightToLeft) {
        // Right-to-left text is not clipped; it sits a little further right.
        x += 10;
        right += 10;
    } else {
        // Left-to-right text is clipped at the right. A popup with more than 5 pixels of reserve
        // clips 5 pixels short of the reserve, instead of at textRightClip.
        int clip = w - in.textRightClip;
        if (in.popup && in.rightReserve > 5) clip = w - in.rightReserve - 5;
        right = std::min(right, clip);
    }
    if (in.dialogFrame && in.alignment == 0) {
        // A dialog frame shows no icon, so the text takes its place.
        x -= 16;
        right -= 16;
    }
    CaptionTextPlace place;
    place.back = {x, 0, right, in.captionHeight};
    // The text rect lies inside the back rect, inset by the two caps, and is vertically centred as
    // computed above.
    place.text = {x + in.backLeft, y, right - in.backRight, y + in.textHeight};
    return place;
}

// The maximum is taken rather than a sum, because each align 1 xCoord is measured from the right
// edge, so the farthest-left button covers the others. A count of 0 or less gives 0.
int RightButtonReserve(const ReserveCandidate* buttons, int count) {
    int reserve = 0;
    for (int i = 0; i < count; ++i)
        if (buttons[i].align == 1 && buttons[i].visible && buttons[i].hasImage)
            reserve = std::max(reserve, buttons[i].xCoord);
    return reserve;
}

} // namespace qm
