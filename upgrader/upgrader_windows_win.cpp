// The upgrader's windows behind the functions the upgrader calls. The
// upgrader reports through events and windows and never raises to its owner:
// a window that cannot be made is reported to the application's exception
// handler, and the question it would have asked counts as declined.
#include "upgrader/upgrader_windows.h"

#include <windows.h>

#include "base/text_win.h"
#include "framework/application_win.h"
#include "upgrader/message_forms_win.h"
#include "upgrader/password_form_win.h"
#include "upgrader/texts.h"
#include "upgrader/window_texts.h"
#include "upgrader/wizard_form_win.h"

namespace qm {
namespace {

void Report(const std::exception* e) { HandleWindowException(e); }

template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Report(&e);
    } catch (...) {
        Report(nullptr);
    }
}

std::string ApplicationTitle() { return ApplicationExists() ? Application().Title() : std::string(); }

// The wizard stays above the main dialog it belongs to.
HWND MainWindow() {
    if (!ApplicationExists()) return nullptr;
    TForm* main = Application().MainForm();
    return main && main->HandleAllocated() ? main->Handle() : nullptr;
}

template <class Form>
Form* Instance(Form*& variable) {
    if (!variable) variable = new Form(nullptr);
    // A second message while the first one waits for its answer (an event
    // that arrives during the modal loop) gets a window of its own: one
    // window cannot run two modal loops.
    else if (variable->Modal()) return new Form(nullptr);
    return variable;
}

} // namespace

bool UpgraderLink::ConfirmAbort() { return AskAbortUpgrade(); }

std::string MessageTitle() {
    return MessageTitleFor(ApplicationTitle(), Narrow(LoadStringResource(kDefaultTitleTextId)),
                           Narrow(LoadStringResource(kAppTitleTextId)));
}

// The wizard

void ShowWizard(UpgraderLink& upgrader) {
    Guarded([&] {
        const bool fresh = !auZuvuDirodeziWizardForm;
        TauZuvuDirodeziWizardForm* wizard = Instance(auZuvuDirodeziWizardForm);
        if (fresh) wizard->SetOwnerWindow(MainWindow());
        wizard->SetUpgrader(&upgrader);
        wizard->Fill();
        wizard->Show();
    });
}

bool WizardShown() { return auZuvuDirodeziWizardForm != nullptr; }

void WizardSetFile(const std::string& url, int fileNumber, int fileCount) {
    if (auto* wizard = auZuvuDirodeziWizardForm) Guarded([&] { wizard->SetFile(url, fileNumber, fileCount); });
}

void WizardSetFileSize(int64_t bytes) {
    if (auto* wizard = auZuvuDirodeziWizardForm) Guarded([&] { wizard->SetFileSize(bytes); });
}

void WizardSetProgress(int percent, int totalPercent, double transferRate, long long secondsLeft) {
    if (auto* wizard = auZuvuDirodeziWizardForm)
        Guarded([&] { wizard->SetProgress(percent, totalPercent, transferRate, secondsLeft); });
}

void ShowWizardCompleted() {
    if (auto* wizard = auZuvuDirodeziWizardForm) Guarded([&] { wizard->ShowCompleted(); });
}

void FreeWizard() {
    TauZuvuDirodeziWizardForm* wizard = auZuvuDirodeziWizardForm;
    if (!wizard) return;
    auZuvuDirodeziWizardForm = nullptr;
    wizard->SetUpgrader(nullptr);
    wizard->Hide();
    // Later, not now: this may run inside one of the wizard's own handlers.
    wizard->Release();
}

// The modal windows

bool AskUpgrade(const std::string& message, bool autoClose, int autoCloseDelay) {
    bool yes = false;
    Guarded([&] {
        TauZuvuDirodeziUpgradeMessageForm* form = Instance(auZuvuDirodeziUpgradeMessageForm);
        form->SetMessageText(FormatText(txAskUpgrade, {MessageTitle(), FramedText(message)}));
        form->SetCaption(MessageTitle());
        form->YesBtn->SetCaption(GetText(txYes));
        form->LaterBtn->SetCaption(GetText(txLater));
        if (autoClose) form->StartAutoClose(autoCloseDelay);
        yes = form->ShowModal() == mrYes;
    });
    return yes;
}

void ShowMessageWindow(const std::string& text, int iconKind, bool autoClose, int autoCloseDelay) {
    Guarded([&] {
        TauZuvuDirodeziErrorMessageForm* form = Instance(auZuvuDirodeziErrorMessageForm);
        form->Icon->SetIcon(IconOfKind(iconKind));
        form->SetMessageText(FramedText(text));
        form->SetCaption(MessageTitle());
        if (autoClose) form->StartAutoClose(autoCloseDelay);
        form->ShowModal();
    });
}

void ShowTextMessage(int textNumber, int iconKind, bool autoClose, int autoCloseDelay) {
    ShowMessageWindow(GetText(textNumber), iconKind, autoClose, autoCloseDelay);
}

bool AskUpgrade(UpgraderLink& upgrader, const std::string& message) {
    return AskUpgrade(message, upgrader.AutoClose(), upgrader.AutoCloseDelay());
}

void ShowUpgraderMessage(UpgraderLink& upgrader, const std::string& text, int iconKind) {
    ShowMessageWindow(text, iconKind, upgrader.AutoClose(), upgrader.AutoCloseDelay());
}

bool AskPassword(UpgraderLink& upgrader, const std::string&) { return ShowPasswordWindow(upgrader); }

bool ShowPasswordWindow(UpgraderLink& upgrader) {
    bool ok = false;
    Guarded([&] {
        TauZuvuDirodeziPasswordForm* form = Instance(auZuvuDirodeziPasswordForm);
        form->SetUpgrader(&upgrader);
        form->Fill();
        ok = form->ShowModal() == mrOk;
        // The window frees itself later; it must not call back meanwhile.
        if (auZuvuDirodeziPasswordForm != form) form->SetUpgrader(nullptr);
    });
    return ok;
}

void ForgetUpgrader(UpgraderLink& upgrader) {
    if (auZuvuDirodeziWizardForm && auZuvuDirodeziWizardForm->Upgrader() == &upgrader) FreeWizard();
    if (auZuvuDirodeziPasswordForm && auZuvuDirodeziPasswordForm->Upgrader() == &upgrader)
        auZuvuDirodeziPasswordForm->SetUpgrader(nullptr);
}

// The standard message boxes

bool AskAbortUpgrade() {
    const std::wstring text = Widen(GetText(txAbortQuestion));
    const std::wstring caption = Widen(ApplicationTitle());
    return MessageBoxW(GetActiveWindow(), text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool AskSkipLostFile(const std::string& fileName, int errorCode) {
    const std::wstring text = Widen(FormatText(txLostFile, {fileName}));
    const std::wstring caption = Widen(GetText(txError) + " #" + std::to_string(errorCode));
    // Owned by the wizard, so that its Cancel cannot abort the upgrade behind
    // the open question (without a wizard there is no Cancel to press).
    HWND owner = nullptr;
    if (auZuvuDirodeziWizardForm && auZuvuDirodeziWizardForm->HandleAllocated())
        owner = auZuvuDirodeziWizardForm->Handle();
    return MessageBoxW(owner, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONWARNING | MB_SYSTEMMODAL) == IDYES;
}

} // namespace qm
