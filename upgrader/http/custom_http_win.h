#pragma once
// TauCustomHTTP: one HTTP(S) transfer per run over WinInet, or one local file
// read for a "file" URL, on the worker thread of its TauCustomThread. The
// body goes to memory or to an output file; headers, progress and the outcome
// are reported through events, most of them on the window thread.
//
// Error policy: nothing raises out of Transfer, TransferRange or Abort. Every
// failure of a run ends in exactly one of OnConnectionFailed, OnHTTPError,
// OnDoneInterrupted or OnNoOutput (each followed by OnAnyError), in
// OnCancelled, in OnAborted, or in OnWaitTimeoutExpired.
//
// A descendant (the upgrader) sets the properties, calls Transfer / Abort /
// ReleaseOutput and assigns the events, normally in its own constructor.
// Handlers of synchronized and completion events may start the next transfer,
// abort, or free the component.
#include <windows.h>
#include <wininet.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/crypto_types.h"
#include "base/date_time.h"
#include "base/handles_win.h"
#include "base/inet_handle_win.h"
#include "framework/stream.h"
#include "framework/string_list.h"
#include "upgrader/http/custom_thread_win.h"
#include "upgrader/http/http_options.h"
#include "upgrader/http/http_settings.h"
#include "upgrader/http/login_component.h"
#include "upgrader/http/url_split_win.h"

namespace qm {

class Sha256Hasher;

using TauHTTPBeforeSendRequestEvent = Event<TObject* /*Sender*/, HINTERNET /*Request*/>;
using TauHTTPHeaderInfoEvent =
    Event<TObject* /*Sender*/, int /*StatusCode*/, const std::string& /*RawHeaders*/,
          const std::string& /*ContentType*/, const std::string& /*ContentLanguage*/,
          const std::string& /*ContentEncoding*/, int64_t /*ContentLength*/, const std::string& /*Location*/,
          TDateTime /*Date*/, TDateTime /*LastModified*/, TDateTime /*Expires*/, const std::string& /*ETag*/,
          bool& /*ContinueDownload*/>;
using TauHTTPProgressEvent =
    Event<TObject* /*Sender*/, const std::string& /*ContentType*/, int64_t /*FileSize*/, int64_t /*BytesRead*/,
          int /*ElapsedTime*/, int /*EstimatedTimeLeft*/, uint8_t /*PercentsDone*/, float /*TransferRate*/,
          TStream* /*Data*/>;
using TauHTTPUploadProgressEvent =
    Event<TObject* /*Sender*/, int64_t /*FileSize*/, int64_t /*BytesSent*/, int /*ElapsedTime*/,
          int /*EstimatedTimeLeft*/, uint8_t /*PercentsDone*/, float /*TransferRate*/>;
using TauHTTPStatusChangeEvent = Event<TObject* /*Sender*/, int /*StatusID*/, const std::string& /*StatusStr*/>;
using TauHTTPRedirectedEvent = Event<TObject* /*Sender*/, const std::string& /*NewURL*/>;
using TauHTTPPasswordRequestEvent = Event<TObject* /*Sender*/, const std::string& /*Realm*/, bool& /*TryAgain*/>;
using TauHTTPProxyAuthenticationEvent =
    Event<TObject* /*Sender*/, std::string& /*ProxyUsername*/, std::string& /*ProxyPassword*/, bool& /*TryAgain*/>;
using TauHTTPDoneEvent =
    Event<TObject* /*Sender*/, const std::string& /*ContentType*/, int64_t /*FileSize*/, TStream* /*Data*/>;
using TauHTTPDoneInterruptedEvent = Event<TObject* /*Sender*/, const std::string& /*ContentType*/,
                                          int64_t /*FileSize*/, int64_t /*BytesRead*/, TStream* /*Data*/>;
using TauHTTPErrorEvent = Event<TObject* /*Sender*/, int /*ErrorCode*/, TStream* /*Data*/>;
using TauHTTPWaitTimeoutEvent = Event<TObject* /*Sender*/, bool& /*Terminate*/>;

// TransferBufferSize's range.
constexpr int kMinTransferBufferSize = 255;
constexpr int kMaxTransferBufferSize = 2147483647;

class TauCustomHTTP : public TauLoginComponent {
    QM_CLASS_INFO
public:
    // The agent name unless one is set.
    static constexpr const char* kDefaultAgent = "TauCustomHTTP (Quillmark Web Install)";
    static constexpr const char* kDefaultAcceptTypes = "text/html, */*";

