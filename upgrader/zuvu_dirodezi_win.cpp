#include "upgrader/zuvu_dirodezi_win.h"

#include <shellapi.h>

#include "base/folders.h"
#include "base/late_shell_win.h"
#include "base/shell.h"
#include "base/text_win.h"
#include "framework/application_win.h"
#include "framework/window_class_win.h"
#include "upgrader/download_queue.h"
#include "upgrader/helper_start.h"
#include "upgrader/http/network_rules.h"
#include "upgrader/info_file.h"
#include "upgrader/texts.h"
#include "upgrader/upgrader_windows.h"
#include "upgrader/util/online.h"
#include "upgrader/util/wait_event_win.h"

namespace qm {
namespace {

const wchar_t kTimerWindowClass[] = L"TauZuvuDirodeziTimerWindow";
constexpr UINT_PTR kAutoCheckTimerId = 1;

std::string FirstCommandLineParameter() {
    int argc = 0;
    LPWSTR* argv = late::CommandLineToArgvW(GetCommandLineW(), &argc);
    std::string first = argv && argc > 1 ? Narrow(argv[1]) : std::string();
    if (argv) LocalFree(argv);
    return first;
}

LRESULT CALLBACK TimerWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // GWLP_USERDATA of our own private class: nothing else writes it.
    auto* upgrader = reinterpret_cast<TauZuvuDirodezi*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!upgrader) return DefWindowProcW(hwnd, msg, wParam, lParam);
    TMessage m{hwnd, msg, wParam, lParam, 0};
    upgrader->TimerWndProc(m);
    return m.result;
}

