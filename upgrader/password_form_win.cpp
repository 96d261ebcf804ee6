/*
 * A topmost dialog that asks for a user name and password and passes them to the upgrader link set
 * with SetUpgrader. The constructor publishes the two handlers by name, reads the form resource
 * and picks the icon, and DoCreate binds each named part to its field. Fill must run once the link
 * is set, because it pulls the file name and remembered user name from it and sizes the window. OK
 * hands the typed login to the link, and closing frees the form and clears the process-wide
 * pointer.
 */
#include "upgrader/password_form_win.h"

#include "framework/form_parts.h"
#include "framework/standard_classes_win.h"
#include "upgrader/message_forms_win.h"
#include "upgrader/texts.h"
#include "upgrader/upgrader_windows.h"

namespace qm {

// Cleared by both the destructor and FormClose, and only when it still points at the instance
// going away.
TauZuvuDirodeziPasswordForm* auZuvuDirodeziPasswordForm = nullptr;

namespace {
constexpr int kLabelRightGap = 18;  // between the text and the client area's right edge
} // namespace

const ClassInfo& TauZuvuDirodeziPasswordForm::StaticClassInfo() {
    static const ClassInfo info("TauZuvuDirodeziPasswordForm", &TForm::StaticClassInfo());
    return info;
}

TauZuvuDirodeziPasswordForm::TauZuvuDirodeziPasswordForm(TComponent* owner) : TForm(owner) {
    RegisterStandardClasses();
    // Both handlers are published before ReadFromResource runs.
    PublishMethod<TObject*>("OKBtnClick", [this](TObject* s) { OKBtnClick(s); });
    PublishMethod<TObject*, TCloseAction&>("FormClose", [this](TObject* s, TCloseAction& a) { FormClose(s, a); });
    ReadFromResource();
    // The shield of protected things; systems without it have the warning sign.
    HICON shield = LoadIconW(nullptr, MAKEINTRESOURCEW(32518) /* IDI_SHIELD */);
    // LoadIconW returns null when the system has no such icon; the warning icon is then used
    // instead.
    Image1->SetIcon(shield ? shield : IconOfKind(ikWarning));
}

TauZuvuDirodeziPasswordForm::~TauZuvuDirodeziPasswordForm() {
    // The identity check keeps a second instance that is being deleted from clearing the pointer
    // to the live one.
    if (auZuvuDirodeziPasswordForm == this) auZuvuDirodeziPasswordForm = nullptr;
}

void TauZuvuDirodeziPasswordForm::DoCreate() {
    // Every part is bound before TForm::DoCreate runs.
    Label1 = RequirePart<TLabel>(*this, "Label1");
    Image1 = RequirePart<TImage>(*this, "Image1");
    BottomPanel = RequirePart<TPanel>(*this, "BottomPanel");
    UsernameLab = RequirePart<TLabel>(*this, "UsernameLab");
    PasswordLab = RequirePart<TLabel>(*this, "PasswordLab");
    UsernameEdit = RequirePart<TEdit>(*this, "UsernameEdit");
    PasswordEdit = RequirePart<TEdit>(*this, "PasswordEdit");
    OKBtn = RequirePart<TButton>(*this, "OKBtn");
    CancelBtn = RequirePart<TButton>(*this, "CancelBtn");
    TForm::DoCreate();
}

void TauZuvuDirodeziPasswordForm::CreateParamsFor(CreateParams& p) {
    TForm::CreateParamsFor(p);
    // Added after the base fills the parameters, so the base cannot reset it.
    p.exStyle |= WS_EX_TOPMOST;
}

void TauZuvuDirodeziPasswordForm::Fill() {
    HandleNeeded();
    // Example: a client width of 400 with the label at left 60 gives 400 − 60 − 18 = 322.
    Label1->SetWidth(ClientWidth() - Label1->Left() - kLabelRightGap);
    // Without a link, the file name in the text is empty.
    Label1->SetCaption(FormatText(txPasswordProtected, {upgrader_ ? upgrader_->PasswordFileName() : std::string()}));
    SetCaption(GetText(txEnterPassword));
    UsernameLab->SetCaption(GetText(txUserName));
    UsernameEdit->SetText(upgrader_ ? upgrader_->LoginUsername() : std::string());
    PasswordLab->SetCaption(GetText(txPassword));
    OKBtn->SetCaption(GetText(txOK));
    CancelBtn->SetCaption(GetText(txCancel));
    // The user name is prefilled on each call, but the password always starts empty.
    PasswordEdit->SetText("");
    // This comes after the label's width and caption are set, because the height is derived from
    // the label's top and height and from the bottom panel.
    SetClientHeight(MessageClientHeight(*this, Label1->Top(), Label1->Height(), BottomPanel->Height()));
}

void TauZuvuDirodeziPasswordForm::OKBtnClick(TObject*) {
    // Without a link, the click does nothing.
    if (!upgrader_) return;
    upgrader_->SetLogin(UsernameEdit->Text(), PasswordEdit->Text());
}

void TauZuvuDirodeziPasswordForm::FormClose(TObject*, TCloseAction& action) {
    // caFree makes closing destroy the form, so the global pointer is cleared at once.
    action = caFree;
    if (auZuvuDirodeziPasswordForm == this) auZuvuDirodeziPasswordForm = nullptr;
}

} // namespace qm