    explicit TauCustomHTTP(TComponent* owner);
    ~TauCustomHTTP() override;

    // ---- operations ------------------------------------------------------
    bool Transfer(bool wait = false) { return TransferRange(0, 0, wait); }
    // Starts a run; False when one is still busy (nothing else happens), or
    // when the caller waited, the wait ran out and Terminate was left True.
    bool TransferRange(uint32_t fromPosition, uint32_t toPosition, bool wait = false);
    // Sends body (with headers, e.g. its Content-Type) as the body of a POST
    // written block by block with upload progress. False when busy.
    bool Upload(std::unique_ptr<TMemoryStream> body, const std::string& headers, bool wait = false);
    // Nothing unless Running. Immediately: the worker is ended now and the
    // clean-up runs here; otherwise at the worker's next checkpoint.
    void Abort(bool deleteOutputFile, bool immediately);
    void ReleaseOutput();
    void ReleaseHandles();

    // ---- settings --------------------------------------------------------
    TStringList& RequestHeaders() { return *requestHeaders_; }
    const std::string& AcceptTypes() const { return acceptTypes_; }
    void SetAcceptTypes(const std::string& v) { acceptTypes_ = v; }
    const std::string& Agent() const { return agent_; }
    void SetAgent(const std::string& v) { agent_ = v; }
    const std::string& OutputFileName() const { return outputFileName_; }
    void SetOutputFileName(const std::string& v) { outputFileName_ = v; }
    TauOutputFileAttributes* OutputFileAttributes() { return outputFileAttributes_.get(); }
    const std::string& URL() const { return url_; }
    void SetURL(const std::string& v) { url_ = v; }
    const std::string& POSTData() const { return postData_; }
    void SetPOSTData(const std::string& v) { postData_ = v; }
    const std::string& Referer() const { return referer_; }
    void SetReferer(const std::string& v) { referer_ = v; }
    TauCacheOptions CacheOptions() const { return cacheOptions_; }
    void SetCacheOptions(TauCacheOptions v) { cacheOptions_ = v; }
    TauInternetOptions InternetOptions() const { return internetOptions_; }
    void SetInternetOptions(TauInternetOptions v) { internetOptions_ = v; }
    TauHTTPRange* Range() { return range_.get(); }
    TauHTTPTimeouts* Timeouts() { return timeouts_.get(); }
    int TransferBufferSize() const { return transferBufferSize_; }
    // Values outside 255 .. 2147483647 are brought into that range.
    void SetTransferBufferSize(int64_t v);
    TauHTTPRequestMethod RequestMethod() const { return requestMethod_; }
    void SetRequestMethod(TauHTTPRequestMethod v) { requestMethod_ = v; }
    TauHTTPProxy* Proxy() { return proxy_.get(); }
    bool AutoGoOnline() const { return autoGoOnline_; }
    void SetAutoGoOnline(bool v) { autoGoOnline_ = v; }
    bool WorkOffline() const { return workOffline_; }
    void SetWorkOffline(bool v) { workOffline_ = v; }
    TThreadPriority ThreadPriority() const { return thread_->Priority(); }
    void SetThreadPriority(TThreadPriority v) { thread_->SetPriority(v); }
    bool WaitThread() const { return thread_->WaitThread(); }
    void SetWaitThread(bool v) { thread_->SetWaitThread(v); }
    uint32_t WaitTimeout() const { return thread_->WaitTimeout(); }
    void SetWaitTimeout(uint32_t v) { thread_->SetWaitTimeout(v); }

