#pragma once
// A tool-bar style button that takes no focus: flat until the mouse is over
// it, and with a GroupIndex it stays down like a radio button. A window of
// our own class that paints itself.
#include "framework/control_win.h"
#include "framework/glyph_painter_win.h"
#include "framework/picture.h"

namespace qm {

class TSpeedButton : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TSpeedButton(TComponent* owner);
    TPicture& Glyph() { return glyph_; }
    void GlyphChanged() { Invalidate(); }
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int v);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout v) { layout_ = v; Invalidate(); }
    int Margin() const { return margin_; }
    void SetMargin(int v) { margin_ = v; Invalidate(); }
    int Spacing() const { return spacing_; }
    void SetSpacing(int v) { spacing_ = v; Invalidate(); }
    bool Flat() const { return flat_; }
    void SetFlat(bool v) { flat_ = v; Invalidate(); }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v) { transparent_ = v; Invalidate(); }
    // Buttons of one parent with the same GroupIndex (above 0) are down one
    // at a time.
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int v) { groupIndex_ = v; }
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool v) { allowAllUp_ = v; }
    bool Down() const { return down_; }
    void SetDown(bool v);
    // The mouse is over the button / the button is held.
    bool Hot() const { return hot_; }
    bool Pressed() const { return pressed_; }
    void Click() override;

protected:
    void CreateParamsFor(CreateParams& p) override;
    bool Dispatch(TMessage& m) override;
    void WmPaint(TMessage& m);
    void WmMouseMove(TMessage& m);
    void WmMouseLeave(TMessage& m);
    void WmLButtonDown(TMessage& m);
    void WmLButtonUp(TMessage& m);

private:
    TPicture glyph_;
    GlyphStrip strip_;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    bool flat_ = false;
    bool transparent_ = true;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    bool down_ = false;
    bool hot_ = false;
    bool pressed_ = false;
};

} // namespace qm
