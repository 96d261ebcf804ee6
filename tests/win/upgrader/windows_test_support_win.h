#pragma once
// Helpers of the tests of the upgrader's windows: an application object, a
// fake upgrader, actions run from inside a modal loop, window geometry and
// texts as the platform holds them, and pictures of windows.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/application_win.h"
#include "framework/control_win.h"
#include "upgrader/language.h"
#include "upgrader/upgrader_windows.h"
#include "upgrader/zuvu_dirodezi_settings.h"

namespace qm::test {

// An application object with the given title for one test: the windows
// need one, and other tests must not find it afterwards.
class ApplicationScope {
public:
    explicit ApplicationScope(const std::string& title);
    // Handles what is still waiting (windows that released themselves) first.
    ~ApplicationScope();
    ApplicationScope(const ApplicationScope&) = delete;
    ApplicationScope& operator=(const ApplicationScope&) = delete;

private:
    TApplication* own_ = nullptr;
};

// Runs `action` once, `ms` from now, from whatever message loop runs then
// (a modal window's or a message box's).
void RunLater(DWORD ms, std::function<void()> action);

// Handles messages through the application's loop for `ms` (frees windows
// that released themselves).
void Pump(DWORD ms = 50);

// A control's window rectangle in its parent's client coordinates.
RECT ChildRect(const TControl& control);
// The client size of a window.
SIZE ClientSize(HWND window);
// The text of a window as the platform holds it.
std::string WindowText(HWND window);
// The text of the first static control of a dialog (a message box's text).
std::string StaticText(HWND dialog);
// The last segment of a path or URL (after the last "\\" or "/").
std::string BaseName(const std::string& path);
// Words joined by single blanks, as the event records of the upgrade tests read.
std::string Joined(const std::vector<std::string>& words);
// The first visible standard dialog (message box) of this thread; null if none.
HWND FindThreadDialog();
// Presses a key in the focused window of the active form, through the
// application's message loop (dialog navigation included).
void PostKey(HWND window, WPARAM key);

// Chooses the language of the upgrader's texts while it lives.
class LanguageScope {
public:
    explicit LanguageScope(TauZuvuDirodeziLanguage language);
    ~LanguageScope();
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    uint16_t saved_;
};

// Saves a picture of the window as the screen shows it, as a 24-bit BMP, in
// the folder named by QM_E2E_OUT; does nothing when it is not set. False
// only when it is set and the picture could not be written.
bool SaveWindowPicture(HWND window, const std::wstring& fileName);

// An upgrader as the windows see it, recording what they ask of it.
class FakeUpgrader : public UpgraderLink {
public:
    TauZuvuDirodeziWizard settings;
    bool autoClose = false;
    int autoCloseDelay = 5000;
    std::string caption = "Quillmark Updater";
    std::string fileName = "release.zip";
    std::string username;
    std::string password;
    bool abortAnswer = false;  // the answer to the close question
    // What happened, in order: "confirm", "closed", "abort", "login".
    std::vector<std::string> calls;
    // Runs inside AbortUpgrade / ConfirmAbort, for the roads that free the wizard.
    std::function<void()> onAbort;
    std::function<void()> onConfirm;

    const TauZuvuDirodeziWizard& Wizard() const override { return settings; }
    bool AutoClose() const override { return autoClose; }
    int AutoCloseDelay() const override { return autoCloseDelay; }
    std::string WizardCaption() const override { return caption; }
    std::string PasswordFileName() const override { return fileName; }
    std::string LoginUsername() const override { return username; }
    void SetLogin(const std::string& user, const std::string& pass) override;
    void AbortUpgrade() override;
    void WizardClosed() override;
    bool ConfirmAbort() override;
};

} // namespace qm::test