    // ---- read-only state -------------------------------------------------
    bool Running() const { return thread_->Running(); }
    bool Busy() const { return busy_; }
    std::string URLFileName() const;
    std::string URLHostName() const;
    int StatusCode() const { return statusCode_; }
    const std::string& ContentType() const { return contentType_; }
    int64_t ContentLength() const { return contentLength_; }
    int64_t BytesTransferred() const { return bytesTransferred_; }
    TStream* Data() const { return data_.get(); }
    // Where the last run's body began in its output file: the resume start
    // asked for, or 0 when the server sent the whole resource instead.
    uint32_t ResumeStart() const { return resumeStart_; }

    // A checked body (limit 0 or more): its SHA-256 is computed block by block
    // as it arrives, and a body that runs past limit bytes is cut off before
    // the block that would pass it and fails the run (BodyTooLong), with or
    // without an announced length. Set for the runs to come; -1 turns it off.
    void SetCheckedBody(int64_t limit) { checkedBodyLimit_ = limit; }
    bool BodyTooLong() const { return bodyTooLong_; }
    // The SHA-256 of the last run's whole body; false when it was not
    // hashed whole from its first byte (no check set, a failed run, the
    // kept part of a resumed file unreadable). A resumed file's body is the
    // whole file: the part it kept is hashed first.
    bool BodyDigest(Sha256Digest& digest) const {
        if (!bodyHashed_) return false;
        digest = bodyDigest_;
        return true;
    }
    TauCustomThread& Thread() { return *thread_; }

    // ---- events ----------------------------------------------------------
    TauHTTPBeforeSendRequestEvent OnBeforeSendRequest;   // worker
    TauHTTPHeaderInfoEvent OnHeaderInfo;                 // synchronized
    TauHTTPProgressEvent OnProgress;                     // synchronized
    TauHTTPUploadProgressEvent OnUploadProgress;         // synchronized
    TauHTTPStatusChangeEvent OnStatusChange;             // worker
    TauHTTPRedirectedEvent OnRedirected;                 // worker
    TauHTTPPasswordRequestEvent OnPasswordRequest;       // synchronized
    TauHTTPProxyAuthenticationEvent OnProxyAuthenticationRequest;  // synchronized
    TauHTTPDoneEvent OnDone;                             // completion
    TauHTTPDoneInterruptedEvent OnDoneInterrupted;       // completion
    TNotifyEvent OnConnectionFailed;                     // completion
    TauHTTPErrorEvent OnHTTPError;                       // completion
    TNotifyEvent OnNoOutput;                             // completion
    TNotifyEvent OnAnyError;                             // completion (synchronized for a worker error)
    TNotifyEvent OnCancelled;                            // completion
    TNotifyEvent OnAborted;                              // synchronized or direct
    TauHTTPWaitTimeoutEvent OnWaitTimeoutExpired;        // window thread

private:
    // How the send loop left.
    enum class SendOutcome { Body, Done, Restart };
    enum class BodyOutcome { Done, Restart };

    bool Start(bool wait);
    // The worker's sequence (OnExecute) and its parts, all on the worker.
    void RunTransfer();
    void ResetRunState();
    bool OpenSession();
    bool OpenConnection(const URLParts& url, const std::string& user, const std::string& password);
    bool OpenRequest(const URLParts& url, const std::string& extra);
    void SetRequestOptions();
    bool AddRequestHeaders(const std::string& rangeLine);
    SendOutcome SendLoop();
    bool SendOnce();
    bool SendUpload();
    bool QueryStatus();
    SendOutcome RetryWholeResource();
    void AnswerServerLogin();
    void AnswerProxyLogin();
    // False when a resumed request was answered with a part that does not
    // begin where the file stops.
    bool ReadResponseHeaders();
    // Adds the first resume start bytes of the output file to hasher.
    bool HashKeptPart(Sha256Hasher& hasher);
    bool FireHeaderInfo();
    BodyOutcome ReadBody();
    // Step 8.2: false ends the run (no output at all).
    enum class OutputOutcome { Ready, NoOutput, Restart };
    OutputOutcome OpenOutput();
    bool ReadBlock(std::vector<uint8_t>& buffer, DWORD& count);
    void RunLocalFile(const URLParts& url);
    void FireProgress();
    void RestartRun();
    // Queries one header into text; false when absent or too long (4096 bytes).
    bool QueryHeader(DWORD info, std::string& text) const;
    // Opens a WinInet handle outside the worker's gate; a handle that arrives
    // after the worker was killed is closed right away.
    template <class Open>
    HINTERNET OpenBlocking(Open open);

