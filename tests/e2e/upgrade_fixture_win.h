// The fixture of the upgrade tests: release 1.1 published on the local
// update server, a scratch copy of the program, and the steps most upgrade
// tests share (the ask window, the completed wizard, the hand-over).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/e2e/download_fixture_win.h"
#include "tests/e2e/upgrade_release_win.h"

namespace e2e {

constexpr char kWizardCaption[] = "Quillmark Web Install Updater";
constexpr auto kDownloadTimeout = 60000ms;

// The targets of the requests the server saw, one a line, for failure messages.
std::string RequestTargets(UpdateServerControl& server);
// The paths the program asked for, in order, without the update host.
std::vector<std::string> RequestedPaths(UpdateServerControl& server);

// The question of a standard message box: its caption and text checked, then
// answered with the button `answer` (IDYES, IDNO).
void AnswerSystemBox(HWND box, const std::string& caption, const std::string& text, int answer);

class UpgradeFixture : public DownloadFixture {
protected:
    void SetUp() override;

    // A reset server with the release published again, and a fresh scratch
    // copy under `name`: each row of a table starts from there.
    void StartOver(const std::wstring& name);

    // Download, then the ask window: checked and answered (Yes, or Later;
    // closed by its close box when `closeBox`). With a picture name, a
    // picture of the ask window is saved first.
    void AnswerAskWindow(bool yes, const std::wstring& pictureName = {}, bool closeBox = false);
    // Download, Yes in the ask window, and the wizard that follows; null (the
    // failure recorded) when either does not come.
    HWND AcceptUpgrade();

    // Waits for the wizard's completed state.
    void ExpectCompleted(HWND wizard);

    // OK in the completed wizard: the program ends, its helper installs and
    // starts it again; the restarted program is closed.
    void FinishAndExpectRestart(HWND wizard);

    // Nothing of the release is left in the temporary folder, nor a run
    // folder of the program.
    void ExpectNoLeftovers();

    // The scratch copy's run folders (see ScratchInstall).
    std::wstring RunsFolder() const { return install_->RunsFolder(); }
    std::wstring RunFolder() const { return install_->RunFolder(); }
    std::wstring Staged(const std::wstring& name) const { return install_->Staged(name); }

    std::wstring App(const std::wstring& name) const { return install_->AppFolder() + name; }
    std::wstring Temp(const std::wstring& name) const { return install_->TempFolder() + name; }

    Release release_;
};

} // namespace e2e
