#pragma once
// The password window: asks for the login of a protected release file and
// hands it to the upgrader.
#include "framework/button_win.h"
#include "framework/edit_win.h"
#include "framework/form_win.h"
#include "framework/static_controls_win.h"

namespace qm {

struct UpgraderLink;

class TauZuvuDirodeziPasswordForm : public TForm {
    QM_CLASS_INFO
public:
    explicit TauZuvuDirodeziPasswordForm(TComponent* owner);
    ~TauZuvuDirodeziPasswordForm() override;

    UpgraderLink* Upgrader() const { return upgrader_; }
    void SetUpgrader(UpgraderLink* upgrader) { upgrader_ = upgrader; }
    // Texts, the remembered user name and the height of the window.
    void Fill();

    void OKBtnClick(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);

    TLabel* Label1 = nullptr;
    TImage* Image1 = nullptr;
    TPanel* BottomPanel = nullptr;
    TLabel* UsernameLab = nullptr;
    TLabel* PasswordLab = nullptr;
    TEdit* UsernameEdit = nullptr;
    TEdit* PasswordEdit = nullptr;
    TButton* OKBtn = nullptr;
    TButton* CancelBtn = nullptr;

protected:
    void DoCreate() override;
    // Topmost like the ask and message windows: the question comes while the
    // wizard, which stays on top, is shown, and must not lie under it.
    void CreateParamsFor(CreateParams& p) override;

private:
    UpgraderLink* upgrader_ = nullptr;
};

// The process-wide password window; null while none exists.
extern TauZuvuDirodeziPasswordForm* auZuvuDirodeziPasswordForm;

} // namespace qm