HWND CreateTimerWindow() {
    RegisterOwnWindowClass(kTimerWindowClass, TimerWindowProc);
    // A hidden top-level window (not message-only) so that it also hears the
    // end of the session.
    return CreateWindowExW(0, kTimerWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

} // namespace

std::string& UpgraderWindowTitle() {
    static std::string title;
    return title;
}

const ClassInfo& TauZuvuDirodezi::StaticClassInfo() {
    static const ClassInfo info = [] {
        using Z = TauZuvuDirodezi;
        ClassInfo c("TauZuvuDirodezi", &TauCustomHTTP::StaticClassInfo(),
                    [](TComponent* o) { return new TauZuvuDirodezi(o); });
        using P = Published<Z>;
        // The engine's settings that the upgrader stores.
        c.Add(P::Object("Proxy", [](Z& z) { return z.Proxy(); }));
        c.Add(P::Set(
            "InternetOptions", InternetOptionNames(), [](const Z& z) { return int64_t(z.InternetOptions().ToBits()); },
            [](Z& z, int64_t v) { z.SetInternetOptions(TauInternetOptions::FromBits(static_cast<uint64_t>(v))); },
            kDefaultInternetOptions.ToBits()));
        c.Add(P::Enum("ThreadPriority", ThreadPriorityNames(), &Z::ThreadPriority, &Z::SetThreadPriority, tpNormal));
        c.Add(P::Integer("TransferBufferSize", &Z::TransferBufferSize, &Z::SetTransferBufferSize, 4096));
        c.Add(P::Event("OnProxyAuthenticationRequest", &Z::OnProxyAuthenticationRequest));
        c.Add(P::Boolean("AutoCheck", &Z::AutoCheck, &Z::SetAutoCheck, false));
        c.Add(P::Integer("AutoCheckDelay", &Z::AutoCheckDelay, &Z::SetAutoCheckDelay, 10000));
        c.Add(P::Boolean("AutoClose", &Z::AutoClose, &Z::SetAutoClose, false));
        c.Add(P::Integer("AutoCloseDelay", &Z::AutoCloseDelay, &Z::SetAutoCloseDelay, 5000));
        c.Add(P::Set(
            "CacheOptions", CacheOptionNames(), [](const Z& z) { return int64_t(z.cacheOptions_.ToBits()); },
            [](Z& z, int64_t v) { z.SetUpgraderCacheOptions(TauCacheOptions::FromBits(static_cast<uint64_t>(v))); },
            kDefaultCacheOptions.ToBits()));
        c.Add(P::Object("InfoFile", [](Z& z) { return &z.infoFile_; }));
        c.Add(P::String("InfoFileURL", &Z::InfoFileURL, &Z::SetInfoFileURL, std::string("http://")));
        c.Add(P::String("RestartParams", &Z::RestartParams, &Z::SetRestartParams, std::string("/afterupgrade")));
        c.Add(P::Enum("MiscFilesUpgrade", MiscFilesUpgradeNames(), &Z::MiscFilesUpgrade, &Z::SetMiscFilesUpgrade,
                      mfuAlwaysDownload));
        c.Add(P::Enum("VersionControl", VersionControlNames(), &Z::VersionControl, &Z::SetVersionControl, byDate));
        // Its default is the day the component was made: always stored.
        c.Add(P::String("VersionDate", &Z::VersionDate, &Z::SetVersionDate, std::nullopt));
        c.Add(P::Boolean("VersionDateAutoSet", &Z::VersionDateAutoSet, &Z::SetVersionDateAutoSet, true));
        c.Add(P::String("VersionNumber", &Z::VersionNumber, &Z::SetVersionNumber));
        c.Add(P::Set("ShowMessages", ShowMessageNames(), &Z::ShowMessages, &Z::SetShowMessages, kDefaultShowMessages));
        c.Add(P::Object("Wizard", [](Z& z) { return &z.wizard_; }));
        c.Add(P::Boolean("ShowHostURLonError", &Z::ShowHostURLonError, &Z::SetShowHostURLonError, true));
        c.Add(P::String("PublicKeys", &Z::PublicKeys, &Z::SetPublicKeys));
        c.Add(P::String("ProductName", &Z::ProductName, &Z::SetProductName));
        c.Add(P::Integer("RetryCount", &Z::RetryCount, &Z::SetRetryCount, kDefaultRetryCount));
        c.Add(P::Event("OnBeginUpgrade", &Z::OnBeginUpgrade));
        c.Add(P::Event("OnEndUpgrade", &Z::OnEndUpgrade));
        c.Add(P::Event("OnLaterUpgrade", &Z::OnLaterUpgrade));
        c.Add(P::Event("OnProgress", &Z::OnProgress));
        c.Add(P::Event("OnFileStart", &Z::OnFileStart));
        c.Add(P::Event("OnFileDone", &Z::OnFileDone));
        c.Add(P::Event("OnDoOwnCloseAppMethod", &Z::OnDoOwnCloseAppMethod));
        c.Add(P::Event("OnAfterRestart", &Z::OnAfterRestart));
        c.Add(P::Event("OnAborted", &Z::OnAborted));
        c.Add(P::Event("OnConnLost", &Z::OnConnLost));
        c.Add(P::Event("OnHostUnreachable", &Z::OnHostUnreachable));
        c.Add(P::Event("OnNoUpdateAvailable", &Z::OnNoUpdateAvailable));
        c.Add(P::Event("OnNoInfoFile", &Z::OnNoInfoFile));
        c.Add(P::Event("OnLostFile", &Z::OnLostFile));
        c.Add(P::Event("OnPasswordRequest", &Z::OnPasswordRequest));
        return c;
    }();
    return info;
}

TauZuvuDirodezi::TauZuvuDirodezi(TComponent* owner) : TauCustomHTTP(owner) {
    OutputFileAttributes()->SetIncomplete({atrHidden, atrTemporary});
    OutputFileAttributes()->SetComplete({atrArchive, atrHidden, atrTemporary});
    ConnectEngineEvents();

    // Left-overs of an earlier hand-over.
    DeleteFileW(Widen(GetTempDir() + "Update" + ApplicationFileName()).c_str());
    DeleteFileW(Widen(HelperFileName()).c_str());

    if (ApplicationExists()) UpgraderWindowTitle() = Application().Title();
    versionDate_ = FormatVersionDate(Today());
    wizard_.OnLanguageChange = [this](TObject*) { SetUpgraderLanguage(wizard_.Language()); };
}

// Made when the first timer is set: a window costs the program's start a
// few milliseconds, and most runs never set a timer.
HWND TauZuvuDirodezi::TimerWindow() {
    if (!timerWindow_) {
        timerWindow_.Reset(CreateTimerWindow());
        SetWindowLongPtrW(timerWindow_.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    return timerWindow_.Get();
}

void TauZuvuDirodezi::ConnectEngineEvents() {
    using Engine = TauCustomHTTP;
    Engine::OnHeaderInfo = [this](TObject*, int, const std::string&, const std::string&, const std::string&,
                                  const std::string&, int64_t contentLength, const std::string&, TDateTime,
                                  TDateTime lastModified, TDateTime, const std::string&, bool& continueDownload) {
        const EngineEventScope scope(engineEvents_);
        if (!infoFileMode_)
            FileStart(contentLength, lastModified, continueDownload);
        else if (contentLength > kMaxInfoFileBytes)
            continueDownload = false;  // not read into memory at all
    };
    Engine::OnDone = [this](TObject*, const std::string&, int64_t, TStream* data) {
        const EngineEventScope scope(engineEvents_);
        if (infoFileMode_)
            InfoFileReceived(data);
        else
            FileDone(data);
    };
    Engine::OnCancelled = [this](TObject*) {
        const EngineEventScope scope(engineEvents_);
        if (infoFileMode_) {
            NoInfoFile();  // refused for its announced size
            return;
        }
        // A file declined at its start (the size rule, OnFileStart): a copy
        // left under its temporary name by an earlier run is not this run's.
        DiscardCurrentFile();
        if (overSignedSize_) {
            overSignedSize_ = false;
            FileLost(0);
            return;
        }
        if (diskFull_) {
            diskFull_ = false;
            AbortUpgrade();
            ShowMessageText(GetText(txDiskSpaceShort), MB_ICONERROR);
            return;
        }
        DownloadNextFile(false);
    };
    Engine::OnProgress = [this](TObject*, const std::string&, int64_t fileSize, int64_t bytesRead, int elapsed, int left,
                                uint8_t percent, float rate, TStream*) {
        const EngineEventScope scope(engineEvents_);
        if (!infoFileMode_) {
            FileProgress(fileSize, bytesRead, elapsed, left, percent, rate);
        } else if (bytesRead > kMaxInfoFileBytes && Running()) {
            // Sent without a length and still growing: not an info file.
            Abort(false, false);
            NoInfoFile();
        }
    };
    Engine::OnDoneInterrupted = [this](TObject*, const std::string&, int64_t, int64_t, TStream*) {
        const EngineEventScope scope(engineEvents_);
        EngineDoneInterrupted();
    };
    Engine::OnConnectionFailed = [this](TObject*) {
        const EngineEventScope scope(engineEvents_);
        EngineConnectionFailed();
    };
    Engine::OnHTTPError = [this](TObject*, int code, TStream*) {
        const EngineEventScope scope(engineEvents_);
        EngineHTTPError(code);
    };
    Engine::OnNoOutput = [this](TObject*) {
        const EngineEventScope scope(engineEvents_);
        EngineNoOutput();
    };
    // The worker has stopped and removed the file it was writing: a run
    // folder that held it when the upgrade was aborted can go now.
    Engine::OnAborted = [this](TObject*) { DeleteAbandonedRunFolder(); };
    Engine::OnPasswordRequest = [this](TObject*, const std::string& realm, bool& tryAgain) {
        const EngineEventScope scope(engineEvents_);
        EnginePasswordRequest(realm, tryAgain);
    };
}

std::string TauZuvuDirodezi::WizardCaption() const { return UpgraderWindowTitle(); }

void TauZuvuDirodezi::SetLogin(const std::string& username, const std::string& password) {
    SetHTTPUsername(username);
    SetHTTPPassword(password);
}

TauZuvuDirodezi::~TauZuvuDirodezi() {
    BeginDestroy();
    ForgetUpgrader(*this);
    autoCheck_ = false;
    autoCheckTimer_.Kill();
    retryTimer_.Kill();
    if (timerWindow_) SetWindowLongPtrW(timerWindow_.Get(), GWLP_USERDATA, 0);
    timerWindow_.Reset();
    // A waiting CheckUpdate must not wait for an owner that is gone.
    *life_ = false;
    SignalAll();
}

void TauZuvuDirodezi::Loaded() {
    TauCustomHTTP::Loaded();
    // Armed once every stored setting is read: AutoCheck is read before
    // AutoCheckDelay, and the timer must run with the stored delay (or not
    // at all for a stored 0).
    ArmAutoCheck();
    if (OnAfterRestart && FirstCommandLineParameter() == restartParams_) OnAfterRestart(this);
}

void TauZuvuDirodezi::SetUpgraderCacheOptions(TauCacheOptions v) {
    cacheOptions_ = v;
    if (!infoFileMode_) SetCacheOptions(TransferCacheOptions(v, false));
}

void TauZuvuDirodezi::SetRetryCount(int v) { retryCount_ = ClampRetryCount(v); }

void TauZuvuDirodezi::SetVersionDateAutoSet(bool v) {
    versionDateAutoSet_ = v;
    if (v && IsDesigning()) versionDate_ = FormatVersionDate(Today());
}

void TauZuvuDirodezi::SetInfoFileMode(bool on) {
    infoFileMode_ = on;
    // Info files and signatures are bounded by their own rules.
    if (on) SetCheckedBody(-1);
    SetCacheOptions(TransferCacheOptions(cacheOptions_, on));
    // Whatever the network answers, nothing but http(s) is fetched, and the
    // stored login goes to the info file's own server only. An info file the
    // owner placed elsewhere (a local or shared folder) is read from there.
    SetWebOnly(!on || IsWebURL(infoFileURL_));
    SetLoginURL(infoFileURL_);
}

// Automatic check

void TauZuvuDirodezi::SetAutoCheck(bool v) {
    autoCheck_ = v;
    ArmAutoCheck();
}

void TauZuvuDirodezi::SetAutoCheckDelay(int v) {
    autoCheckDelay_ = v;
    ArmAutoCheck();
}

void TauZuvuDirodezi::ArmAutoCheck() {
    if (IsDesigning() || IsLoading()) return;
    autoCheckTimer_.Kill();
    if (autoCheck_ && !autoCheckRunning_ && autoCheckDelay_ > 0 &&
        !autoCheckTimer_.Set(TimerWindow(), kAutoCheckTimerId, static_cast<UINT>(autoCheckDelay_)))
        throw EOutOfResources("Not enough timers available");
}

void TauZuvuDirodezi::TimerWndProc(TMessage& m) {
    if (m.msg == WM_TIMER && m.wParam == kAutoCheckTimerId) {
        try {
            if (IsOnline() && autoCheck_) {
                autoCheckRunning_ = true;
                ArmAutoCheck();
                if (ApplicationExists()) UpgraderWindowTitle() = Application().Title();
                // A check the user started goes on as his: it shows its
                // messages, and the timer tries again later.
                if (!StartCheck(false, true)) {
                    autoCheckRunning_ = false;
                    ArmAutoCheck();
                }
            }
        } catch (const std::exception& e) {
            HandleWindowException(&e);
        }
        return;
    }
    if (m.msg == WM_TIMER && m.wParam == kRetryTimerId) {
        try {
            RetryTimerFired();
        } catch (const std::exception& e) {
            HandleWindowException(&e);
        }
        return;
    }
    if (m.msg == WM_QUERYENDSESSION) {
        m.result = 1;
        return;
    }
    m.result = DefWindowProcW(m.hwnd, m.msg, m.wParam, m.lParam);
}

// The check

bool TauZuvuDirodezi::CheckUpdate(bool checkOnly) {
    if (ApplicationExists()) UpgraderWindowTitle() = Application().Title();
    const std::shared_ptr<bool> life = life_;
    const bool started = StartCheck(checkOnly, false);
    // Waits for its own check or for one already running; a release
    // download that runs is no check to wait for.
    if (checkOnly && (started || (infoFileMode_ && Busy()))) Wait(WaitFor::Check);
    return *life && updateAvailable_;
}

bool TauZuvuDirodezi::StartCheck(bool checkOnly, bool byTimer) {
    // A run is over once its last event is delivered, even while its worker
    // is still ending: waiting for that worker here could come from inside
    // its own synchronized call and never end, and a check refused meanwhile
    // would have been lost. Inside one of the engine's events the run (or
    // the release download that goes on from there) is not over yet.
    if (Busy() || *engineEvents_ > 0) return false;
    // A release file waiting for its next attempt is a download that runs.
    if (retryTimer_.Active()) return false;
    checkOnlyMode_ = checkOnly;
    startedByAutoCheck_ = byTimer;
    aborted_ = false;
    awaitingSignature_ = false;
    SetInfoFileMode(true);
    SetURL(infoFileURL_);
    SetOutputFileName("");
    // False only when no worker could be made: then no answer will come.
    return Transfer(false);
}

void TauZuvuDirodezi::Wait(WaitFor what) {
    const std::shared_ptr<bool> life = life_;
    HANDLE event = INVALID_HANDLE_VALUE;
    waits_.push_back({what, &event});
    WaitEvent(event, 0, true);
    if (!*life) return;
    for (auto it = waits_.begin(); it != waits_.end(); ++it) {
        if (it->event == &event) {
            waits_.erase(it);
            break;
        }
    }
}

void TauZuvuDirodezi::Signal(WaitFor what) {
    for (const ActiveWait& w : waits_)
        if (w.what == what) SignalEvent(*w.event);
}

void TauZuvuDirodezi::SignalAll() {
    for (const ActiveWait& w : waits_) SignalEvent(*w.event);
}

void TauZuvuDirodezi::InfoFileReceived(TStream* data) {
    std::string text;
    if (data && data->Size() <= kMaxInfoFileBytes) {
        const Bytes bytes = data->ReadAll();
        text.assign(bytes.begin(), bytes.end());
    }
    if (data && data->Size() > kMaxInfoFileBytes) {
        NoInfoFile();
        return;
    }
    if (!TakeVerifiedText(text)) return;
    std::vector<std::string> fileNumbers;
    if (!CollectDownloadList(text, downloadList_, &fileNumbers)) {
        NoInfoFile();
        return;
    }
    const bool newer = downloadList_.Count() > 0 &&
                       IsNewerVersion(text, versionControl_, versionNumber_, versionDate_, Today());
    if (newer && !ReleaseIsAcceptable(text, fileNumbers)) return;
    if (newer) {
        updateAvailable_ = true;
        const std::string message = GetInfoValue(text, "#message", true);
        upgradeMethodCode_ = qm::UpgradeMethodCode(text);
        bool canUpgrade = updateAvailable_;
        OnBeginUpgrade(this, message, static_cast<TacUpgradeMethod>(upgradeMethodCode_), downloadList_, canUpgrade);
        updateAvailable_ = canUpgrade;
        if (!checkOnlyMode_) {
            if (!updateAvailable_ || (Shows(mAskUpgrade) && !AskUpgrade(*this, message)))
                OnLaterUpgrade(this);
            else if (upgradeMethodCode_ == 2)
                OpenWebPage();
            else {
                RememberAcceptedRelease();
                DownloadNextFile(true);
            }
        }
    } else {
        OnNoUpdateAvailable(this);
        if (!startedByAutoCheck_ && Shows(mNoUpdateAvailable)) ShowMessageText(GetText(txNoUpdate), MB_ICONINFORMATION);
    }
    Signal(WaitFor::Check);
}

void TauZuvuDirodezi::OpenWebPage() {
    const std::string page = downloadList_.Names(0).empty() ? downloadList_[0] : downloadList_.Names(0);
    // Only a web page: the shell would run a local program just as well.
    if (!IsWebURL(page)) {
        RefuseRelease(FormatText(txUnsafeDestination, {page}));
        return;
    }
    OpenURL(page, true);
}

// Failures

void TauZuvuDirodezi::StopTransfer(bool deleteOutput) {
    retryTimer_.Kill();
    SignalAll();
    Abort(deleteOutput, false);
    FreeWizard();
}

void TauZuvuDirodezi::AbortUpgrade() {
    aborted_ = true;
    // The file being fetched is still open in the worker, which stops only
    // at its next checkpoint, so ClearTempFiles cannot remove it; the worker
    // removes it itself. A part of the program left as ".ueTMP" would be
    // installed as the program by the helper of a later upgrade.
    StopTransfer(true);
    // Only the run that holds the lock has files here to remove.
    if (upgradeLock_.Held()) {
        DiscardRunFiles();
        // An upgrade given up is not resumed later.
        ClearResumeArea();
        ClearTempFiles();
        upgradeLock_.Release();
    }
    OnAborted(this);
}

void TauZuvuDirodezi::EngineDoneInterrupted() {
    // Cut off at its signed size: not what was signed, so it is lost.
    if (!infoFileMode_ && BodyTooLong()) {
        ReleaseOutput();
        DiscardCurrentFile();
        FileLost(0);
        return;
    }
    if (!infoFileMode_ && RetryCutFile()) return;
    OnConnLost(this);
    if (Shows(mConnLost)) ShowMessageText(GetText(txConnectionLost), MB_ICONERROR);
    StopTransfer();
}

void TauZuvuDirodezi::EngineConnectionFailed() {
    // The connection that broke off may not be back yet.
    if (!infoFileMode_ && attempt_ > 0 && RetryCutFile()) return;
    OnHostUnreachable(this, URL(), URLHostName());
    if (startedByAutoCheck_) {
        autoCheckRunning_ = false;
        ArmAutoCheck();
    } else if (Shows(mHostUnreachable)) {
        const std::string host = showHostURLonError_ ? "http://" + URLHostName() : GetText(txUpdateServer);
        ShowMessageText(FormatText(txHostUnreachable, {host}), MB_ICONERROR);
    }
    StopTransfer();
}

void TauZuvuDirodezi::EngineHTTPError(int errorCode) {
    if (infoFileMode_)
        NoInfoFile();
    else
        FileLost(errorCode);
}

// The run ended without output: for a release file, one that could not be
// written where it belongs (a folder the user may not write, a bad or too
// long name, a file held by another program). No HTTP error stands behind
// it, hence the code 0.
void TauZuvuDirodezi::EngineNoOutput() {
    if (infoFileMode_)
        NoInfoFile();
    else
        FileLost(0);
}

void TauZuvuDirodezi::NoInfoFile() {
    if (SignatureFetchFailed()) return;
    Signal(WaitFor::Check);
    OnNoInfoFile(this);
    if (Shows(mNoInfoFile)) ShowMessageText(GetText(txNoInfoFile), MB_ICONERROR);
}

void TauZuvuDirodezi::FileLost(int errorCode) {
    DiscardCurrentFile();
    bool continueUpgrade = false;
    OnLostFile(this, URL(), errorCode, continueUpgrade);
    if (aborted_) return;
    if (Shows(mLostFile)) continueUpgrade = AskSkipLostFile(URLFileName(), errorCode);
    // The question is modal to the wizard, but an owner's handler or a
    // closing application may still have aborted meanwhile.
    if (aborted_) return;
    if (continueUpgrade)
        DownloadNextFile(false);
    else
        AbortUpgrade();
}

void TauZuvuDirodezi::EnginePasswordRequest(const std::string& realm, bool& tryAgain) {
    OnPasswordRequest(this, realm, tryAgain);
    if (tryAgain || !Shows(mPasswordRequest)) return;
    tryAgain = AskPassword(*this, realm);
    if (!tryAgain) AbortUpgrade();
}

void TauZuvuDirodezi::ShowMessageText(const std::string& text, UINT icon) {
    ShowUpgraderMessage(*this, text, static_cast<int>(icon));
}

} // namespace qm
