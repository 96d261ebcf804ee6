#pragma once
// Labels, bevels, images, group boxes and panels. Labels are real windows so
// that their texts can be read from outside the program.
#include "framework/control_win.h"
#include "framework/picture.h"

namespace qm {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TLabel(TComponent* owner);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v) { transparent_ = v; Invalidate(); }
    void SetCaption(const std::string& text) override;
    // Fits the height (word-wrapped) or the width to the text.
    void AdjustBounds();

protected:
    void CreateParamsFor(CreateParams& p) override;
    void HandleCreated() override;

private:
    bool autoSize_ = true;
    bool wordWrap_ = false;
    bool transparent_ = false;
    TAlignment alignment_ = taLeftJustify;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };

// A line or frame drawn at an edge of the control's box, which keeps its
// stored size (a static control would shrink an etched line to its width).
class TBevel : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TBevel(TComponent* owner);
    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape v);

protected:
    void CreateParamsFor(CreateParams& p) override;
    bool Dispatch(TMessage& m) override;
    void WmPaint(TMessage& m);
    void WmNcHitTest(TMessage& m);

private:
    TBevelShape shape_ = bsBox;
};

class TImage : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;
    TPicture& Picture() { return picture_; }
    // Shows the picture; call after changing it.
    void PictureChanged();
    // Shows an icon instead of the picture (null: the picture again). The
    // icon stays the caller's: shared system icons need no release.
    void SetIcon(HICON icon);
    HICON Icon() const { return icon_; }
    // Stretch: the image fills the control; otherwise it is centred at its own size.
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v);
    // AutoSize: the control takes the size of the image.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);

protected:
    void CreateParamsFor(CreateParams& p) override;
    void HandleCreated() override;

private:
    void FitToImage();

    TPicture picture_;
    BitmapHandle bitmap_;
    HICON icon_ = nullptr;
    bool stretch_ = false;
    bool autoSize_ = false;
};

class TGroupBox : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TGroupBox(TComponent* owner);

protected:
    void CreateParamsFor(CreateParams& p) override;
    bool Dispatch(TMessage& m) override;
    void WmEraseBkgnd(TMessage& m);
};

enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TPanel(TComponent* owner);
    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel v) { bevelOuter_ = v; Invalidate(); }
    TPanelBevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(TPanelBevel v) { bevelInner_ = v; Invalidate(); }

protected:
    void CreateParamsFor(CreateParams& p) override;
    bool Dispatch(TMessage& m) override;
    void WmPaint(TMessage& m);

private:
    TPanelBevel bevelOuter_ = bvRaised;
    TPanelBevel bevelInner_ = bvNone;
};

// Makes a device-dependent copy of a picture for showing it in a window.
HBITMAP CreateBitmapFromPicture(const TPicture& picture);

} // namespace qm
