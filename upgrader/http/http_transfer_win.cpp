// The worker's side of TauCustomHTTP: the transfer sequence from opening the
// session to the end of the body. Everything here runs on the worker thread
// inside its gate (see event_thread_win.h); a blocking call leaves the gate
// and touches only the worker's own locals (handle values, buffers), never
// the component, so that a killed worker can finish its call in peace.
#include <algorithm>
#include <climits>
#include <optional>

#include "base/background_sha256_win.h"
#include "base/file_attributes.h"
#include "base/late_wininet_win.h"
#include "base/text_win.h"
#include "upgrader/http/custom_http_win.h"
#include "upgrader/http/file_stream_win.h"
#include "upgrader/http/http_rules.h"
#include "upgrader/http/network_rules.h"
#include "upgrader/util/http_date.h"

namespace qm {
namespace {

constexpr TauFileAttributes kArchiveOnly{atrArchive};
// A header value of up to 4096 characters is read; the query counts in bytes
// of wide characters.
constexpr DWORD kHeaderBufferChars = 4096;
// Redirects one run follows itself before the next one counts as an error.
constexpr int kMaxRedirects = 10;

bool IsBodyStatus(int status) { return status == 200 || status == 206; }

void SetStringOption(HINTERNET h, DWORD option, const std::string& value) {
    const std::wstring wide = Widen(value);
    late::InternetSetOptionW(h, option, const_cast<wchar_t*>(wide.c_str()), static_cast<DWORD>(wide.size()));
}

void SetNumberOption(HINTERNET h, DWORD option, DWORD value) {
    late::InternetSetOptionW(h, option, &value, sizeof(value));
}

} // namespace

template <class Open>
HINTERNET TauCustomHTTP::OpenBlocking(Open open) {
    HINTERNET h = nullptr;
    try {
        thread_->Blocking([&] { h = open(); });
    } catch (const ThreadKilled&) {
        // Nobody else knows this handle: close it before unwinding.
        if (h) InetHandle::Close(h);
        throw;
    }
    return h;
}

void TauCustomHTTP::ResetRunState() {
    statusCode_ = -1;
    contentType_.clear();
    runBufferSize_ = transferBufferSize_;
    startTick_ = GetTickCount();
    continueDownload_ = true;
    success_ = false;
    tryAgain_ = false;
    fileOutput_ = false;
    rangeAsked_ = false;
    contentLength_ = 0;
    bytesTransferred_ = 0;
    rawHeaders_.clear();
    contentLanguage_.clear();
    contentEncoding_.clear();
    location_.clear();
    etag_.clear();
    date_ = lastModified_ = expires_ = 0;
}

void TauCustomHTTP::RunTransfer() {
    ResetRunState();
    runURL_ = url_;
    redirects_ = 0;
    const URLParts first = SplitURL(runURL_);
    Checkpoint();
    // Nothing is requested at all: the run fails as an unreachable host.
    if (webOnly_ && !IsWebScheme(first.scheme)) return;
    if (first.scheme == "file") {
        RunLocalFile(first);
        return;
    }
    if (!OpenSession()) return;
    for (;;) {
        const URLParts url = SplitURL(runURL_);
        const std::string extra = EncodeURLExtra(url.extra);
        Checkpoint();
        if (!OpenConnection(url)) return;
        Checkpoint();
        verb_ = ChooseVerb(requestMethod_, !postData_.empty(), upload_);
        if (!OpenRequest(url, extra)) return;
        Checkpoint();
        SetRequestOptions();
        const std::string rangeLine = RangeLine(resumeStart_, resumeEnd_, range_->StartRange(), range_->EndRange());
        // A 206 to a request without a range is some other resource's part,
        // never the whole file.
        rangeAsked_ = !rangeLine.empty();
        // A failure here ends the run with success still set: no output.
        if (!AddRequestHeaders(rangeLine)) return;
        const SendOutcome sent = SendLoop();
        if (sent == SendOutcome::Done) return;
        if (sent == SendOutcome::Redirect) {
            request_.Reset();
            connection_.Reset();
            continue;
        }
        if (sent == SendOutcome::Body && ReadBody() == BodyOutcome::Done) return;
        RestartRun();
    }
}

bool TauCustomHTTP::OpenSession() {
    const TauHTTPAccessType access = proxy_->AccessType();
    const std::wstring agent = Widen(agent_);
    std::wstring proxyName, bypass;
    const wchar_t* proxyArg = nullptr;
    const wchar_t* bypassArg = nullptr;
    if (access == atUseProxy) {
        proxyName = Widen(ProxyName(proxy_->ProxyServer(), proxy_->ProxyPort()));
        proxyArg = proxyName.c_str();
        bypass = Widen(proxy_->ProxyBypass());
        if (!bypass.empty()) bypassArg = bypass.c_str();
    }
    const DWORD accessType = OpenAccessType(access);
    const DWORD flags = workOffline_ ? inet::kFlagOffline : 0;
    HINTERNET session =
        OpenBlocking([&] { return late::InternetOpenW(agent.c_str(), accessType, proxyArg, bypassArg, flags); });
    session_.Reset(session);
    if (session) late::InternetSetStatusCallbackW(session, &TauCustomHTTP::StatusCallback);
    success_ = session != nullptr;
    return success_;
}

bool TauCustomHTTP::LoginAllowedFor(const URLParts& url) const {
    if (loginURL_.empty()) return true;
    const URLParts login = SplitURL(loginURL_);
    // A login URL that names no host lets the login go nowhere.
    return !login.host.empty() && LoginAllowed(login.host, login.port, url.host, url.port);
}

bool TauCustomHTTP::OpenConnection(const URLParts& url) {
    const HINTERNET session = session_.Get();
    const std::wstring host = Widen(url.host);
    const bool stored = LoginAllowedFor(url);
    const std::wstring u = Widen(!url.user.empty() ? url.user : stored ? HTTPUsername() : std::string());
    const std::wstring p = Widen(!url.password.empty() ? url.password : stored ? HTTPPassword() : std::string());
    const auto port = static_cast<INTERNET_PORT>(url.port);
    const auto context = reinterpret_cast<DWORD_PTR>(this);
    HINTERNET connection = OpenBlocking([&] {
        return late::InternetConnectW(session, host.c_str(), port, u.empty() ? nullptr : u.c_str(),
                                      p.empty() ? nullptr : p.c_str(), INTERNET_SERVICE_HTTP, 0, context);
    });
    connection_.Reset(connection);
    success_ = connection != nullptr;
    return success_;
}

bool TauCustomHTTP::OpenRequest(const URLParts& url, const std::string& extra) {
    const HINTERNET connection = connection_.Get();
    const std::wstring verb = Widen(verb_);
    const std::wstring object = Widen(url.path + extra);
    const std::wstring referer = Widen(referer_);
    const std::wstring accept = Widen(acceptTypes_);
    const wchar_t* acceptList[] = {accept.c_str(), nullptr};
    DWORD flags = RequestFlags(cacheOptions_, internetOptions_, url.scheme == "https");
    // Where a redirect leads is checked before anything is sent there.
    if (webOnly_) flags |= INTERNET_FLAG_NO_AUTO_REDIRECT;
    HINTERNET request = OpenBlocking([&] {
        // Referer: an empty text is passed as such, not as a missing value.
        return late::HttpOpenRequestW(connection, verb.c_str(), object.c_str(), nullptr, referer.c_str(), acceptList,
                                      flags, 0);
    });
    request_.Reset(request);
    success_ = request != nullptr;
    return success_;
}

void TauCustomHTTP::SetRequestOptions() {
    const HINTERNET request = request_.Get();
    if (proxy_->AccessType() != atDirect && !proxy_->ProxyUsername().empty() && !proxy_->ProxyPassword().empty()) {
        SetStringOption(request, INTERNET_OPTION_PROXY_USERNAME, proxy_->ProxyUsername());
        SetStringOption(request, INTERNET_OPTION_PROXY_PASSWORD, proxy_->ProxyPassword());
    }
    if (timeouts_->ConnectTimeout()) SetNumberOption(request, INTERNET_OPTION_CONNECT_TIMEOUT, timeouts_->ConnectTimeout());
    if (timeouts_->ReceiveTimeout()) SetNumberOption(request, INTERNET_OPTION_RECEIVE_TIMEOUT, timeouts_->ReceiveTimeout());
    if (timeouts_->SendTimeout()) SetNumberOption(request, INTERNET_OPTION_SEND_TIMEOUT, timeouts_->SendTimeout());
    if (internetOptions_.Contains(ioIgnoreUnknownCertificateAuthority))
        SetNumberOption(request, INTERNET_OPTION_SECURITY_FLAGS, inet::kSecurityIgnoreUnknownCA);
    if (autoGoOnline_) {
        DWORD state = 0, size = sizeof(state);
        if (late::InternetQueryOptionW(nullptr, INTERNET_OPTION_CONNECTED_STATE, &state, &size) &&
            (state & INTERNET_STATE_DISCONNECTED_BY_USER)) {
            const std::wstring url = Widen(url_);
            thread_->Blocking(
                [&] { late::InternetGoOnlineW(const_cast<wchar_t*>(url.c_str()), GetDesktopWindow(), 0); });
        }
    }
    OnBeforeSendRequest(this, request);
}

bool TauCustomHTTP::AddRequestHeaders(const std::string& rangeLine) {
    const std::string text = RequestHeaderText(requestHeaders_->Lines(), rangeLine);
    if (text.empty()) return true;
    const std::wstring wide = Widen(text);
    const DWORD mode = statusCode_ == 416 ? HTTP_ADDREQ_FLAG_REPLACE : HTTP_ADDREQ_FLAG_ADD;
    return late::HttpAddRequestHeadersW(request_.Get(), wide.c_str(), static_cast<DWORD>(wide.size()), mode) != FALSE;
}

bool TauCustomHTTP::QueryHeader(DWORD info, std::string& text) const {
    std::vector<wchar_t> buffer(kHeaderBufferChars);
    DWORD size = kHeaderBufferChars * sizeof(wchar_t);
    if (!request_ || !late::HttpQueryInfoW(request_.Get(), info, buffer.data(), &size, nullptr)) return false;
    text = Narrow(buffer.data(), static_cast<int>(size / sizeof(wchar_t)));
    return true;
}

// ---- sending --------------------------------------------------------------------

TauCustomHTTP::SendOutcome TauCustomHTTP::SendLoop() {
    for (;;) {
        Checkpoint();
        tryAgain_ = false;
        if (upload_ && verb_ == "POST") {
            if (!SendUpload()) {
                data_.reset();
                return SendOutcome::Done;
            }
            if (tryAgain_) continue;
        } else if (!SendOnce()) {
            data_.reset();
            return SendOutcome::Done;
        }
        Checkpoint();
        if (!QueryStatus()) return SendOutcome::Done;
        if (webOnly_ && IsRedirectStatus(statusCode_) && FollowRedirect()) return SendOutcome::Redirect;
        if (statusCode_ == 416 && resumeStart_ != 0) return RetryWholeResource();
        // A host that may not have the stored login is not asked for one.
        if (statusCode_ == 401 && OnPasswordRequest && LoginAllowedFor(SplitURL(runURL_))) AnswerServerLogin();
        if (statusCode_ == 407 && OnProxyAuthenticationRequest) AnswerProxyLogin();
        if (tryAgain_) continue;
        data_.reset();  // the upload stream, when there was one
        Checkpoint();
        if (!ReadResponseHeaders()) return SendOutcome::Restart;
        if (!FireHeaderInfo()) return SendOutcome::Done;
        return SendOutcome::Body;
    }
}

bool TauCustomHTTP::SendOnce() {
    const HINTERNET request = request_.Get();
    BOOL sent;
    if (verb_ == "POST") {
        static const wchar_t kFormType[] = L"Content-Type: application/x-www-form-urlencoded";
        std::string body = postData_;
        sent = thread_->Blocking([&] {
            return late::HttpSendRequestW(request, kFormType, 47, body.empty() ? nullptr : body.data(),
                                          static_cast<DWORD>(body.size()));
        });
    } else {
        sent = thread_->Blocking([&] { return late::HttpSendRequestW(request, nullptr, 0, nullptr, 0); });
    }
    success_ = sent != FALSE;
    return success_;
}

bool TauCustomHTTP::SendUpload() {
    auto* body = dynamic_cast<TMemoryStream*>(data_.get());
    contentLength_ = body ? body->Size() : 0;
    const HINTERNET request = request_.Get();
    const std::wstring headers = Widen(uploadHeaders_);
    INTERNET_BUFFERSW buffers{};
    buffers.dwStructSize = sizeof(buffers);
    buffers.lpcszHeader = headers.empty() ? nullptr : headers.c_str();
    buffers.dwHeadersLength = buffers.dwHeadersTotal = static_cast<DWORD>(headers.size());
    buffers.dwBufferTotal = static_cast<DWORD>(contentLength_);
    const BOOL begun =
        thread_->Blocking([&] { return late::HttpSendRequestExW(request, &buffers, nullptr, HSR_INITIATE, 0); });
    success_ = begun != FALSE;
    if (!success_) return false;
    if (body) body->SetPosition(0);
    bytesTransferred_ = 0;
    // Each block is copied out first: a killed worker may still be writing
    // after the component has freed the stream.
    std::vector<uint8_t> block(static_cast<size_t>(runBufferSize_));
    while (body) {
        Checkpoint();
        const int length = static_cast<int>(std::min<int64_t>(runBufferSize_, contentLength_ - bytesTransferred_));
        if (length <= 0) break;
        std::copy_n(body->Memory() + bytesTransferred_, length, block.begin());
        DWORD written = 0;
        const BOOL ok = thread_->Blocking(
            [&] { return late::InternetWriteFile(request, block.data(), static_cast<DWORD>(length), &written); });
        if (!ok || written == 0) break;
        bytesTransferred_ += written;
        if (OnUploadProgress) {
            const ProgressFigures f = ComputeProgress(bytesTransferred_, contentLength_, 0, GetTickCount() - startTick_);
            percentDone_ = f.percentDone;
            elapsedSeconds_ = f.elapsedSeconds;
            estimatedSecondsLeft_ = f.estimatedSecondsLeft;
            transferRate_ = f.transferRate;
            thread_->Synchronize([&] {
                OnUploadProgress(this, contentLength_, bytesTransferred_, f.elapsedSeconds, f.estimatedSecondsLeft,
                                 f.percentDone, f.transferRate);
            });
        }
    }
    DWORD error = 0;
    const BOOL ended = thread_->Blocking([&] {
        const BOOL r = late::HttpEndRequestW(request, nullptr, 0, 0);
        error = r ? 0 : GetLastError();
        return r;
    });
    if (!ended && error == ERROR_INTERNET_FORCE_RETRY) tryAgain_ = true;
    return true;
}

bool TauCustomHTTP::QueryStatus() {
    std::string text;
    success_ = QueryHeader(HTTP_QUERY_STATUS_CODE, text);
    if (success_) statusCode_ = HeaderNumber(text);
    return success_;
}

TauCustomHTTP::SendOutcome TauCustomHTTP::RetryWholeResource() {
    // The resume start lies at or past the end: ask for everything once more
    // to learn the whole size.
    Checkpoint();
    AddRequestHeaders("RANGE: bytes=0-\r\n");
    const HINTERNET request = request_.Get();
    const BOOL sent = thread_->Blocking([&] { return late::HttpSendRequestW(request, nullptr, 0, nullptr, 0); });
    Checkpoint();
    int64_t fullSize = 0;
    std::string text;
    if (sent && QueryHeader(HTTP_QUERY_STATUS_CODE, text) && IsBodyStatus(HeaderNumber(text)) &&
        QueryHeader(HTTP_QUERY_CONTENT_LENGTH, text))
        fullSize = std::max<int64_t>(0, HeaderLength(text));
    if (fullSize == static_cast<int64_t>(resumeStart_)) {
        // The output is complete already: success without an output stream.
        success_ = true;
        return SendOutcome::Done;
    }
    return SendOutcome::Restart;
}

bool TauCustomHTTP::FollowRedirect() {
    // Without automatic redirects a 3xx is the answer, as WinInet gives it.
    if (internetOptions_.Contains(ioNoAutoRedirect) || verb_ != "GET" || redirects_ >= kMaxRedirects) return false;
    std::string location;
    if (!QueryHeader(HTTP_QUERY_LOCATION, location) || location.empty()) return false;
    const std::wstring base = Widen(runURL_);
    const std::wstring relative = Widen(location);
    std::vector<wchar_t> combined(INTERNET_MAX_URL_LENGTH + 1);
    DWORD length = static_cast<DWORD>(combined.size());
    if (!late::InternetCombineUrlW(base.c_str(), relative.c_str(), combined.data(), &length, 0)) return false;
    const std::string next = Narrow(combined.data(), static_cast<int>(length));
    if (!RedirectAllowed(runURL_, next, internetOptions_.Contains(ioIgnoreRedirectToHTTP))) return false;
    ++redirects_;
    runURL_ = next;
    // Reported as WinInet reports the redirects it follows.
    if (OnStatusChange) OnStatusChange(this, INTERNET_STATUS_REDIRECT, StatusText(INTERNET_STATUS_REDIRECT));
    OnRedirected(this, next);
    statusCode_ = -1;
    return true;
}

void TauCustomHTTP::AnswerServerLogin() {
    std::string value;
    contentType_ = QueryHeader(HTTP_QUERY_WWW_AUTHENTICATE, value) ? RealmOf(value) : std::string();
    thread_->Synchronize([this] { OnPasswordRequest(this, contentType_, tryAgain_); });
    SetStringOption(request_.Get(), INTERNET_OPTION_USERNAME, HTTPUsername());
    SetStringOption(request_.Get(), INTERNET_OPTION_PASSWORD, HTTPPassword());
}

void TauCustomHTTP::AnswerProxyLogin() {
    thread_->Synchronize([this] {
        OnProxyAuthenticationRequest(this, proxy_->ProxyUsername(), proxy_->ProxyPassword(), tryAgain_);
    });
    SetStringOption(request_.Get(), INTERNET_OPTION_PROXY_USERNAME, proxy_->ProxyUsername());
    SetStringOption(request_.Get(), INTERNET_OPTION_PROXY_PASSWORD, proxy_->ProxyPassword());
}

bool TauCustomHTTP::ReadResponseHeaders() {
    std::string text;
    if (QueryHeader(HTTP_QUERY_CONTENT_TYPE, text)) contentType_ = text;
    const int64_t length = QueryHeader(HTTP_QUERY_CONTENT_LENGTH, text) ? HeaderLength(text) : -1;
    if (length >= 0) {
        contentLength_ = length;
        success_ = true;
    } else {
        contentLength_ = 0;
        success_ = false;
    }
    // A server that ignores the range sends the whole resource, which is
    // then written from the beginning; a 200 is the whole resource whatever
    // else it says.
    if (!QueryHeader(HTTP_QUERY_CONTENT_RANGE, text) || statusCode_ == 200) {
        resumeStart_ = 0;
        return true;
    }
    // A part from elsewhere written at the resume start would leave a file
    // that is no copy of the resource: the run starts again from 0.
    return resumeStart_ == 0 || !BodyStatus() || ContentRangeStart(text) == static_cast<int64_t>(resumeStart_);
}

bool TauCustomHTTP::FireHeaderInfo() {
    if (!OnHeaderInfo) return true;
    const auto header = [this](DWORD info) {
        std::string text;
        return QueryHeader(info, text) ? text : std::string();
    };
    const auto date = [this](DWORD info) {
        std::string text;
        return QueryHeader(info, text) ? ParseHTTPDate(text) : TDateTime(0);
    };
    rawHeaders_ = header(HTTP_QUERY_RAW_HEADERS_CRLF);
    contentLanguage_ = header(HTTP_QUERY_CONTENT_LANGUAGE);
    contentEncoding_ = header(HTTP_QUERY_CONTENT_ENCODING);
    location_ = header(HTTP_QUERY_LOCATION);
    etag_ = header(HTTP_QUERY_ETAG);
    date_ = date(HTTP_QUERY_DATE);
    lastModified_ = date(HTTP_QUERY_LAST_MODIFIED);
    expires_ = date(HTTP_QUERY_EXPIRES);
    thread_->Synchronize([this] {
        OnHeaderInfo(this, statusCode_, rawHeaders_, contentType_, contentLanguage_, contentEncoding_,
                     contentLength_ + resumeStart_, location_, date_, lastModified_, expires_,
                     etag_, continueDownload_);
    });
    return continueDownload_;
}

// ---- the body -------------------------------------------------------------------

TauCustomHTTP::OutputOutcome TauCustomHTTP::OpenOutput() {
    if (BodyStatus() && !outputFileName_.empty()) {
        try {
            data_ = std::make_unique<TauFileStream>(outputFileName_, resumeStart_ == 0, true);
        } catch (const EFCreateError&) {
            // With a known length the run ends without output; without one
            // the body still arrives, in memory. The message is not shown.
            if (success_) {
                data_.reset();
                return OutputOutcome::NoOutput;
            }
            data_ = std::make_unique<TMemoryStream>();
            return OutputOutcome::Ready;
        }
        // Past the end of what is there would leave a hole: start again.
        if (resumeStart_ != 0 &&
            (static_cast<int64_t>(resumeStart_) > data_->Size() ||
             data_->Seek(resumeStart_, SeekOrigin::Begin) != static_cast<int64_t>(resumeStart_)))
            return OutputOutcome::Restart;
        const TauFileAttributes incomplete = outputFileAttributes_->Incomplete();
        if (!(incomplete == kArchiveOnly)) ApplyFileAttributes(outputFileName_, incomplete);
        fileOutput_ = true;
        return OutputOutcome::Ready;
    }
    auto memory = std::make_unique<TMemoryStream>();
    // Room for the whole body at once; the size itself grows with what
    // arrives, so an interrupted body is not padded.
    if (success_ && contentLength_ > 0) {
        try {
            memory->Reserve(contentLength_);
        } catch (const std::exception&) {
            // An announced length the process cannot hold: grow as it comes.
        }
    }
    data_ = std::move(memory);
    return OutputOutcome::Ready;
}

bool TauCustomHTTP::ReadBlock(std::vector<uint8_t>& buffer, DWORD& count) {
    count = 0;
    const DWORD size = static_cast<DWORD>(buffer.size());
    if (localFile_) {
        const HANDLE file = localFile_.Get();
        return thread_->Blocking([&] { return ReadFile(file, buffer.data(), size, &count, nullptr); }) != FALSE;
    }
    const HINTERNET request = request_.Get();
    if (!request) return false;
    return thread_->Blocking([&] { return late::InternetReadFile(request, buffer.data(), size, &count); }) != FALSE;
}

TauCustomHTTP::BodyOutcome TauCustomHTTP::ReadBody() {
    Checkpoint();
    switch (OpenOutput()) {
    case OutputOutcome::NoOutput: return BodyOutcome::Done;
    case OutputOutcome::Restart: return BodyOutcome::Restart;
    case OutputOutcome::Ready: break;
    }
    // Until the body has ended, the run is no success: an error raised while
    // reading must not leave the headers' verdict standing.
    success_ = false;
    bool overlapCheck = resumeStart_ != 0 && fileOutput_;
    bytesTransferred_ = 0;
    bodyTooLong_ = false;
    bodyHashed_ = false;
    // The hash is computed beside the reading, on a thread of its own. A
    // resumed body goes on from what the file kept, which is hashed first:
    // the digest is then that of the whole file.
    std::optional<BackgroundSha256> hasher;
    if (checkedBodyLimit_ >= 0) hasher.emplace();
    if (hasher && resumeStart_ != 0 && !(fileOutput_ && HashKeptPart(*hasher))) hasher.reset();
    // The worker's own buffer: a killed worker may still be reading into it.
    std::vector<uint8_t> buffer(static_cast<size_t>(runBufferSize_));
    bool failed = false;
    for (;;) {
        Checkpoint();
        DWORD count = 0;
        if (!ReadBlock(buffer, count)) {
            failed = true;
            break;
        }
        if (count == 0) break;
        bytesTransferred_ += count;
        size_t from = 0;
        if (overlapCheck) {
            // The first block must agree with what the file already holds at
            // the resume start; only what lies beyond the file's end is new.
            overlapCheck = false;
            std::vector<uint8_t> held(count);
            const int64_t got = std::max<int64_t>(0, data_->Read(held.data(), count));
            if (!std::equal(held.begin(), held.begin() + got, buffer.begin())) return BodyOutcome::Restart;
            from = static_cast<size_t>(got);
        }
        const int64_t length = static_cast<int64_t>(count - from);
        if (checkedBodyLimit_ >= 0 && bytesTransferred_ + resumeStart_ > checkedBodyLimit_) {
            bodyTooLong_ = true;
            failed = true;
            break;
        }
        // The block is the body's, also where the file held it already.
        if (hasher && !hasher->Add(buffer.data(), count)) hasher.reset();
        if (length == 0) continue;
        if (data_->Write(buffer.data() + from, length) != length) {
            failed = true;  // the output refused the block (disk full, ...)
            break;
        }
        FireProgress();
    }
    success_ = BodyStatus();
    if (success_ && contentLength_ != 0 && data_) success_ = contentLength_ == bytesTransferred_;
    // A body that broke off or could not be kept is not a success, with or
    // without a length to compare with.
    if (failed) success_ = false;
    if (success_ && hasher) bodyHashed_ = hasher->Finish(bodyDigest_);
    return BodyOutcome::Done;
}

bool TauCustomHTTP::HashKeptPart(BackgroundSha256& hasher) {
    if (!data_) return false;
    std::vector<uint8_t> block(64 * 1024);
    bool whole = data_->Seek(0, SeekOrigin::Begin) == 0;
    for (int64_t left = resumeStart_; whole && left > 0;) {
        Checkpoint();
        const int64_t want = std::min<int64_t>(left, static_cast<int64_t>(block.size()));
        whole = data_->Read(block.data(), want) == want && hasher.Add(block.data(), static_cast<size_t>(want));
        left -= want;
    }
    // The body goes on at the resume start, whatever the reading gave.
    const bool placed = data_->Seek(resumeStart_, SeekOrigin::Begin) == static_cast<int64_t>(resumeStart_);
    return whole && placed;
}

void TauCustomHTTP::FireProgress() {
    if (!OnProgress) return;
    const ProgressFigures f =
        ComputeProgress(bytesTransferred_, contentLength_, resumeStart_, GetTickCount() - startTick_);
    percentDone_ = f.percentDone;
    elapsedSeconds_ = f.elapsedSeconds;
    estimatedSecondsLeft_ = f.estimatedSecondsLeft;
    transferRate_ = f.transferRate;
    thread_->Synchronize([this] {
        OnProgress(this, contentType_, contentLength_ + resumeStart_, bytesTransferred_ + resumeStart_, elapsedSeconds_, estimatedSecondsLeft_,
                   percentDone_, transferRate_, data_.get());
    });
}

void TauCustomHTTP::RestartRun() {
    statusCode_ = -1;
    resumeStart_ = 0;
    data_.reset();
    fileOutput_ = false;
    localFile_.Reset();
    request_.Reset();
    connection_.Reset();
}

// ---- local files ----------------------------------------------------------------

void TauCustomHTTP::RunLocalFile(const URLParts& url) {
    // A path cracked from file:///C:/dir/name starts with a slash before the
    // drive.
    std::string path = url.path;
    if (path.size() >= 3 && (path[0] == '/' || path[0] == '\\') && path[2] == ':') path.erase(0, 1);
    const std::wstring wide = Widen(path);
    for (;;) {
        HANDLE file = thread_->Blocking([&] {
            return CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        });
        if (file == INVALID_HANDLE_VALUE) {
            statusCode_ = 404;
            contentLength_ = 0;
            success_ = false;
        } else {
            localFile_.Reset(file);
            statusCode_ = 200;
            LARGE_INTEGER size{};
            if (!GetFileSizeEx(file, &size)) size.QuadPart = 0;
            const uint32_t start = resumeStart_ ? resumeStart_ : range_->StartRange();
            LARGE_INTEGER at{};
            at.QuadPart = start;
            if (start) SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
            // What will be read, as a server's 206 would announce it.
            contentLength_ = size.QuadPart > start ? size.QuadPart - start : 0;
            // The length is known as with a Content-Length header: memory is
            // sized in advance, and an output file that cannot be made ends
            // the run without output.
            success_ = true;
        }
        if (ReadBody() == BodyOutcome::Done) return;
        RestartRun();
    }
}

} // namespace qm
