#pragma once
// TauZuvuDirodezi keeps the application up to date from a web server: it
// fetches the info file, decides whether a newer release exists, asks the
// user, downloads the release's files and hands installation to the helper.
// Error policy: nothing raises to the owner; every outcome is an event and,
// for the situations in ShowMessages, a message window. The one raised error
// is "Not enough timers available".
#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/crypto_types.h"
#include "base/date_time.h"
#include "base/handles_win.h"
#include "framework/control_win.h"
#include "upgrader/download_resume.h"
#include "upgrader/http/custom_http_win.h"
#include "upgrader/upgrade_lock_win.h"
#include "upgrader/upgrader_windows.h"
#include "upgrader/util/tau_string_list.h"
#include "upgrader/zuvu_dirodezi_settings.h"

namespace qm {

using TAUBeginUpgradeEvent = Event<TObject* /*Sender*/, const std::string& /*UpgradeMsg*/,
                                   TacUpgradeMethod /*UpgradeMethod*/, TauStringList& /*Files*/, bool& /*CanUpgrade*/>;
using TAUEndUpgradeEvent = Event<TObject* /*Sender*/, bool& /*RestartImediately*/>;
using TAUProgressEvent =
    Event<TObject* /*Sender*/, const std::string& /*FileURL*/, int64_t /*FileSize*/, int64_t /*BytesRead*/,
          int /*ElapsedTime*/, int /*EstimatedTimeLeft*/, uint8_t /*PercentsDone*/, uint8_t /*TotalPercentsDone*/,
          float /*TransferRate*/>;
using TAUFileStartEvent =
    Event<TObject* /*Sender*/, const std::string& /*FileURL*/, int64_t /*FileSize*/, TDateTime /*FileTime*/,
          bool& /*CanUpgrade*/>;
using TAUFileDoneEvent = Event<TObject* /*Sender*/, const std::string& /*FileName*/>;
using TAUHostUnreachableEvent =
    Event<TObject* /*Sender*/, const std::string& /*URL*/, const std::string& /*Hostname*/>;
using TAULostFileEvent = Event<TObject* /*Sender*/, const std::string& /*FileURL*/, int /*ErrorCode*/,
                               bool& /*ContinueUpgrade*/>;

class TauZuvuDirodezi : public TauCustomHTTP, public UpgraderLink {
    QM_CLASS_INFO
public:
    explicit TauZuvuDirodezi(TComponent* owner);
    ~TauZuvuDirodezi() override;
    void Loaded() override;

    // Starts a check; with checkOnly it waits (serving messages) for the
    // answer and neither asks nor downloads. Returns UpdateAvailable.
    bool CheckUpdate(bool checkOnly);
    void AbortUpgrade() override;

