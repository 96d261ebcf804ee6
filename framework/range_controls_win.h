#pragma once
// Controls that pick a value from a range: scroll bars, track bars and
// up-down buttons. The skins read "Kind", "Min", "Max", "Position" and
// "PageSize" by name.
#include "framework/control_win.h"

namespace qm {

enum TScrollBarKind { sbHorizontal, sbVertical };

// Min, Max and Position, shared by the three.
class TRangeControl : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TRangeControl(TComponent* owner);
    int Min() const { return min_; }
    void SetMin(int v);
    int Max() const { return max_; }
    void SetMax(int v);
    // The window's position when it has one (the user moves it).
    int Position() const;
    void SetPosition(int v);

    TNotifyEvent OnChange;

protected:
    void HandleCreated() override;
    bool Dispatch(TMessage& m) override;
    // The window was scrolled (reflected WM_HSCROLL or WM_VSCROLL).
    virtual void CnScroll(TMessage& m);
    // Hands range and position to the window.
    virtual void ApplyRange() = 0;
    virtual void ApplyPosition() = 0;
    virtual int WindowPosition() const = 0;
    // The window moved: keep its position and tell.
    void PositionChangedByWindow();

    int min_ = 0, max_ = 100, position_ = 0;
};

class TScrollBar : public TRangeControl {
    QM_CLASS_INFO
public:
    explicit TScrollBar(TComponent* owner);
    TScrollBarKind Kind() const { return kind_; }
    void SetKind(TScrollBarKind v);
    int PageSize() const { return pageSize_; }
    void SetPageSize(int v);
    int SmallChange() const { return smallChange_; }
    void SetSmallChange(int v) { smallChange_ = v; }
    int LargeChange() const { return largeChange_; }
    void SetLargeChange(int v) { largeChange_ = v; }

protected:
    void CreateParamsFor(CreateParams& p) override;
    void CnScroll(TMessage& m) override;
    void ApplyRange() override;
    void ApplyPosition() override;
    int WindowPosition() const override;

private:
    TScrollBarKind kind_ = sbHorizontal;
    int pageSize_ = 0;
    int smallChange_ = 1;
    int largeChange_ = 1;
};

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickStyle { tsNone, tsAuto, tsManual };

class TTrackBar : public TRangeControl {
    QM_CLASS_INFO
public:
    explicit TTrackBar(TComponent* owner);
    TTrackBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TTrackBarOrientation v);
    int Frequency() const { return frequency_; }
    void SetFrequency(int v);
    TTickStyle TickStyle() const { return tickStyle_; }
    void SetTickStyle(TTickStyle v);
    // The skins ask for it before they take the background over.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v) { transparent_ = v; Invalidate(); }

protected:
    void CreateParamsFor(CreateParams& p) override;
    void HandleCreated() override;
    void ApplyRange() override;
    void ApplyPosition() override;
    int WindowPosition() const override;

private:
    TTrackBarOrientation orientation_ = trHorizontal;
    TTickStyle tickStyle_ = tsAuto;
    int frequency_ = 1;
    bool transparent_ = false;
};

enum TUDOrientation { udHorizontal, udVertical };

class TUpDown : public TRangeControl {
    QM_CLASS_INFO
public:
    explicit TUpDown(TComponent* owner);
    TUDOrientation Orientation() const { return orientation_; }
    void SetOrientation(TUDOrientation v);
    bool Wrap() const { return wrap_; }
    void SetWrap(bool v);

protected:
    void CreateParamsFor(CreateParams& p) override;
    void ApplyRange() override;
    void ApplyPosition() override;
    int WindowPosition() const override;

private:
    TUDOrientation orientation_ = udVertical;
    bool wrap_ = false;
};

} // namespace qm
