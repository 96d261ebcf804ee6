/*
 * Implements check boxes and radio buttons as system BUTTON windows. Each keeps its check state in
 * a field while no window exists, and reads or sets the window once one does; HandleCreated copies
 * the field into each new window. Changing Alignment or AllowGrayed needs new window styles, so
 * the setter first saves the window's current state through KeepWindowState and then recreates the
 * window. Checking a radio button also clears the other radio buttons of the same parent.
 */
#include "framework/check_controls_win.h"

namespace qm {

namespace {
const StringVector kAlignmentNames = {"taLeftJustify", "taRightJustify", "taCenter"};
// Listed in TCheckBoxState order, so a stored name maps to the value at its index.
const StringVector kCheckBoxStateNames = {"cbUnchecked", "cbChecked", "cbGrayed"};
} // namespace

const ClassInfo& TButtonControl::StaticClassInfo() {
    static const ClassInfo info = [] {
        // There is no factory: the class has a pure virtual member, and only its descendants are
        // created by name.
        ClassInfo c("TButtonControl", &TWinControl::StaticClassInfo());
        using P = Published<TButtonControl>;
        c.Add(P::Enum("Alignment", kAlignmentNames, &TButtonControl::Alignment, &TButtonControl::SetAlignment,
                      taRightJustify));
        c.Add(P::Boolean("TabStop", &TButtonControl::TabStop, &TButtonControl::SetTabStop, true));
        return c;
    }();
    return info;
}

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

void TButtonControl::SetAlignment(TAlignment v) {
    // Without this step, a check the user made would be lost when the window is made anew.
    KeepWindowState();
    alignment_ = v;
    RecreateWnd();
}

int TButtonControl::WindowCheck() const {
    // Only meaningful while a window exists; each caller here tests HandleAllocated first.
    return static_cast<int>(SendMessageW(Handle(), BM_GETCHECK, 0, 0));
}

bool TButtonControl::Dispatch(TMessage& m) {
    static const MessageEntry<TButtonControl> table[] = {{CN_COMMAND, &TButtonControl::CnCommand}};
    return DispatchIn(this, table, m) || TWinControl::Dispatch(m);
}

void TButtonControl::CnCommand(TMessage& m) {
    if (HIWORD(m.wParam) == BN_CLICKED) Click();
}

// TCheckBox

const ClassInfo& TCheckBox::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TCheckBox", &TButtonControl::StaticClassInfo(), [](TComponent* o) { return new TCheckBox(o); });
        using P = Published<TCheckBox>;
        c.Add(P::Boolean("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed, false));
        // The state says it all; Checked is its two-valued view.
        PropInfo checked = P::Boolean("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, false);
        // Checked is never written to a description, so on reading, State alone decides the box.
        checked.stored = [](const TPersistent&) { return false; };
        c.Add(std::move(checked));
        c.Add(P::Enum("State", kCheckBoxStateNames, &TCheckBox::State, &TCheckBox::SetState, cbUnchecked));
        return c;
    }();
    return info;
}

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) {}

TCheckBoxState TCheckBox::State() const {
    // Without a window, the stored field is the state.
    if (!HandleAllocated()) return state_;
    switch (WindowCheck()) {
    case BST_CHECKED: return cbChecked;
    case BST_INDETERMINATE: return cbGrayed;
    default: return cbUnchecked;
    }
}

void TCheckBox::SetState(TCheckBoxState v) {
    state_ = v;
    // The enum values pass straight through as the check state: cbUnchecked 0, cbChecked 1 and
    // cbGrayed 2 equal BST_UNCHECKED, BST_CHECKED and BST_INDETERMINATE.
    if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, static_cast<WPARAM>(v), 0);
}

void TCheckBox::SetAllowGrayed(bool v) {
    KeepWindowState();
    allowGrayed_ = v;
    RecreateWnd();
}

void TCheckBox::CreateParamsFor(CreateParams& p) {
    p.className = L"BUTTON";
    // BS_AUTO3STATE lets a click reach the grayed state; BS_AUTOCHECKBOX cycles only between
    // checked and unchecked.
    p.style |= (allowGrayed_ ? BS_AUTO3STATE : BS_AUTOCHECKBOX) | AlignmentStyle();
    if (TabStop()) p.style |= WS_TABSTOP;
}

void TCheckBox::HandleCreated() {
    TButtonControl::HandleCreated();
    // The saved state is applied to the new window, whatever state it was made with.
    SendMessageW(Handle(), BM_SETCHECK, static_cast<WPARAM>(state_), 0);
}

// TRadioButton

const ClassInfo& TRadioButton::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TRadioButton", &TButtonControl::StaticClassInfo(),
                    [](TComponent* o) { return new TRadioButton(o); });
        using P = Published<TRadioButton>;
        c.Add(P::Boolean("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked, false));
        return c;
    }();
    return info;
}

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 113, 17); }

// The window's state once it exists, since a click may have changed it; the field before that.
bool TRadioButton::Checked() const { return HandleAllocated() ? WindowCheck() == BST_CHECKED : checked_; }

void TRadioButton::SetChecked(bool v) {
    checked_ = v;
    if (!HandleAllocated()) return;
    SendMessageW(Handle(), BM_SETCHECK, v ? BST_CHECKED : BST_UNCHECKED, 0);
    // Checking one clears the others of the same parent, as a click does.
    if (!v || !Parent()) return;
    // Each sibling gets SetChecked(false), which returns before this loop, so the clearing goes
    // only one level deep.
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* other = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); other && other != this)
            other->SetChecked(false);
}

void TRadioButton::CreateParamsFor(CreateParams& p) {
    p.className = L"BUTTON";
    p.style |= BS_AUTORADIOBUTTON | AlignmentStyle();
    if (TabStop()) p.style |= WS_TABSTOP;
}

void TRadioButton::HandleCreated() {
    TButtonControl::HandleCreated();
    // Only a checked state is sent, since the field false needs nothing done.
    if (checked_) SendMessageW(Handle(), BM_SETCHECK, BST_CHECKED, 0);
}

} // namespace qm