    void Checkpoint();
    void AbortCleanup(bool onWorker);
    void Completion();
    void CompleteRun();
    // 200, or 206 when a range was asked for.
    bool BodyStatus() const { return statusCode_ == 200 || (statusCode_ == 206 && rangeAsked_); }
    void OnThreadException();
    void OnThreadWaitTimeout(bool& terminate);
    static void CALLBACK StatusCallback(HINTERNET handle, DWORD_PTR context, DWORD status, void* info,
                                        DWORD length);
    void OnStatus(DWORD status, void* info, DWORD length);

    // Owned settings and parts.
    TauCustomThread* thread_;
    std::unique_ptr<TStringList> requestHeaders_;
    std::unique_ptr<TauHTTPProxy> proxy_;
    std::unique_ptr<TauHTTPRange> range_;
    std::unique_ptr<TauHTTPTimeouts> timeouts_;
    std::unique_ptr<TauOutputFileAttributes> outputFileAttributes_;

    std::string acceptTypes_ = kDefaultAcceptTypes;
    std::string agent_ = kDefaultAgent;
    std::string outputFileName_;
    std::string url_;
    std::string postData_;
    std::string referer_;
    TauCacheOptions cacheOptions_ = kDefaultCacheOptions;
    TauInternetOptions internetOptions_ = kDefaultInternetOptions;
    int transferBufferSize_ = 4096;
    bool upload_ = false;
    TauHTTPRequestMethod requestMethod_ = rmAutoDetect;
    bool autoGoOnline_ = false;
    bool workOffline_ = false;

    // Transfer state.
    std::atomic<bool> reading_{false};
    std::atomic<bool> busy_{false};
    std::unique_ptr<TStream> data_;
    bool success_ = false;
    bool tryAgain_ = false;
    bool fileOutput_ = false;
    bool continueDownload_ = true;
    bool deleteOnAbort_ = false;
    int runBufferSize_ = 4096;
    int64_t checkedBodyLimit_ = -1;
    bool bodyTooLong_ = false;
    bool bodyHashed_ = false;
    Sha256Digest bodyDigest_{};
    int64_t contentLength_ = 0;
    int64_t bytesTransferred_ = 0;
    DWORD startTick_ = 0;
    uint32_t resumeStart_ = 0;
    uint32_t resumeEnd_ = 0;
    // The request of this attempt asked for a byte range: only then is a 206
    // answer a body to keep.
    bool rangeAsked_ = false;
    std::string uploadHeaders_;
    std::string verb_;
    InetHandle session_;
    InetHandle connection_;
    InetHandle request_;
    FileHandle localFile_;
    // The header record.
    std::string rawHeaders_, contentType_, contentLanguage_, contentEncoding_, location_, etag_;
    TDateTime date_ = 0, lastModified_ = 0, expires_ = 0;
    // Progress figures.
    uint8_t percentDone_ = 0;
    int elapsedSeconds_ = 0;
    int estimatedSecondsLeft_ = 0;
    float transferRate_ = -1.0f;
    int statusCode_ = -1;

    // Counts the starts: a completion whose handlers started the next run
    // leaves that run's state alone.
    unsigned runId_ = 0;
};

} // namespace qm
