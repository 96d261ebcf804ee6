/*
 * Implements TButton over the system BUTTON window class: its published properties, its push style
 * and how clicks reach it. A click arrives either as a BN_CLICKED notification routed back as
 * CN_COMMAND, or as a CM_DIALOGCOMMAND for IDOK or IDCANCEL, which this button claims only when it
 * is the default or the cancel button. Click hands any modal result to the nearest enclosing form
 * before the inherited click handling runs.
 */
#include "framework/button_win.h"

namespace qm {

const ClassInfo& TButton::StaticClassInfo() {
    static const ClassInfo info = [] {
        // The factory lets a description create buttons by class name.
        ClassInfo c("TButton", &TWinControl::StaticClassInfo(), [](TComponent* o) { return new TButton(o); });
        using P = Published<TButton>;
        c.Add(P::Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel, false));
        c.Add(P::Boolean("Default", &TButton::Default, &TButton::SetDefault, false));
        c.Add(P::Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, 0));
        c.Add(P::Boolean("TabStop", &TButton::TabStop, &TButton::SetTabStop, true));
        return c;
    }();
    return info;
}

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::SetDefault(bool v) {
    default_ = v;
    // Before a window exists, the flag only waits for CreateParamsFor to read it.
    if (!HandleAllocated()) return;
    // An owner-drawn button draws its default look itself and keeps its style.
    if ((GetWindowLongW(Handle(), GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW) Invalidate();
    else SendMessageW(Handle(), BM_SETSTYLE, v ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::CreateParamsFor(CreateParams& p) {
    p.className = L"BUTTON";
    p.style |= (default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    if (TabStop()) p.style |= WS_TABSTOP;
}

bool TButton::Dispatch(TMessage& m) {
    static const MessageEntry<TButton> table[] = {
        {CN_COMMAND, &TButton::CnCommand},
        {CM_DIALOGCOMMAND, &TButton::CmDialogCommand},
        {WM_GETDLGCODE, &TButton::WmGetDlgCode},
    };
    // Messages not in the table fall through to the inherited dispatcher.
    return DispatchIn(this, table, m) || TWinControl::Dispatch(m);
}

void TButton::CnCommand(TMessage& m) {
    if (HIWORD(m.wParam) == BN_CLICKED) Click();
}

void TButton::CmDialogCommand(TMessage& m) {
    const bool mine = (m.wParam == IDOK && default_) || (m.wParam == IDCANCEL && cancel_);
    if (mine) Click();
    // A result of 1 tells the sender that this button took the command; 0 lets it look further.
    m.result = mine ? 1 : 0;
}

void TButton::WmGetDlgCode(TMessage& m) {
    // The system class gives its answer first; afterwards only the push-button bits are adjusted.
    DefaultHandler(m);
    // Enter presses the focused button, as in a dialog; the default button
    // only stands in while focus is elsewhere.
    if (GetFocus() == m.hwnd && (m.result & DLGC_UNDEFPUSHBUTTON))
        m.result = (m.result & ~DLGC_UNDEFPUSHBUTTON) | DLGC_DEFPUSHBUTTON;
}

void TButton::Click() {
    // The parent form's modal result ends its modal loop.
    for (TWinControl* p = Parent(); p; p = p->Parent())
        if (auto* form = dynamic_cast<TForm*>(p)) {
            // mrNone leaves the form's result alone, so a plain button does not end a modal loop.
            if (modalResult_ != mrNone) form->SetModalResult(modalResult_);
            break;
        }
    TWinControl::Click();
}

} // namespace qm
