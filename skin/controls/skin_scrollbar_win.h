#pragma once
// Scroll-bar skins: the two cover windows (TWScrollbar) over a control's
// native scroll bars, kept where the bars are and repainted when the control
// scrolls. TSkinScrollbar serves a framework control and may draw a skin
// border around it; TSkinScrollbarH serves a window without a control object.
#include <windows.h>

#include <memory>

#include "skin/controls/scroll_cover_win.h"
#include "skin/controls/skin_control_win.h"

namespace qm {

// What the two skins share: the covers and how they follow the control.
class TSkinScrollbarBase : public TSkinControlBase {
public:
    explicit TSkinScrollbarBase(HWND control, bool single = false) : TSkinControlBase(control), single_(single) {}
    void Unskin() override;

    TWScrollbar* HorizontalCover() const { return horizontal_.get(); }
    TWScrollbar* VerticalCover() const { return vertical_.get(); }

protected:
    // One bar only: the vertical one.
    bool Single() const { return single_; }
    void Attached() override;
    void PlaceCovers();
    void InvalidateCovers();
    // The zone a WM_HSCROLL/WM_VSCROLL reported.
    void ScrollReported(const TMessage& m);
    // The control is itself a scroll bar: one cover lies over all of it.
    bool ControlBar() const;
    // The covers are invalidated; a hidden one is placed again when the
    // control has that bar; the corner between two showing covers is filled.
    void Draw(HDC dc, const RECT& rect) override;

private:
    std::unique_ptr<TWScrollbar> horizontal_;
    std::unique_ptr<TWScrollbar> vertical_;
    bool single_ = false;
};

class TSkinScrollbar : public TSkinScrollbarBase {
public:
    using TSkinScrollbarBase::TSkinScrollbarBase;
    // A skin dropped without unskinning (rebuilt for a recreated window)
    // still gives the control its own colour back.
    ~TSkinScrollbar() override { RestoreFixedColour(); }
    void Unskin() override;
    bool BorderMode() const { return border_; }

protected:
    void Attached() override;
    bool Filter(TMessage& m) override;
    void AfterMessage(TMessage& m) override;

private:
    void DrawBorder(HDC dc) const;
    void RestoreFixedColour();

    bool border_ = false;
    bool fixedColourSaved_ = false;
    int64_t savedFixedColour_ = 0;
};

class TSkinScrollbarH : public TSkinScrollbarBase {
public:
    using TSkinScrollbarBase::TSkinScrollbarBase;

protected:
    void AfterMessage(TMessage& m) override;
};

// A list view: the scroll-bar covers, and the list's background in the
// face colour (its own colours come back on unskin).
class TSkinListView : public TSkinScrollbar {
public:
    using TSkinScrollbar::TSkinScrollbar;
    ~TSkinListView() override { RestoreColours(); }
    bool ListViewVariant() const override { return true; }
    void Unskin() override;

protected:
    void Attached() override;

private:
    void RestoreColours();

    bool coloursSaved_ = false;
    COLORREF savedBack_ = 0;
    COLORREF savedTextBack_ = 0;
};

// The scroll-bar skin of a control made anew (after its window was
// recreated); registered with the form skins at start.
void InstallScrollBarSkins();

} // namespace qm
