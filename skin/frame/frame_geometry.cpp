/*
 * Turns a window's style facts and a skin's piece sizes into frame rules. ClassifyWindow gives the
 * window kind, border and buttons, and ComputeFrameMetrics gives each side's thickness from the
 * image strips. From those metrics and the menu band's height, the other functions derive the
 * client rect, the hit-test answer, the outer size, the piece rects and the parts of the window
 * region. None holds state, so each result follows from its arguments alone.
 */
#include "skin/frame/frame_geometry.h"

#include <algorithm>

namespace qm {

namespace {

// A strip holds its frames side by side or stacked: width 12 with 3 frames gives 4. A frame count
// of 0 or less takes the whole size.
int FrameWidth(PieceSize p) { return p.frames > 0 ? p.width / p.frames : p.width; }
int FrameHeight(PieceSize p) { return p.frames > 0 ? p.height / p.frames : p.height; }

// Pieces thinner than this are taken whole: a region from one row of pixels
// costs more than it keys out.
constexpr int kThinPiece = 2;

} // namespace

bool IsMessageBoxClass(const std::string& className) {
    return className == "#32770" || className == "TMessageForm";
}

// The MDI-child bit is checked before an MDI client is looked for, so a window with both counts as
// a child.
FrameTraits ClassifyWindow(const FrameWindowFacts& f) {
    using namespace frame_style;
    FrameTraits t;
    t.messageBox = IsMessageBoxClass(f.className);
    t.rightToLeft = (f.exStyle & ExLeftScrollBar) != 0;
    if (f.exStyle & ExMdiChild)
        t.kind = WindowKind::MdiChild;
    else if (f.hasMdiClient)
        t.kind = WindowKind::MdiParent;

    // A missing caption decides first: such a window has no frame to skin,
    // whatever its dialog or sizing bits say.
    if ((f.style & Caption) != Caption)
        t.border = BorderKind::NoCaption;
    else if ((f.style & DialogModalFrame) || (f.exStyle & ExDlgModalFrame) || t.messageBox)
        t.border = BorderKind::DialogFrame;
    else if (f.style & ThickFrame)
        t.border = BorderKind::Sizeable;
    else
        t.border = BorderKind::Fixed;

    if (f.style & MaximizeBox) t.buttons |= frame_button::Maximize;
    if (f.style & MinimizeBox) t.buttons |= frame_button::Minimize;
    if (f.exStyle & ExContextHelp) t.buttons |= frame_button::ContextHelp;
    // The system-menu flag is set by either the style bit or an actual system menu handle, so a
    // window whose style bit was cleared still counts.
    if ((f.style & SysMenu) || f.hasSystemMenu) t.buttons |= frame_button::SystemMenu;
    // Windows 2000 draws the system's caption buttons back over an app window
    // or an unowned top-level window whose WS_SYSMENU was taken away.
    if (f.windows2000 && ((f.exStyle & ExAppWindow) || (!f.owned && t.kind != WindowKind::MdiChild)))
        t.buttons |= frame_button::KeepSysMenuStyle;
    return t;
}

// The top piece's frames are stacked, so the caption is one frame's height: a top strip 60 high
// with 2 frames gives a caption of 30.
FrameMetrics ComputeFrameMetrics(bool captionless, PieceSize left, PieceSize right, PieceSize top,
                                 PieceSize bottom) {
    if (captionless) return {};
    return {FrameWidth(left), FrameHeight(top), FrameWidth(right), FrameHeight(bottom)};
}

SliceRect SkinClientRect(int x, int y, int cx, int cy, const FrameMetrics& m, int menuHeight) {
    // The menu band sits below the caption. A window at (0, 0) of 200 by 150, with metrics 4, 30,
    // 4, 4 and a 20-pixel menu, gets the client (4, 50, 196, 146).
    return {x + m.left, y + m.caption + menuHeight, x + cx - m.right, y + cy - m.bottom};
}

// Other defaults, such as the sizing borders, pass through unchanged. With caption 30 and menu 20,
// y 35 answers Menu, and y 55 with a default of nowhere answers Caption.
int SkinHitTest(int defaultCode, int windowY, const FrameMetrics& m, int menuHeight) {
    if (defaultCode != hit_code::Nowhere && defaultCode != hit_code::Caption) return defaultCode;
    if (menuHeight > 0 && windowY >= m.caption && windowY < m.caption + menuHeight) return hit_code::Menu;
    if (windowY > 3) return hit_code::Caption;
    return defaultCode;
}

// This is the inverse of SkinClientRect: the client grows by the side thicknesses and the menu
// band.
FrameSize OuterSize(int clientWidth, int clientHeight, const FrameMetrics& m, int menuHeight) {
    return {clientWidth + m.left + m.right, clientHeight + m.caption + m.bottom + menuHeight};
}

// Window 200, text 180, shift 10 and clip 30 need 220, so the box widens by 20.
int MessageBoxWidening(int windowWidth, int captionTextWidth, int textShift, int textRightClip) {
    const int needed = captionTextWidth + textShift + textRightClip;
    return std::max(0, needed - windowWidth);
}

// Every other command, SW_SHOWNORMAL among them, counts as Normal.
ShowState ShowStateFromShowCommand(int showCmd) {
    switch (showCmd) {
    case 2:  // SW_SHOWMINIMIZED
    case 6:  // SW_MINIMIZE
    case 7:  // SW_SHOWMINNOACTIVE
        return ShowState::Minimized;
    case 3:  // SW_SHOWMAXIMIZED
        return ShowState::Maximized;
    default:
        return ShowState::Normal;
    }
}

// Frame 2 is used only by an inactive window whose strip has at least two frames.
int PieceFrame(bool active, int frameCount) { return active || frameCount <= 1 ? 1 : 2; }

// The side pieces run the full height, and the top and bottom pieces fill only the span between
// them.
PieceRects FramePieceRects(int width, int height, const FrameMetrics& m) {
    PieceRects r;
    r.left = {0, 0, m.left, height};
    r.right = {width - m.right, 0, width, height};
    r.top = {m.left, 0, width - m.right, m.caption};
    r.bottom = {m.left, height - m.bottom, width - m.right, height};
    return r;
}

// A transparent bottom alone does not start a region. The interior comes first as a plain rect. At
// most five parts are added and empty rects are skipped, so the fixed array of five never
// overflows.
RegionPlan PlanWindowRegion(int width, int height, const FrameMetrics& m, bool captionless,
                            PieceTransparency trans) {
    RegionPlan plan;
    if (captionless || !(trans.left || trans.right || trans.top)) {
        plan.whole = true;
        plan.parts[0] = {{0, 0, width, height}, false, 0};
        plan.count = 1;
        return plan;
    }
    const PieceRects pieces = FramePieceRects(width, height, m);
    auto add = [&plan](SliceRect rect, bool fromImage, int piece) {
        if (rect.IsEmpty()) return;
        plan.parts[plan.count++] = {rect, fromImage, piece};
    };
    add({m.left, m.caption, width - m.right, height - m.bottom}, false, 0);
    if (height >= kThinPiece) {
        add(pieces.left, trans.left, 1);
        add(pieces.right, trans.right, 2);
    }
    // A bottom or top piece thinner than kThinPiece is added as a plain rect even when it is
    // transparent.
    add(pieces.bottom, trans.bottom && m.bottom >= kThinPiece, 4);
    add(pieces.top, trans.top && m.caption >= kThinPiece, 3);
    return plan;
}

} // namespace qm
