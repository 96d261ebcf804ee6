#pragma once
// TWScrollbar: a small window laid over one native scroll bar of a control.
// It paints the skin's arrows, track and thumb where the native bar is and
// hands every press on to the control as a press on its native bar, so the
// system's own scroll loop keeps doing the scrolling, the dragging and the
// wheel; the cover only follows what the native bar reports.
#include <windows.h>

#include "base/handles_win.h"
#include "skin/controls/scroll_bar_geometry.h"

namespace qm {

class TSkinData;

class TWScrollbar {
public:
    // Which native bar of the target the cover lies over; a control bar is a
    // scroll-bar control, the cover lies over the whole control.
    enum Kind { kHorizontalBar = 0, kVerticalBar = 1, kControlBar = 2 };

    // The cover is a child of the target's parent; hidden until placed.
    TWScrollbar(TSkinData& data, HWND target, Kind kind);
    ~TWScrollbar();
    TWScrollbar(const TWScrollbar&) = delete;
    TWScrollbar& operator=(const TWScrollbar&) = delete;

    HWND Window() const { return window_.Get(); }
    bool Showing() const { return showing_; }
    // The native bar in screen coordinates, as last placed.
    const RECT& BarScreenRect() const { return barScreen_; }

    // Reads the native bar and lies over it, or hides when it shows none.
    void Place();
    void Hide();
    void Enable(bool enabled);
    // A scroll code the target reported (WM_HSCROLL/WM_VSCROLL) becomes the zone.
    void SetZone(int zone);
    void Invalidate();

private:
    static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam);
    bool ReadBar(SCROLLBARINFO& info) const;
    // A scroll-bar control's bar, worked out from its bounds and scroll info.
    bool ReadControlBar(SCROLLBARINFO& info) const;
    bool Vertical() const;
    int Along(POINT p) const { return Vertical() ? p.y : p.x; }
    int HitTestCode() const { return Vertical() ? HTVSCROLL : HTHSCROLL; }
    POINT ToScreen(LPARAM lParam) const;

    void MouseMove(LPARAM lParam);
    void MouseLeave();
    void ButtonDown(LPARAM lParam);
    void ButtonUp(LPARAM lParam);
    void Paint(HDC dc);
    // The thumb along the axis: followed from the cursor while it is dragged.
    AxisSpan Thumb(const SCROLLBARINFO& info, int length) const;

    TSkinData& data_;
    HWND target_;
    Kind kind_;
    WindowHandle window_;
    int arrow_ = 0;
    int length_ = 0;
    int zone_ = kZoneNone;
    bool pressed_ = false;
    int pressCursor_ = 0;
    int pressThumbStart_ = 0;
    POINT barOrigin_{};
    RECT barScreen_{};
    bool showing_ = false;
};

} // namespace qm
