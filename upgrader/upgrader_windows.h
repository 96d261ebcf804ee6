#pragma once
// The upgrader's windows as the upgrader sees them: the wizard that shows the
// download, the ask window, the message window, the password window and the
// two standard message boxes. Everything here runs on the window thread.
//
// Each window class has one process-wide instance: it is created on first
// use, fills its texts (from the upgrader's text table, in the language of
// the moment) each time it is shown, and frees itself when it closes, so the
// next use makes a fresh one.
//
// Contract with the upgrader:
// - The upgrader implements UpgraderLink and hands it to ShowWizard and
//   ShowPasswordWindow. The windows keep the link only while they exist; an
//   upgrader that goes away while one of them may still exist calls
//   ForgetUpgrader first.
// - The wizard calls back WizardClosed whenever it closes (Finish, or the
//   close question answered Yes), and after a Yes also AbortUpgrade. It
//   calls AbortUpgrade after it has closed, so AbortUpgrade may free the
//   wizard (FreeWizard does nothing by then).
// - The modal windows run the message loop until answered; the upgrader's
//   state may change under them through its own events.
#include <cstdint>
#include <string>

namespace qm {

class TauZuvuDirodeziWizard;

// The icon of the message window, after the platform's message-box icons;
// any other value shows the application's icon.
enum TauIconKind : int {
    ikError = 16,
    ikQuestion = 32,
    ikWarning = 48,
    ikInformation = 64,
};

// What the windows need from their upgrader. Where a name is also one of the
// component's own (Wizard, AutoClose, AutoCloseDelay, AbortUpgrade), it has
// the component's signature, so the component's method serves as it is.
struct UpgraderLink {
    virtual ~UpgraderLink() = default;

    // The wizard's settings (StayOnTop, HideFileLocation, Pic118x218).
    virtual const TauZuvuDirodeziWizard& Wizard() const = 0;
    // Whether the ask and message windows close by themselves, and after
    // how many ms.
    virtual bool AutoClose() const = 0;
    virtual int AutoCloseDelay() const = 0;
    // The process-wide title of the wizard window (WindowTitle).
    virtual std::string WizardCaption() const = 0;
    // The file name of the protected address (URLFileName), for the
    // password question.
    virtual std::string PasswordFileName() const = 0;
    // The user name the password window starts with (HTTPUsername).
    virtual std::string LoginUsername() const = 0;
    // The password window was closed with OK: HTTPUsername and HTTPPassword.
    virtual void SetLogin(const std::string& username, const std::string& password) = 0;

    // The user chose to abort the upgrade in the wizard.
    virtual void AbortUpgrade() = 0;
    // The wizard closed: ends the upgrader's wait after completion (WaitEvent).
    virtual void WizardClosed() = 0;
    // The wizard's close question (text 27); true for Yes. By default the
    // standard message box (AskAbortUpgrade); tests answer it themselves.
    virtual bool ConfirmAbort();
};

// The wizard (modeless).
// Creates the wizard if needed, links it to `upgrader`, fills it from the
// upgrader's wizard settings and texts, and shows it without waiting.
void ShowWizard(UpgraderLink& upgrader);
// True while the wizard exists (shown, not yet closed or freed).
bool WizardShown();
// The file being fetched: its address, its number (from 1) and the count of
// files ("Downloading n of m"). Like every wizard call below, it does
// nothing while no wizard exists.
void WizardSetFile(const std::string& url, int fileNumber, int fileCount);
// The size of the current file in bytes (shown in KB).
void WizardSetFileSize(int64_t bytes);
// Progress of the current file and of all files (percent, 0 to 100), the
// transfer rate in KB/s and the estimated seconds left.
void WizardSetProgress(int percent, int totalPercent, double transferRate, long long secondsLeft);
// Switches the wizard to its completed state: title text 2, the note of
// text 10, the groups hidden, Cancel disabled, the OK button focused.
void ShowWizardCompleted();
// Frees the wizard without its close handling (no WizardClosed).
void FreeWizard();

// The ask window (modal): the release message framed in text 23, Yes and
// Later. True when answered Yes. With autoClose, it closes by itself after
// autoCloseDelay ms and counts as Later.
bool AskUpgrade(const std::string& message, bool autoClose, int autoCloseDelay);
// The same with the upgrader's AutoClose and AutoCloseDelay.
bool AskUpgrade(UpgraderLink& upgrader, const std::string& message);

// The message window (modal) with one Close button; iconKind is a
// TauIconKind (the platform's MB_ICONERROR and MB_ICONINFORMATION values).
void ShowMessageWindow(const std::string& text, int iconKind, bool autoClose, int autoCloseDelay);
// The same with text number n of the upgrader's text table.
void ShowTextMessage(int textNumber, int iconKind, bool autoClose, int autoCloseDelay);
// The same with the upgrader's AutoClose and AutoCloseDelay.
void ShowUpgraderMessage(UpgraderLink& upgrader, const std::string& text, int iconKind);

// The password window (modal): hands the login to the upgrader (SetLogin)
// on OK. True when closed with OK.
bool ShowPasswordWindow(UpgraderLink& upgrader);
// The same for a server's login request; the realm is not shown (the
// question names the file instead).
bool AskPassword(UpgraderLink& upgrader, const std::string& realm);

// Clears every window's link to `upgrader` and frees a wizard linked to it.
void ForgetUpgrader(UpgraderLink& upgrader);

// The standard message boxes.
// The wizard's close question: text 27, the application title, Yes and No,
// the question icon. True for Yes.
bool AskAbortUpgrade();
// The lost-file question: text 28 with the remote file's name, caption
// text 21 + " #" + the error code, Yes and No, the warning icon,
// system-modal and owned by the wizard when it is shown, so that the wizard
// waits for the answer. True for Yes (skip the file and go on).
bool AskSkipLostFile(const std::string& fileName, int errorCode);

// The title of the ask and message windows (the application title, or the
// stand-in of string 40997 when the application has none of its own).
std::string MessageTitle();

} // namespace qm