    // Settings.
    bool AutoCheck() const { return autoCheck_; }
    void SetAutoCheck(bool v);
    int AutoCheckDelay() const { return autoCheckDelay_; }
    void SetAutoCheckDelay(int v);
    bool AutoClose() const override { return autoClose_; }
    void SetAutoClose(bool v) { autoClose_ = v; }
    int AutoCloseDelay() const override { return autoCloseDelay_; }
    void SetAutoCloseDelay(int v) { autoCloseDelay_ = v; }
    TauCacheOptions UpgraderCacheOptions() const { return cacheOptions_; }
    void SetUpgraderCacheOptions(TauCacheOptions v);
    TauZuvuDirodeziInfo& InfoFile() { return infoFile_; }
    const std::string& InfoFileURL() const { return infoFileURL_; }
    void SetInfoFileURL(const std::string& v) { infoFileURL_ = v; }
    const std::string& RestartParams() const { return restartParams_; }
    // An empty text is kept as a single blank.
    void SetRestartParams(const std::string& v) { restartParams_ = v.empty() ? " " : v; }
    TacMiscFilesUpgradeBehavior MiscFilesUpgrade() const { return miscFilesUpgrade_; }
    void SetMiscFilesUpgrade(TacMiscFilesUpgradeBehavior v) { miscFilesUpgrade_ = v; }
    TauZuvuDirodeziVersionControl VersionControl() const { return versionControl_; }
    void SetVersionControl(TauZuvuDirodeziVersionControl v) { versionControl_ = v; }
    const std::string& VersionDate() const { return versionDate_; }
    void SetVersionDate(const std::string& v) { versionDate_ = v; }
    bool VersionDateAutoSet() const { return versionDateAutoSet_; }
    void SetVersionDateAutoSet(bool v);
    const std::string& VersionNumber() const { return versionNumber_; }
    void SetVersionNumber(const std::string& v) { versionNumber_ = v; }
    unsigned ShowMessages() const { return showMessages_; }
    void SetShowMessages(unsigned v) { showMessages_ = v; }
    bool Shows(TauZuvuDirodeziShowMessage m) const { return showMessages_ & (1u << m); }
    TauZuvuDirodeziWizard& Wizard() { return wizard_; }
    const TauZuvuDirodeziWizard& Wizard() const override { return wizard_; }
    bool ShowHostURLonError() const { return showHostURLonError_; }
    void SetShowHostURLonError(bool v) { showHostURLonError_ = v; }
    // The publisher's public keys (current, then next), as ParsePublicKeys
    // reads them. Set: every info file must come with a good signature by
    // one of them, name ProductName and sign each file's hash and size.
    const std::string& PublicKeys() const { return publicKeys_; }
    void SetPublicKeys(const std::string& v) { publicKeys_ = v; }
    const std::string& ProductName() const { return productName_; }
    void SetProductName(const std::string& v) { productName_ = v; }
    // How often a release file cut off by a lost connection is asked for
    // again, from where it stopped, before the cut counts; 0: never.
    int RetryCount() const { return retryCount_; }
    void SetRetryCount(int v);

    // Run-time state.
    bool Aborted() const { return aborted_; }
    bool UpdateAvailable() const { return updateAvailable_; }
    bool UpgradeCompleted() const { return upgradeCompleted_; }
    bool Restarting() const { return restarting_; }
    int UpgradeMethodCode() const { return upgradeMethodCode_; }
    TauStringList& DownloadList() { return downloadList_; }
    // The hidden window the timers tick on, made on first use.
    HWND TimerWindow();

    // The window procedure of the hidden timer window.
    virtual void TimerWndProc(TMessage& m);

    TAUBeginUpgradeEvent OnBeginUpgrade;
    TAUEndUpgradeEvent OnEndUpgrade;
    TNotifyEvent OnLaterUpgrade;
    TAUProgressEvent OnProgress;
    TAUFileStartEvent OnFileStart;
    TAUFileDoneEvent OnFileDone;
    TNotifyEvent OnDoOwnCloseAppMethod;
    TNotifyEvent OnAfterRestart;
    TNotifyEvent OnAborted;
    TNotifyEvent OnConnLost;
    TAUHostUnreachableEvent OnHostUnreachable;
    TNotifyEvent OnNoUpdateAvailable;
    TNotifyEvent OnNoInfoFile;
    TAULostFileEvent OnLostFile;
    TauHTTPPasswordRequestEvent OnPasswordRequest;

    // What the upgrader's windows ask of it.
    std::string WizardCaption() const override;
    std::string PasswordFileName() const override { return URLFileName(); }
    std::string LoginUsername() const override { return HTTPUsername(); }
    void SetLogin(const std::string& username, const std::string& password) override;
    void WizardClosed() override { Signal(WaitFor::Wizard); }

private:
    void ConnectEngineEvents();
    // Engine events.
    void EngineDoneInterrupted();
    void EngineConnectionFailed();
    void EngineHTTPError(int errorCode);
    void EngineNoOutput();
    void EnginePasswordRequest(const std::string& realm, bool& tryAgain);

