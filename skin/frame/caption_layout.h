#pragma once
// The caption band's layout: which caption buttons show, where they go, which
// frame of their strip they draw, what clicking them does, and where the
// caption text sits. Pure, so that each rule of the caption is a table test.
#include <functional>
#include <string>

#include "skin/frame/frame_geometry.h"
#include "skin/paint/slice_geometry.h"

namespace qm {

// What the visibility codes ask about the window.
struct CaptionState {
    FrameTraits traits;
    ShowState show = ShowState::Normal;
    bool active = true;
    // An MDI parent whose active child is maximized, with a skinned menu bar.
    bool mdiChildMaximizedInBar = false;
    // Codes 1000 to 2000 ask the window (CM_SKINBUTTONVISIBLE): above 0 shows.
    std::function<int(int visibility, int action)> askWindow;
};

// One visibility code. `second`: it is the button's Visibility1, where codes
// 6, 8, 10 and 1000-2000 read differently.
bool VisibilityHolds(int code, bool second, int action, const CaptionState& s);

struct CaptionButtonShow {
    bool visible = false;
    bool enabled = true;
};
// Both visibility codes, then the action's own rules.
CaptionButtonShow ShowCaptionButton(int visibility, int visibility1, int action, const CaptionState& s);

// System-icon buttons (they open the system menu).
bool IsSystemIconAction(int action);
// The three MDI buttons of the menu strip.
constexpr int kAlignMenuStrip = 100;

struct CaptionPlaceInput {
    int align = 0;
    int xCoord = 0;
    int yCoord = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    int windowWidth = 0;
    SliceRect textRect;          // where the caption text went
    FrameMetrics metrics;
    int menuHeight = 0;
    int menuBarRightMargin = 0;  // the skin's menu-bar right margin, 0 without one
};
SliceRect PlaceCaptionButton(const CaptionPlaceInput& in);

// The frame a caption button draws. `state` is its tracker's state (1 normal,
// 2 hot, 3 pressed); `mdi`: one of the MDI buttons.
int CaptionButtonFrame(int state, int frameCount, bool active, bool enabled, bool mdi);

// What a released caption button does, by its Action code.
enum class CaptionAction {
    Close, MaximizeRestore, MinimizeRestore, SystemMenu, ContextHelp, MdiMinimize, MdiRestore, MdiClose, Custom,
};
CaptionAction CaptionActionOf(int action);

// The hint text of a caption button, "" for none.
std::string CaptionButtonHint(int action);

// The caption hint's timing: the hover timer's ticks add up in `elapsed`.
enum class HintPhase { Waiting, Showing, Over };
HintPhase CaptionHintPhase(int elapsed, int hintPause, int hintHidePause);
constexpr int kHoverTick = 250;
constexpr int kHintPause = 500;
constexpr int kHintHidePause = 2500;

// The caption text's place in the caption band (window coordinates).
struct CaptionTextInput {
    int windowWidth = 0;
    int captionHeight = 0;
    int textWidth = 0;   // as measured, without the TextBack caps
    int textHeight = 0;
    int alignment = 0;   // the title's TextAlignment
    int textShift = 0;
    int textShiftVert = 0;
    int textRightClip = 0;
    int backLeft = 0;    // TXTBackleft
    int backRight = 0;   // TXTBackRight
    int rightReserve = 0;
    bool rightToLeft = false;
    bool popup = false;        // WS_POPUP
    bool dialogFrame = false;  // no icon: the text moves left
};
struct CaptionTextPlace {
    SliceRect back;  // the TextBack image's rect (full caption height)
    SliceRect text;  // the text's own rect inside the caps
};
CaptionTextPlace PlaceCaptionText(const CaptionTextInput& in);

// The width right-aligned buttons keep free: the largest Xcoord among the
// visible Align 1 buttons that have an image.
struct ReserveCandidate {
    int align = 0;
    int xCoord = 0;
    bool visible = false;
    bool hasImage = false;
};
int RightButtonReserve(const ReserveCandidate* buttons, int count);

} // namespace qm
