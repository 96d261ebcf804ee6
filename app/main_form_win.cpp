#include "app/main_form.h"

#include "skin/skin_data.h"
#include "skin/skin_store.h"
#include "upgrader/zuvu_dirodezi.h"
#include "framework/exceptions.h"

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
    Button1 = Find<TButton>("Button1");
    Memo1 = Find<TMemo>("Memo1");
    ZuvuDirodezi = Find<TauZuvuDirodezi>("ZuvuDirodezi");
    SkinData1 = Find<TSkinData>("SkinData1");
    SkinStore1 = Find<TSkinStore>("SkinStore1");
    if (!Button1 || !Memo1 || !ZuvuDirodezi || !SkinData1 || !SkinStore1) throw EReadError("The main form's description is incomplete");
    TForm::DoCreate();
}

void TMainForm::OnCreate(TObject*) {
    SkinData1->LoadFromStore(*SkinStore1, 0);
    if (!SkinData1->Active()) SkinData1->SetActive(true);
}

void TMainForm::OnDownLoadClick(TObject*) { ZuvuDirodezi->CheckUpdate(false); }

} // namespace qm