    void SetInfoFileMode(bool on);
    void InfoFileReceived(TStream* data);
    // deleteOutput: the worker deletes the file it is writing when it stops.
    void StopTransfer(bool deleteOutput = false);
    // What a wait of the upgrader waits for. Each wait has an event of its
    // own, so a wait inside another (a check-only call while the completed
    // wizard waits, or the other way round) ends only when its own moment
    // comes.
    enum class WaitFor { Check, Wizard };
    void Wait(WaitFor what);
    void Signal(WaitFor what);
    void SignalAll();
    // Starts the info-file run unless a transfer runs; the run's modes are
    // set only when it starts. True when it started.
    bool StartCheck(bool checkOnly, bool byTimer);
    void ShowMessageText(const std::string& text, UINT icon);
    void ArmAutoCheck();

    // The release download (zuvu_dirodezi_download_win.cpp).
    void DownloadNextFile(bool first);
    void FileStart(int64_t contentLength, TDateTime lastModified, bool& continueDownload);
    void FileProgress(int64_t fileSize, int64_t bytesRead, int elapsed, int timeLeft, uint8_t percent, float rate);
    void FileDone(TStream* data);
    // A release file that did not arrive whole on disk: OnLostFile and the
    // lost-file question decide between the next file and the abort.
    void FileLost(int errorCode);
    void NoInfoFile();
    // Removes the current file's temporary copy, which must never be installed.
    void DiscardCurrentFile();
    // Removes every file this run wrote, and its run folder (once the
    // engine has let go of the file it writes).
    void DiscardRunFiles();
    void DeleteAbandonedRunFolder();
    // Starts the engine on the current file, from byte from on (0: whole).
    void StartFileTransfer(uint32_t from);
    // A cut file with retries left waits for its next attempt: true then.
    bool RetryCutFile();
    void RetryTimerFired();
    // Starts the current file from what it holds already (a part kept in
    // the resume area, or what a cut attempt wrote): the rest is asked for,
    // a file of its whole signed size is taken when its hash is right, and
    // anything else is fetched anew from its start.
    void StartFromHeldPart();
    // Signed mode: the current file as held has its signed size and hash.
    bool HeldFileIsSigned() const;
    // The current file is whole where it is (taken from the resume area):
    // done as if it had just arrived.
    void TakeHeldFile();
    // The current file is whole and checked: moved from the resume area to
    // where the run stages it (lost when it cannot be), marked complete, and
    // the next file started.
    void CurrentFileDone();
    void EndOfDownload();
    void RunHelper(const std::string& params);

    // Signed releases and safe destinations (zuvu_dirodezi_signed_win.cpp).
    bool SignedMode() const;
    // In signed mode the first call keeps text and fetches its signature
    // (false: wait for it); the call with the signature gives back the info
    // file in text when the signature is good, else refuses the release.
    // True at once without keys.
    bool TakeVerifiedText(std::string& text);
    // A signature fetch that failed refuses the release: true then.
    bool SignatureFetchFailed();
    // Every destination is safe and, in signed mode, the release is for us,
    // newer than any accepted and has its files' facts. Otherwise the user
    // is told, and false.
    bool ReleaseIsAcceptable(const std::string& text, const std::vector<std::string>& fileNumbers);
    void RefuseRelease(const std::string& message);
    // "#method=2": the release's first entry opens in the web browser.
    void OpenWebPage();
    // Kept as the newest version this user accepted (signed mode).
    void RememberAcceptedRelease();
    // In signed mode: the current file on disk has its signed size and hash.
    bool CurrentFileIsSigned();
    // Per entry of DownloadList, its signed hash (none without a signed
    // release): the helper checks each file against it again.
    std::vector<std::optional<Sha256Digest>> SignedHashes() const;
    // The engine's checked-body limit for the current file: its signed size
    // in signed mode, else -1 (none).
    int64_t SignedSizeLimit() const;
    // In signed mode: an announced length is not beyond the signed size.
    bool SignedSizeAllows(int64_t contentLength) const;

