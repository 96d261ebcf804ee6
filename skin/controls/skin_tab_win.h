#pragma once
// Tab controls and page controls drawn by the skin alone: the tab strip from
// the Tabs image (side strips drawn lying down and turned), the pane under
// the pages from the Tab.Pane image. Button-style tabs take the button face.
// A page control with the closable Tag shows a close box on each tab and
// asks its form before a tab goes.
#include <windows.h>

#include <vector>

#include "skin/controls/skin_control_win.h"
#include "skin/controls/tab_strip_geometry.h"

namespace qm {

// The Tag of a page control whose tabs can be closed by the user.
constexpr int kClosableTabsTag = 7777;

class TSkinTab : public TSkinControlBase {
public:
    using TSkinControlBase::TSkinControlBase;

protected:
    bool Filter(TMessage& m) override;
    void AfterMessage(TMessage& m) override;
    void Draw(HDC dc, const RECT& rect) override;

private:
    TabSide Side() const;
    bool ButtonTabs() const;
    bool Closable() const;
    std::vector<SliceRect> TabRects() const;
    std::wstring TabText(int index) const;
    // The tabs into a picture of the strip (strip coordinates), upright.
    void DrawStrip(HDC dc, const SliceRect& strip, TabSide side);
    void KeepScrollerOut(HDC dc) const;
    void DrawCloseBoxes(HDC dc);
    void DrawTab(HDC dc, const SliceRect& tab, int index, bool selected, bool focused);
    void DrawPane(HDC dc, const RECT& pane);
    // True when the click hit a close box (the tab went, or the form kept it).
    bool CloseBoxClick(int x, int y);
};

// Tab controls with button-style tabs (TCS_BUTTONS): each tab takes the
// button face, the selected one pressed; no pane.
class TSkinTabBtn : public TSkinTab {
public:
    using TSkinTab::TSkinTab;
};

} // namespace qm
