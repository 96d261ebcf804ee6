#include "upgrader/http/custom_http_win.h"

#include "base/file_attributes.h"
#include "base/files.h"
#include "base/text_win.h"
#include "upgrader/http/http_rules.h"

namespace qm {
namespace {

constexpr TauFileAttributes kArchiveOnly{atrArchive};

} // namespace

const ClassInfo& TauCustomHTTP::StaticClassInfo() {
    // The engine publishes nothing itself; its descendant chooses what it
    // stores (see the upgrader).
    static const ClassInfo info("TauCustomHTTP", &TauLoginComponent::StaticClassInfo());
    return info;
}

TauCustomHTTP::TauCustomHTTP(TComponent* owner)
    : TauLoginComponent(owner),
      thread_(new TauCustomThread(this)),
      requestHeaders_(std::make_unique<TStringList>()),
      proxy_(std::make_unique<TauHTTPProxy>()),
      range_(std::make_unique<TauHTTPRange>()),
      timeouts_(std::make_unique<TauHTTPTimeouts>()),
      outputFileAttributes_(std::make_unique<TauOutputFileAttributes>()) {
    thread_->SetSubComponent(true);
    thread_->SetOnExecute([this](TObject*) { RunTransfer(); });
    thread_->SetOnFinish([this](TObject*) { Completion(); });
    thread_->SetOnException([this](TObject*) { OnThreadException(); });
    thread_->OnWaitTimeout = [this](TObject*, bool& terminate) { OnThreadWaitTimeout(terminate); };
}

TauCustomHTTP::~TauCustomHTTP() {
    BeginDestroy();
    // The worker goes first (killed and detached, see event_thread_win.h), so
    // nothing reads the settings while they are freed. A worker is never
    // suspended here: a thread stopped at an arbitrary point may hold a lock.
    delete thread_;
    thread_ = nullptr;
    timeouts_.reset();
    range_.reset();
    proxy_.reset();
    requestHeaders_.reset();
    ReleaseHandles();
    ReleaseOutput();
    outputFileAttributes_.reset();
}

void TauCustomHTTP::SetTransferBufferSize(int64_t v) {
    if (v < kMinTransferBufferSize) v = kMinTransferBufferSize;
    if (v > kMaxTransferBufferSize) v = kMaxTransferBufferSize;
    transferBufferSize_ = static_cast<int>(v);
}

std::string TauCustomHTTP::URLFileName() const { return URLFileNameOf(SplitURL(url_).path); }

std::string TauCustomHTTP::URLHostName() const { return SplitURL(url_).host; }

// ---- starting and stopping -----------------------------------------------------

bool TauCustomHTTP::TransferRange(uint32_t fromPosition, uint32_t toPosition, bool wait) {
    if (busy_) return false;
    busy_ = true;
    reading_ = true;
    transferRate_ = -1.0f;
    resumeStart_ = fromPosition;
    resumeEnd_ = toPosition;
    upload_ = false;
    return Start(wait);
}

bool TauCustomHTTP::Upload(std::unique_ptr<TMemoryStream> body, const std::string& headers, bool wait) {
    if (busy_) return false;
    busy_ = true;
    reading_ = true;
    transferRate_ = -1.0f;
    resumeStart_ = resumeEnd_ = 0;
    upload_ = true;
    data_ = body ? std::move(body) : std::make_unique<TMemoryStream>();
    uploadHeaders_ = headers;
    return Start(wait);
}

bool TauCustomHTTP::Start(bool wait) {
    ++runId_;
    // A handler may free the component: a weak reference tells.
    const ComponentRef<TauCustomHTTP> alive(this);
    bool started = false;
    try {
        if (wait) {
            const bool saved = thread_->WaitThread();
            thread_->SetWaitThread(true);
            started = thread_->Execute();
            if (alive) thread_->SetWaitThread(saved);
        } else {
            started = thread_->Execute();
        }
    } catch (...) {
        // No worker could be made: the run never began.
        if (alive) {
            ReleaseHandles();
            ReleaseOutput();
        }
        return false;
    }
    // Only a wait that ran out with Terminate left True comes back False: the
    // worker was ended and replaced, and no completion follows.
    if (!started && alive) {
        ReleaseHandles();
        ReleaseOutput();
    }
    return started;
}

void TauCustomHTTP::Abort(bool deleteOutputFile, bool immediately) {
    if (!Running()) return;
    deleteOnAbort_ = deleteOutputFile;
    TauEventThread* self = TauEventThread::Current();
    // From a handler on the worker itself the worker cannot end here; it
    // does so at its next checkpoint.
    if (immediately && !(self && self->Owner() == thread_)) {
        thread_->Stop(true);
        AbortCleanup(false);
        return;
    }
    thread_->Stop(false);
}

void TauCustomHTTP::AbortCleanup(bool onWorker) {
    ReleaseHandles();
    const bool wroteFile = fileOutput_;
    const std::string name = outputFileName_;
    ReleaseOutput();
    if (wroteFile && deleteOnAbort_) ForceDeleteFile(name);
    if (IsDestroying() || !OnAborted) return;
    if (onWorker)
        thread_->Synchronize([this] { OnAborted(this); });
    else
        OnAborted(this);
}

void TauCustomHTTP::Checkpoint() {
    TauEventThread* self = TauEventThread::Current();
    if (!self || !self->Terminated()) return;
    AbortCleanup(true);
    // The worker ends here: no completion follows.
    thread_->Stop(true);
}

void TauCustomHTTP::ReleaseOutput() {
    data_.reset();
    if (fileOutput_ && outputFileAttributes_) {
        const TauFileAttributes incomplete = outputFileAttributes_->Incomplete();
        if (!(incomplete == kArchiveOnly)) ApplyFileAttributes(outputFileName_, incomplete);
    }
    fileOutput_ = false;
    reading_ = false;
    busy_ = false;
}

void TauCustomHTTP::ReleaseHandles() {
    // Reverse order of opening.
    localFile_.Reset();
    request_.Reset();
    connection_.Reset();
    session_.Reset();
}

// ---- window-thread ends of a run ------------------------------------------------

void TauCustomHTTP::OnThreadException() {
    if (!IsDestroying()) OnAnyError(this);
}

void TauCustomHTTP::OnThreadWaitTimeout(bool& terminate) {
    terminate = true;
    OnWaitTimeoutExpired(this, terminate);
}

void TauCustomHTTP::Completion() {
    const unsigned run = runId_;
    const ComponentRef<TauCustomHTTP> alive(this);
    try {
        CompleteRun();
    } catch (...) {
        // A handler's error must not leave the run busy for good: no later
        // run could start. The thread component reports the error.
        if (alive && runId_ == run) ReleaseOutput();
        throw;
    }
}

void TauCustomHTTP::CompleteRun() {
    const unsigned run = runId_;
    const ComponentRef<TauCustomHTTP> alive(this);
    // A handler may start the next run (the upgrader does so from OnDone and
    // OnCancelled): that run's state is then not this completion's to touch.
    const auto sameRun = [&] { return alive && runId_ == run; };

    ReleaseHandles();
    if (data_) data_->SetPosition(0);
    reading_ = false;
    const bool continued = continueDownload_;
    std::string doomed;
    if (continued) {
        if (success_ && !data_) {
            OnAnyError(this);
            if (!alive) return;
            OnNoOutput(this);
            if (sameRun()) busy_ = false;
            return;
        }
        if (success_) {
            if (fileOutput_) {
                ReleaseOutput();
                const TauFileAttributes complete = outputFileAttributes_->Complete();
                if (!(outputFileAttributes_->Incomplete() == complete))
                    ApplyFileAttributes(outputFileName_, complete);
            }
            OnDone(this, contentType_, bytesTransferred_ + resumeStart_, data_.get());
        } else {
            if (BodyStatus()) {
                OnDoneInterrupted(this, contentType_, contentLength_, bytesTransferred_, data_.get());
            } else if (statusCode_ == -1) {
                OnConnectionFailed(this);
            } else {
                if (fileOutput_) doomed = outputFileName_;
                OnHTTPError(this, statusCode_, data_.get());
            }
            if (!alive) return;
            OnAnyError(this);
        }
        if (!alive) return;
    }
    if (sameRun()) ReleaseOutput();
    if (!doomed.empty() && (sameRun() || outputFileName_ != doomed)) ForceDeleteFile(doomed);
    if (!continued) OnCancelled(this);
}

// ---- status notifications -------------------------------------------------------

void CALLBACK TauCustomHTTP::StatusCallback(HINTERNET, DWORD_PTR context, DWORD status, void* info, DWORD length) {
    if (!context) return;
    // Only a worker of this component reports, and only while it may still
    // touch the component: a killed worker's component may be gone.
    TauEventThread* self = TauEventThread::Current();
    if (!self || !self->TryEnterGate()) return;
    auto* engine = reinterpret_cast<TauCustomHTTP*>(context);
    if (self->Owner() && self->Owner()->Owner() == engine) {
        try {
            engine->OnStatus(status, info, length);
        } catch (...) {
            // Raised inside WinInet, which cannot carry it on: dropped.
        }
    }
    self->LeaveGate();
}

void TauCustomHTTP::OnStatus(DWORD status, void* info, DWORD length) {
    if (OnStatusChange) OnStatusChange(this, static_cast<int>(status), StatusText(static_cast<int>(status)));
    if (status != INTERNET_STATUS_REDIRECT || !info) return;
    // The new URL, zero-terminated within the given length (in bytes).
    const auto* text = static_cast<const wchar_t*>(info);
    const size_t limit = length / sizeof(wchar_t);
    size_t n = 0;
    while (n < limit && text[n]) ++n;
    OnRedirected(this, Narrow(text, static_cast<int>(n)));
}

} // namespace qm
