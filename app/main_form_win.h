#pragma once
// The web-install dialog: thanks the user and offers the Download button.
#include "framework/button_win.h"
#include "framework/edit_win.h"
#include "framework/form_win.h"

namespace qm {

class TauZuvuDirodezi;
class TSkinData;
class TSkinStore;

class TMainForm : public TForm {
    QM_CLASS_INFO
public:
    explicit TMainForm(TComponent* owner);

    void OnCreate(TObject* sender);
    void OnDownLoadClick(TObject* sender);

    // The handlers the stored description binds by name.
    TButton* Button1 = nullptr;
    TMemo* Memo1 = nullptr;
    TauZuvuDirodezi* ZuvuDirodezi = nullptr;
    TSkinData* SkinData1 = nullptr;
    TSkinStore* SkinStore1 = nullptr;

protected:
    void DoCreate() override;
};

} // namespace qm
