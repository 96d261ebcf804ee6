#pragma once
// TSkinButton: push buttons drawn from the skin's [Buttons] face strip, with
// the caption over it. The skin takes the button's painting and its mouse
// press over completely; the click is given to the control object, or posted
// to the parent of a window without one.
#include <windows.h>

#include "framework/bitmap_win.h"
#include "skin/controls/skin_control_win.h"

namespace qm {

class TSkinButton : public TSkinControlBase {
public:
    using TSkinControlBase::TSkinControlBase;

protected:
    void Attached() override;
    bool Filter(TMessage& m) override;
    void AfterMessage(TMessage& m) override;
    void Draw(HDC dc, const RECT& rect) override;

    // The [Buttons] face frame the button shows now.
    virtual int FaceFrame() const;
    bool HasFace() const;
    // Background, face and content into dc over rect, with the caption's
    // font and colour selected for the content.
    void DrawButton(HDC dc, const RECT& rect, int frame);
    // The caption (and what else a kind shows) over the face.
    virtual void DrawContent(HDC dc, const RECT& rect, int frame);
    // False: the button shows no face image in this frame.
    virtual bool ShowsFace(int) const { return true; }
    // A focus rectangle 2 pixels outside the text, when focused and wanted.
    void DrawFocusOutside(HDC dc, const RECT& textRect, const RECT& rect) const;
    COLORREF CaptionColour(int frame) const;

private:
    void MouseDown(TMessage& m);
    void MouseMove();
    void MouseUp();
    void Click();

    bool parentBackground_ = false;
    // The off-screen picture the button is drawn into before one copy.
    TBitmap picture_;
};

} // namespace qm
