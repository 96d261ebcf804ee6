/*
 * The main dialog. The constructor publishes two handlers under the names its stored description
 * uses and then reads that description. DoCreate binds the named parts to fields. OnCreate loads
 * and activates stored skin 0, and the Download button calls CheckUpdate(false).
 */
#include "app/main_form_win.h"

#include "framework/form_parts.h"
#include "skin/skin_data.h"
#include "skin/skin_store.h"
#include "upgrader/zuvu_dirodezi_win.h"

namespace qm {

const ClassInfo& TMainForm::StaticClassInfo() {
    static const ClassInfo info("TMainForm", &TForm::StaticClassInfo());
    return info;
}

TMainForm::TMainForm(TComponent* owner) : TForm(owner) {
    PublishMethod<TObject*>("OnCreate", [this](TObject* s) { OnCreate(s); });
    PublishMethod<TObject*>("OnDownLoadClick", [this](TObject* s) { OnDownLoadClick(s); });
    ReadFromResource();
}

void TMainForm::DoCreate() {
    // The fields are filled before the base class's create step runs, so anything that step
    // triggers finds them set.
    Button1 = RequirePart<TButton>(*this, "Button1");
    Memo1 = RequirePart<TMemo>(*this, "Memo1");
    ZuvuDirodezi = RequirePart<TauZuvuDirodezi>(*this, "ZuvuDirodezi");
    SkinData1 = RequirePart<TSkinData>(*this, "SkinData1");
    SkinStore1 = RequirePart<TSkinStore>(*this, "SkinStore1");
    TForm::DoCreate();
}

void TMainForm::OnCreate(TObject*) {
    SkinData1->LoadFromStore(*SkinStore1, 0);
    if (!SkinData1->Active()) SkinData1->SetActive(true);
}

void TMainForm::OnDownLoadClick(TObject*) { ZuvuDirodezi->CheckUpdate(false); }

} // namespace qm
