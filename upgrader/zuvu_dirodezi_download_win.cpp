// The release download and the hand-over to the helper program.
#include "base/cng_win.h"
#include "base/files.h"
#include "base/folders.h"
#include "base/strings.h"
#include "framework/application_win.h"
#include "framework/form_win.h"
#include "upgrader/download_queue.h"
#include "upgrader/helper_protocol.h"
#include "upgrader/helper_start.h"
#include "upgrader/texts.h"
#include "upgrader/util/wait_event_win.h"
#include "upgrader/zuvu_dirodezi_win.h"

namespace qm {

void TauZuvuDirodezi::DownloadNextFile(bool first) {
    // After an abort nothing more is fetched, whatever answer arrives late.
    if (aborted_) return;
    if (first) {
        SetInfoFileMode(false);
        // Another program (or copy) using this temporary folder is
        // upgrading: its files are not this run's to clear or to install.
        if (!upgradeLock_.TryTake(GetTempDir(), ExtractFileName(ApplicationFileName()))) {
            aborted_ = true;
            OnAborted(this);
            ShowMessageText(GetText(txUpgradeRunning), MB_ICONINFORMATION);
            return;
        }
        // What earlier runs fetched of this release's signed files (parts
        // in the resume area, whole files staged by a run that broke off)
        // may be gone on with, once checked; nothing else of them is kept.
        resumeFolder_.clear();
        if (SignedMode()) {
            std::vector<SignedFileFacts> facts;
            for (const SignedFile& f : signedFiles_) facts.push_back({f.sha256, f.size});
            resumeFolder_ = PrepareResumeArea(facts);
        } else {
            ClearResumeArea();
        }
        // Left-overs of an earlier attempt that broke off (a lost
        // connection, a killed program) must not reach this release's
        // helper: it installs every ".ueTMP" file of the temporary folder,
        // and the files an old queue file names.
        ClearEarlierRuns();
        // Every file of the run is made new in a folder made new for it: no
        // other run's file is ever written to, queued or installed, unless
        // it comes from the resume area and has its signed size and hash.
        runFolder_ = MakeRunFolder();
        runFiles_.clear();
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
    const DownloadTarget target = PrepareDownload(downloadList_, fileIndex_, runFolder_);
    WizardSetFile(target.url, fileIndex_ + 1, count);
    SetURL(target.url);
    currentStaged_ = target.currentFile;
    currentFile_ = currentStaged_;
    if (!resumeFolder_.empty() && static_cast<size_t>(fileIndex_) < signedFiles_.size())
        currentFile_ = ResumeFileName(resumeFolder_, signedFiles_[static_cast<size_t>(fileIndex_)].sha256);
    currentDestination_ = target.destination;
    attempt_ = 0;
    fetchedWhole_ = false;
    fileTime_ = 0;
    runFiles_.resize(static_cast<size_t>(count));
    // An entry with the destination of an earlier one replaces that one's file.
    for (RunFile& f : runFiles_) {
        if (f.name != currentStaged_) continue;
        ForceDeleteFile(f.name);
        f.complete = false;
    }
    runFiles_[static_cast<size_t>(fileIndex_)] = {currentStaged_, false};
    // Nowhere of its own to write it, or a destination it cannot go to.
    if (runFolder_.empty() || (target.queued && !DestinationWritable(target.destination)) ||
        !ReserveFile(currentStaged_)) {
        FileLost(0);
        return;
    }
    StartFromHeldPart();
}

void TauZuvuDirodezi::StartFileTransfer(uint32_t from) {
    SetOutputFileName(currentFile_);
    ReleaseOutput();
    SetCheckedBody(SignedSizeLimit());
    TransferRange(from, 0, false);
}

void TauZuvuDirodezi::StartFromHeldPart() {
    const int64_t held = GetFileSize64(currentFile_);
    const int64_t limit = SignedSizeLimit();
    switch (ResumeStepFor(held, limit < 0 ? INT64_MAX : limit)) {
    case ResumeStep::Resume:
        StartFileTransfer(static_cast<uint32_t>(held));
        return;
    case ResumeStep::Verify:
        if (HeldFileIsSigned()) {
            TakeHeldFile();
            return;
        }
        break;
    case ResumeStep::Fresh:
        break;
    }
    // Written anew from its first byte: nothing of what it held stays.
    StartFileTransfer(0);
}

bool TauZuvuDirodezi::HeldFileIsSigned() const {
    const SignedFile& expected = signedFiles_[static_cast<size_t>(fileIndex_)];
    int64_t size = 0;
    Sha256Digest digest{};
    return Sha256OfFile(currentFile_, size, digest) && size == expected.size && digest == expected.sha256;
}

void TauZuvuDirodezi::TakeHeldFile() {
    const int64_t size = signedFiles_[static_cast<size_t>(fileIndex_)].size;
    FileProgress(size, size, 0, 0, 100, 0);
    CurrentFileDone();
}

void TauZuvuDirodezi::CurrentFileDone() {
    if (currentFile_ != currentStaged_) {
        // Over the run's own reservation of the name.
        if (!StageResumedFile(currentFile_, currentStaged_)) {
            FileLost(0);
            return;
        }
        currentFile_ = currentStaged_;
    }
    if (static_cast<size_t>(fileIndex_) < runFiles_.size()) runFiles_[static_cast<size_t>(fileIndex_)].complete = true;
    if (fileTime_ != 0) SetFileTimes(currentFile_, fileTime_, fileTime_, kKeepFileTime);
    OnFileDone(this, currentFile_);
    DownloadNextFile(false);
}

bool TauZuvuDirodezi::RetryCutFile() {
    if (aborted_ || !ShouldRetry(attempt_, retryCount_)) return false;
    ++attempt_;
    return retryTimer_.Set(TimerWindow(), kRetryTimerId, static_cast<UINT>(RetryDelayMs(attempt_)));
}

void TauZuvuDirodezi::RetryTimerFired() {
    retryTimer_.Kill();
    if (aborted_ || infoFileMode_) return;
    // The run that broke off is still being ended: a little later.
    if (Busy()) {
        retryTimer_.Set(TimerWindow(), kRetryTimerId, kFirstRetryDelayMs);
        return;
    }
    StartFromHeldPart();
}

void TauZuvuDirodezi::FileStart(int64_t contentLength, TDateTime lastModified, bool& continueDownload) {
    fileTime_ = lastModified;
    WizardSetFileSize(contentLength);
    // A retry goes on with a file that was taken already.
    const bool retry = attempt_ > 0 || fetchedWhole_;
    if (!retry)
        continueDownload = ContinueAfterSizeTest(continueDownload, miscFilesUpgrade_, contentLength,
                                                 downloadList_.Count(), currentDestination_);
    if (continueDownload && !SignedSizeAllows(contentLength)) {
        overSignedSize_ = true;
        continueDownload = false;
        return;
    }
    // What the file holds already needs no more room.
    if (continueDownload && !HasRoomFor(currentFile_, contentLength - ResumeStart())) {
        diskFull_ = true;
        continueDownload = false;
        return;
    }
    if (!retry) OnFileStart(this, URL(), contentLength, lastModified, continueDownload);
}

void TauZuvuDirodezi::FileProgress(int64_t fileSize, int64_t bytesRead, int elapsed, int timeLeft, uint8_t percent,
                                   float rate) {
    const uint8_t total = TotalPercentsDone(fileIndex_, downloadList_.Count(), percent);
    OnProgress(this, URL(), fileSize, bytesRead, elapsed, timeLeft, percent, total, rate);
    WizardSetProgress(percent, total, rate, timeLeft);
}

void TauZuvuDirodezi::FileDone(TStream* data) {
    if (aborted_) return;
    // A body that arrived in memory is one whose file could not be made
    // (the engine goes on without it when no length was announced): it is
    // not on disk, so it is lost, never done.
    if (data || !CurrentFileIsSigned()) {
        // The part kept from before may be what spoils it (changed on disk
        // since): once more from the start, before the file counts as lost.
        if (!data && ResumeStart() > 0 && !fetchedWhole_) {
            fetchedWhole_ = true;
            ForceDeleteFile(currentFile_);
            StartFileTransfer(0);
            return;
        }
        FileLost(0);
        return;
    }
    CurrentFileDone();
}

void TauZuvuDirodezi::EndOfDownload() {
    if (WizardShown()) {
        ShowWizardCompleted();
        // The wizard's Finish (or its Cancel) ends the wait.
        const std::shared_ptr<bool> life = life_;
        Wait(WaitFor::Wizard);
        if (!*life) return;
    }
    // The wizard's Cancel, a lost file's No or a closing application may
    // have aborted while the wizard waited: nothing is handed over then.
    if (aborted_) return;
    upgradeCompleted_ = true;
    bool restartImmediately = true;
    OnEndUpgrade(this, restartImmediately);
    if (restartImmediately)
        RunHelper(RestartParameters(restartParams_, upgradeMethodCode_));
    else
        upgradeLock_.Release();  // the files wait under their temporary names for nobody
}

void TauZuvuDirodezi::RunHelper(const std::string& params) {
    std::vector<bool> complete;
    std::vector<std::string> staged;
    for (const RunFile& f : runFiles_) {
        complete.push_back(f.complete);
        staged.push_back(f.name);
    }
    const HelperStartOutcome outcome =
        StartHelper(QueuedDestinations(downloadList_, complete, SignedHashes(), staged), params, runFolder_);
    for (const HelperMessage& m : outcome.messages)
        ShowMessageText(m.text, m.icon == HelperMessageIcon::Error ? MB_ICONERROR : MB_ICONINFORMATION);
    if (!outcome.started) {
        // Nothing will install the release: the program stays, and so does
        // no file of the release (a later run starts from a clean slate).
        AbortUpgrade();
        ShowMessageText(GetText(txHandOverFailed), MB_ICONERROR);
        return;
    }
    // Handed over whole: nothing of this release is to be resumed.
    ClearResumeArea();
    restarting_ = true;
    if (OnDoOwnCloseAppMethod)
        OnDoOwnCloseAppMethod(this);
    else
        CloseApplication();
}

void TauZuvuDirodezi::DiscardCurrentFile() {
    if (static_cast<size_t>(fileIndex_) < runFiles_.size()) runFiles_[static_cast<size_t>(fileIndex_)].complete = false;
    ForceDeleteFile(currentFile_);
    // The run's reservation of the staged name, when the file was written
    // in the resume area.
    if (currentStaged_ != currentFile_) ForceDeleteFile(currentStaged_);
}

void TauZuvuDirodezi::DiscardRunFiles() {
    for (RunFile& f : runFiles_) {
        ForceDeleteFile(f.name);
        f.complete = false;
    }
    if (!runFolder_.empty()) {
        DeleteFolderTree(runFolder_);
        // The file the engine still writes stays until its worker stops.
        if (DirectoryExists(runFolder_)) abandonedRunFolder_ = runFolder_;
    }
    runFolder_.clear();
}

void TauZuvuDirodezi::DeleteAbandonedRunFolder() {
    if (abandonedRunFolder_.empty()) return;
    DeleteFolderTree(abandonedRunFolder_);
    abandonedRunFolder_.clear();
}

} // namespace qm
