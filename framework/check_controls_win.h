#pragma once
// Check boxes and radio buttons: the system's button windows in their check
// and radio styles. The skins read "State", "Checked" and "Alignment" by name.
#include "framework/control_win.h"
#include "framework/static_controls_win.h"

namespace qm {

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// Shared by both: the text's side and the click that follows the window's state.
class TButtonControl : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TButtonControl(TComponent* owner);
    // taRightJustify (the default): the text right of the box; taLeftJustify
    // puts it left (BS_LEFTTEXT).
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment v);

protected:
    bool Dispatch(TMessage& m) override;
    void CnCommand(TMessage& m);
    // The check state as the window holds it (the user may have changed it).
    int WindowCheck() const;
    // Takes the window's state into the object before the window is made anew.
    virtual void KeepWindowState() = 0;
    DWORD AlignmentStyle() const { return alignment_ == taLeftJustify ? BS_LEFTTEXT : 0; }

private:
    TAlignment alignment_ = taRightJustify;
};

class TCheckBox : public TButtonControl {
    QM_CLASS_INFO
public:
    explicit TCheckBox(TComponent* owner);
    TCheckBoxState State() const;
    void SetState(TCheckBoxState v);
    bool Checked() const { return State() == cbChecked; }
    void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
    // Whether a click cycles through the grayed state too.
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool v);

protected:
    void CreateParamsFor(CreateParams& p) override;
    void HandleCreated() override;
    void KeepWindowState() override { state_ = State(); }

private:
    TCheckBoxState state_ = cbUnchecked;
    bool allowGrayed_ = false;
};

class TRadioButton : public TButtonControl {
    QM_CLASS_INFO
public:
    explicit TRadioButton(TComponent* owner);
    bool Checked() const;
    void SetChecked(bool v);

protected:
    void CreateParamsFor(CreateParams& p) override;
    void HandleCreated() override;
    void KeepWindowState() override { checked_ = Checked(); }

private:
    bool checked_ = false;
};

} // namespace qm
