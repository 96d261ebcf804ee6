#pragma once
// Check boxes and radio buttons drawn from the skin's check and radio strips:
// one frame of the strip beside the caption, on the face colour (or on the
// parent's look). Without the strip the control keeps its own painting.
#include <windows.h>

#include "framework/bitmap_win.h"
#include "skin/controls/skin_control_win.h"

namespace qm {

class TSkinCheckableButton : public TSkinControlBase {
public:
    using TSkinControlBase::TSkinControlBase;

    bool FullPaint() const { return fullPaint_; }
    // The strip frame the control shows now.
    virtual int FrameNumber() const = 0;

protected:
    void Attached() override;
    bool Filter(TMessage& m) override;
    void AfterMessage(TMessage& m) override;
    void Draw(HDC dc, const RECT& rect) override;

    virtual const TBitmap& Strip() const = 0;
    virtual int StripFrames() const = 0;
    // The "Checked" property as text, when the control object has one.
    std::optional<std::string> CheckedProperty() const;

private:
    void EraseBackground(TMessage& m);
    void DrawCaption(HDC dc, const RECT& rect, const RECT& image, bool leftText);

    bool fullPaint_ = false;
    bool parentBackground_ = false;
};

class TSkinCheckBox : public TSkinCheckableButton {
public:
    using TSkinCheckableButton::TSkinCheckableButton;
    int FrameNumber() const override;

protected:
    void AfterMessage(TMessage& m) override;
    const TBitmap& Strip() const override;
    int StripFrames() const override;

private:
    // BM_SETCHECK's wParam + 1: 1 unchecked, 2 checked, 3 indeterminate; 0 none yet.
    int rememberedCheck_ = 0;
};

class TSkinRadioButton : public TSkinCheckableButton {
public:
    using TSkinCheckableButton::TSkinCheckableButton;
    int FrameNumber() const override;

protected:
    const TBitmap& Strip() const override;
    int StripFrames() const override;
};

} // namespace qm
