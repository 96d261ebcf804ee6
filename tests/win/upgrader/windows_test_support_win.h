#pragma once
// Helpers of the tests of the upgrader's windows: a fake upgrader and the
// language of the texts, beside the generic window helpers.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/win/support/window_test_support_win.h"
#include "upgrader/language.h"
#include "upgrader/upgrader_windows.h"
#include "upgrader/zuvu_dirodezi_settings.h"

namespace qm::test {

// The last segment of a path or URL (after the last "\\" or "/").
std::string BaseName(const std::string& path);
// Words joined by single blanks, as the event records of the upgrade tests read.
std::string Joined(const std::vector<std::string>& words);

// The run folders this test program's upgrades left in the temporary folder
// (each with its trailing backslash).
std::vector<std::string> RunFolders();
// The one run folder left; empty when there is none (or more than one).
std::string TheRunFolder();
// Deletes this test program's run folders with everything in them.
void RemoveRunFolders();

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
