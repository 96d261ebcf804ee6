// The release download and the hand-over to the helper program.
#include "base/files.h"
#include "framework/application_win.h"
#include "framework/form_win.h"
#include "upgrader/download_queue.h"
#include "upgrader/helper_protocol.h"
#include "upgrader/helper_start.h"
#include "upgrader/util/wait_event_win.h"
#include "upgrader/zuvu_dirodezi_win.h"

namespace qm {

void TauZuvuDirodezi::DownloadNextFile(bool first) {
    if (first) {
        SetInfoFileMode(false);
        // Left-overs of an earlier attempt that broke off (a lost
        // connection, a killed program) must not reach this release's
        // helper: it installs every ".ueTMP" file of the temporary folder,
        // and a part of the program would replace the program.
        ClearTempFiles();
        fileIndex_ = 0;
        if (wizard_.Enabled()) {
            if (ApplicationExists() && Application().MainForm())
                UpgraderWindowTitle() = Application().MainForm()->Caption() + " Updater";
            ShowWizard(*this);
        }
    } else {
        ++fileIndex_;
    }
    const int count = downloadList_.Count();
    if (fileIndex_ >= count) {
        EndOfDownload();
        return;
    }
    const DownloadTarget target = PrepareDownload(downloadList_, fileIndex_);
    WizardSetFile(target.url, fileIndex_ + 1, count);
    SetURL(target.url);
    currentFile_ = target.currentFile;
    SetOutputFileName(currentFile_);
    ReleaseOutput();
    Transfer(false);
}

void TauZuvuDirodezi::FileStart(int contentLength, TDateTime lastModified, bool& continueDownload) {
    fileTime_ = lastModified;
    WizardSetFileSize(contentLength);
    continueDownload = ContinueAfterSizeTest(continueDownload, miscFilesUpgrade_, contentLength,
                                             downloadList_.Count(), currentFile_);
    OnFileStart(this, URL(), contentLength, lastModified, continueDownload);
}

void TauZuvuDirodezi::FileProgress(int fileSize, int bytesRead, int elapsed, int timeLeft, uint8_t percent,
                                   float rate) {
    const uint8_t total = TotalPercentsDone(fileIndex_, downloadList_.Count(), percent);
    OnProgress(this, URL(), fileSize, bytesRead, elapsed, timeLeft, percent, total, rate);
    WizardSetProgress(percent, total, rate, timeLeft);
}

void TauZuvuDirodezi::FileDone() {
    if (fileTime_ != 0) SetFileTimes(currentFile_, fileTime_, fileTime_, kKeepFileTime);
    OnFileDone(this, currentFile_);
    DownloadNextFile(false);
}

void TauZuvuDirodezi::EndOfDownload() {
    if (WizardShown()) {
        ShowWizardCompleted();
        // The wizard's Finish (or its Cancel) ends the wait.
        WaitEvent(waitEvent_, 0, true);
        if (aborted_) return;
    }
    upgradeCompleted_ = true;
    bool restartImmediately = true;
    OnEndUpgrade(this, restartImmediately);
    if (restartImmediately) RunHelper(RestartParameters(restartParams_, upgradeMethodCode_));
}

void TauZuvuDirodezi::RunHelper(const std::string& params) {
    const HelperStartOutcome outcome = StartHelper(downloadList_, params);
    if (outcome.abortUpgrade) AbortUpgrade();
    for (const HelperMessage& m : outcome.messages)
        ShowMessageText(m.text, m.icon == HelperMessageIcon::Error ? MB_ICONERROR : MB_ICONINFORMATION);
    restarting_ = true;
    if (OnDoOwnCloseAppMethod)
        OnDoOwnCloseAppMethod(this);
    else
        CloseApplication();
}

} // namespace qm