    bool autoCheck_ = false;
    int autoCheckDelay_ = 10000;
    bool autoClose_ = false;
    int autoCloseDelay_ = 5000;
    TauCacheOptions cacheOptions_ = kDefaultCacheOptions;
    TauZuvuDirodeziInfo infoFile_;
    std::string infoFileURL_ = "http://";
    std::string restartParams_ = "/afterupgrade";
    TacMiscFilesUpgradeBehavior miscFilesUpgrade_ = mfuAlwaysDownload;
    TauZuvuDirodeziVersionControl versionControl_ = byDate;
    std::string versionDate_;
    bool versionDateAutoSet_ = true;
    std::string versionNumber_;
    unsigned showMessages_ = kDefaultShowMessages;
    TauZuvuDirodeziWizard wizard_;
    bool showHostURLonError_ = true;
    std::string publicKeys_;
    std::string productName_;
    int retryCount_ = kDefaultRetryCount;
    bool awaitingSignature_ = false;
    std::string unverifiedInfo_;   // the info file while its signature is fetched
    std::string announcedVersion_; // of the verified release on offer
    struct SignedFile {
        int64_t size = 0;
        Sha256Digest sha256{};
    };
    std::vector<SignedFile> signedFiles_;  // per entry of DownloadList, signed mode

    WindowHandle timerWindow_;
    TimerOwner autoCheckTimer_;  // killed before the window goes
    bool aborted_ = false;
    bool updateAvailable_ = false;
    bool checkOnlyMode_ = false;
    bool autoCheckRunning_ = false;
    bool startedByAutoCheck_ = false;
    bool infoFileMode_ = false;
    bool upgradeCompleted_ = false;
    int upgradeMethodCode_ = 0;
    TauStringList downloadList_;
    // Per entry of DownloadList started in this run: the file the engine
    // writes, and whether its bytes arrived whole. Only complete files are
    // handed to the helper.
    struct RunFile {
        std::string name;
        bool complete = false;
    };
    std::vector<RunFile> runFiles_;
    // The folder made for this download run, where its files are written;
    // empty when none could be made (every file is then lost).
    std::string runFolder_;
    std::string abandonedRunFolder_;  // of an aborted run, while the engine still holds a file in it
    // What the engine writes: the staged name, or in signed mode the file's
    // resume file, moved to the staged name once it is whole and checked.
    std::string currentFile_;
    std::string currentStaged_;       // where the run stages it for the helper
    std::string currentDestination_;  // where currentFile_ is to be installed
    std::string resumeFolder_;        // signed mode: this run's resume area; empty: none
    int attempt_ = 0;                 // retries made for the current file
    bool fetchedWhole_ = false;       // the current file was asked for again from its start after a bad resume
    TimerOwner retryTimer_;           // the wait before the next attempt, on TimerWindow
    static constexpr UINT_PTR kRetryTimerId = 2;
    TDateTime fileTime_ = 0;
    int fileIndex_ = 0;
    bool restarting_ = false;
    // The current file was declined because its announced size does not fit
    // on the disk: the upgrade ends there.
    bool diskFull_ = false;
    // The current file was declined because it announced more bytes than
    // were signed: it is lost.
    bool overSignedSize_ = false;
    // How deep the window thread is inside the engine's events to this
    // upgrader (an event's handler may wait, serving messages). Shared with
    // the scopes: a handler may end with the component gone (the hand-over
    // closes the application).
    std::shared_ptr<int> engineEvents_ = std::make_shared<int>(0);
    class EngineEventScope {
    public:
        explicit EngineEventScope(const std::shared_ptr<int>& depth) : depth_(depth) { ++*depth_; }
        ~EngineEventScope() { --*depth_; }
        EngineEventScope(const EngineEventScope&) = delete;
        EngineEventScope& operator=(const EngineEventScope&) = delete;

    private:
        std::shared_ptr<int> depth_;
    };
    // Held from the start of a release download until the upgrade ends.
    UpgradeLock upgradeLock_;
    struct ActiveWait {
        WaitFor what;
        HANDLE* event;  // the waiting call's own, valid while it waits
    };
    std::vector<ActiveWait> waits_;
    // Cleared by the destructor: a wait that ends because the component went
    // must not touch it any more.
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

// The title of the wizard window, shared by all upgraders of the process.
std::string& UpgraderWindowTitle();

} // namespace qm
