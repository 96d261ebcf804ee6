#pragma once
// The arithmetic of a skinned window frame: what kind of window it is, how
// thick each side of the skin frame is, where the client area goes, which
// hit-test code the frame answers, the size the window takes around its
// client, and which parts make up its region. The form skin (TWinSkinForm)
// feeds it the window's styles and the skin's piece sizes; keeping it free of
// the platform lets every rule be checked natively.
#include <cstdint>
#include <string>

#include "skin/paint/slice_geometry.h"

namespace qm {

// The style bits the frame rules read, with the platform's values.
namespace frame_style {
constexpr uint32_t Popup = 0x80000000u;
constexpr uint32_t Child = 0x40000000u;
constexpr uint32_t Caption = 0x00C00000u;  // border and dialog frame together
constexpr uint32_t SysMenu = 0x00080000u;
constexpr uint32_t ThickFrame = 0x00040000u;
constexpr uint32_t MinimizeBox = 0x00020000u;
constexpr uint32_t MaximizeBox = 0x00010000u;
constexpr uint32_t DialogModalFrame = 0x80u;  // DS_MODALFRAME
constexpr uint32_t DialogSetForeground = 0x200u;
constexpr uint32_t ExDlgModalFrame = 0x1u;
constexpr uint32_t ExMdiChild = 0x40u;
constexpr uint32_t ExContextHelp = 0x400u;
constexpr uint32_t ExLeftScrollBar = 0x4000u;  // set for right-to-left forms
constexpr uint32_t ExAppWindow = 0x40000u;
} // namespace frame_style

// The platform's hit-test codes that the frame answers itself.
namespace hit_code {
constexpr int Nowhere = 0;
constexpr int Client = 1;
constexpr int Caption = 2;
constexpr int SysMenu = 3;
constexpr int Menu = 5;
constexpr int Left = 10;
constexpr int Top = 12;
} // namespace hit_code

enum class WindowKind : uint8_t { Normal = 0, MdiParent = 1, MdiChild = 2 };
enum class BorderKind : uint8_t { Sizeable = 0, Fixed = 1, NoCaption = 2, DialogFrame = 3 };
enum class ShowState : uint8_t { Normal = 0, Maximized = 1, Minimized = 2 };

// The button flags of a frame.
namespace frame_button {
constexpr uint8_t Maximize = 0x01;
constexpr uint8_t Minimize = 0x02;
constexpr uint8_t ContextHelp = 0x04;
constexpr uint8_t SystemMenu = 0x08;
constexpr uint8_t KeepSysMenuStyle = 0x10;  // WS_SYSMENU is never stripped
} // namespace frame_button

// What the frame rules need to know about a window and the platform.
struct FrameWindowFacts {
    uint32_t style = 0;
    uint32_t exStyle = 0;
    std::string className;
    bool hasMdiClient = false;      // an "MDIClient" child was found
    bool hasSystemMenu = false;     // the window has a system menu handle
    bool owned = false;             // it has an owner window
    bool windows2000 = false;       // NT 5.0, where the caption buttons come back otherwise
};

struct FrameTraits {
    WindowKind kind = WindowKind::Normal;
    BorderKind border = BorderKind::Sizeable;
    uint8_t buttons = 0;
    bool messageBox = false;
    bool rightToLeft = false;

    bool Has(uint8_t flag) const { return (buttons & flag) != 0; }
    bool Captionless() const { return border == BorderKind::NoCaption; }
};

FrameTraits ClassifyWindow(const FrameWindowFacts& facts);

// "#32770" or "TMessageForm": a standard dialog or the framework's message box.
bool IsMessageBoxClass(const std::string& className);

// The thickness of each side of the skin frame.
struct FrameMetrics {
    int left = 0;
    int caption = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const FrameMetrics&, const FrameMetrics&) = default;
};

// An image strip's size as the frame reads it.
struct PieceSize {
    int width = 0;
    int height = 0;
    int frames = 1;
};

// Side widths from the side pieces' frame widths, caption and bottom from the
// stacked top and bottom pieces' frame heights; zero without a caption.
FrameMetrics ComputeFrameMetrics(bool captionless, PieceSize left, PieceSize right, PieceSize top,
                                 PieceSize bottom);

// The client rect of a window placed at (x, y) with size (cx, cy).
SliceRect SkinClientRect(int x, int y, int cx, int cy, const FrameMetrics& m, int menuHeight);

// The hit-test code that the skinned frame answers, given the default's code
// and the point's y in window coordinates. Only a default of "nowhere" or
// "caption" is replaced, so the sizing borders keep working through the real
// frame style; the top 3 pixels keep the default's answer.
int SkinHitTest(int defaultCode, int windowY, const FrameMetrics& m, int menuHeight);

// The outer size around a client area.
struct FrameSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const FrameSize&, const FrameSize&) = default;
};
FrameSize OuterSize(int clientWidth, int clientHeight, const FrameMetrics& m, int menuHeight);

// How far a message box must grow so that its caption text fits: 0 when the
// window is wide enough. Its children move right by half of it.
int MessageBoxWidening(int windowWidth, int captionTextWidth, int textShift, int textRightClip);

// The show state from GetWindowPlacement's showCmd.
ShowState ShowStateFromShowCommand(int showCmd);

// The frame of a frame piece: the second (inactive) only when it has one.
int PieceFrame(bool active, int frameCount);

// Where the four frame pieces go in a window of width x height.
struct PieceRects {
    SliceRect left, right, top, bottom;
};
PieceRects FramePieceRects(int width, int height, const FrameMetrics& m);

// The parts whose union is the window region.
struct RegionPart {
    SliceRect rect;
    bool fromImage = false;  // only the piece's non-magenta pixels
    int piece = 0;           // 1 left, 2 right, 3 top, 4 bottom; 0 the client
};
struct RegionPlan {
    bool whole = false;  // the whole window rect, no region of its own
    RegionPart parts[5];
    int count = 0;
};
struct PieceTransparency {
    bool left = false, right = false, top = false, bottom = false;
};
RegionPlan PlanWindowRegion(int width, int height, const FrameMetrics& m, bool captionless,
                            PieceTransparency trans);

} // namespace qm
