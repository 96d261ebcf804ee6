/*
 * Declares a push button backed by the system BUTTON class. Default and Cancel decide which of the
 * IDOK and IDCANCEL dialog commands it takes, and on each click its ModalResult goes to the
 * enclosing form.
 */
#pragma once
#include "framework/control_win.h"
#include "framework/form_win.h"

namespace qm {

class TButton : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TButton(TComponent* owner);

    bool Default() const { return default_; }
    void SetDefault(bool v);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool v) { cancel_ = v; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult v) { modalResult_ = v; }

    // Sets the form's modal result (when it has one) and fires OnClick.
    void Click() override;

protected:
    void CreateParamsFor(CreateParams& p) override;
    bool Dispatch(TMessage& m) override;
    void CnCommand(TMessage& m);
    void CmDialogCommand(TMessage& m);
    void WmGetDlgCode(TMessage& m);

private:
    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = mrNone;
};

} // namespace qm
