#include "upgrader/http/event_thread_win.h"

#include "upgrader/http/custom_thread_win.h"
#include "upgrader/http/thread_window_win.h"

namespace qm {
namespace {

// Plain TLS rather than thread_local: the slot holds one pointer and needs
// no per-thread destructor.
DWORD CurrentSlot() {
    static const DWORD slot = TlsAlloc();
    return slot;
}

std::atomic<int> g_liveThreads{0};

// How long the window thread stays with a worker whose calls come in a burst
// before it serves its own messages again: one frame of a 60 Hz display; and
// how long it waits for the next call before it leaves (blocks of a fast
// download come well within it, those of a slow line do not).
constexpr DWORD kFrameMs = 16;
constexpr DWORD kGapMs = 3;

bool OnWindowThread() { return GetCurrentThreadId() == thread_window::WindowThreadId(); }

// Lets the window thread answer the sent messages that are waiting for it.
void ServeSentMessages() {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
}

} // namespace

TauEventThread::TauEventThread(TauCustomThread* owner) : owner_(owner) { suspended_ = true; }

bool TauEventThread::CreatePlatformThread() {
    if (created_) return handle_ != nullptr;
    created_ = true;
    thread_window::Acquire();
    handle_ = CreateThread(nullptr, 0, ThreadProc, this, CREATE_SUSPENDED, &threadId_);
    if (!handle_) {
        suspended_ = false;
        return false;
    }
    if (priority_ != tpNormal) SetThreadPriority(handle_, PlatformThreadPriority(priority_));
    return true;
}

TauEventThread::~TauEventThread() {
    terminated_ = true;
    if (handle_) {
        if (GetCurrentThreadId() != threadId_) {
            if (!started_) {
                // Never started: let the thread procedure see Terminated and end.
                Resume();
                WaitFor();
            } else if (!(life_ & kFinished)) {
                WaitFor();
            }
        }
        CloseHandle(handle_);
    }
    if (created_) thread_window::Release();
}

TauEventThread* TauEventThread::Current() {
    return static_cast<TauEventThread*>(TlsGetValue(CurrentSlot()));
}

int TauEventThread::LiveThreads() { return g_liveThreads; }

DWORD WINAPI TauEventThread::ThreadProc(void* param) {
    auto* self = static_cast<TauEventThread*>(param);
    TlsSetValue(CurrentSlot(), self);
    self->Run();
    self->channel_->Close();
    const DWORD code = static_cast<DWORD>(self->returnValue_);
    TlsSetValue(CurrentSlot(), nullptr);
    // After this the object may be gone: either this thread frees it (its
    // owner gave it up) or the owner may now free it.
    if (self->life_.fetch_or(kFinished) & kDetached) delete self;
    --g_liveThreads;
    return code;
}

void TauEventThread::Run() {
    if (terminated_) return;
    running_ = true;
    try {
        EnterGate();
        RunExecute();
        RunCompletion();
        LeaveGate();
    } catch (const ThreadKilled&) {
        // Killed: the gate is open and the owner may be gone; nothing more.
    }
    running_ = false;
}

void TauEventThread::RunExecute() {
    if (!OnExecute || OwnerDestroying()) return;
    const bool handle = owner_->HandleExceptions();
    try {
        OnExecute(owner_);
    } catch (const ThreadKilled&) {
        throw;
    } catch (...) {
        executeError_ = std::current_exception();
        if (handle) {
            try {
                Synchronize([this] {
                    if (OnException && !OwnerDestroying()) OnException(owner_);
                });
            } catch (const ThreadKilled&) {
                throw;
            } catch (...) {
                // An error of the error handler is dropped like the first.
            }
        }
        // Without HandleExceptions the error only ends the run's normal path;
        // the completion below still runs, and nothing leaves the thread.
    }
}

void TauEventThread::RunCompletion() {
    // A worker that frees itself must also be handed back to its owner,
    // which happens in the completion, so it runs then even without OnFinish.
    if (!OnFinish && !freeOnTerminate_) return;
    try {
        Synchronize([this] { Complete(); });
    } catch (const ThreadKilled&) {
        throw;
    } catch (...) {
        // Raised again here only without HandleExceptions; it ends nothing more.
    }
}

// On the window thread.
void TauEventThread::Complete() {
    TauCustomThread* owner = owner_;
    const ComponentRef<TauCustomThread> ownerAlive(owner);
    const bool freeOwner = owner->FreeOwnerOnTerminate();
    if (OnFinish && !OwnerDestroying()) {
        if (owner->HandleExceptions()) {
            try {
                OnFinish(owner);
            } catch (...) {
                if (ownerAlive && OnException && !OwnerDestroying()) OnException(owner);
            }
        } else {
            OnFinish(owner);
        }
    }
    if (!ownerAlive || !(freeOwner || freeOnTerminate_)) return;
    owner->ReplaceWorker(this);
    if (freeOwner && owner->Owner()) delete owner->Owner();
}

// A killed or given-up worker's owner may be gone.
bool TauEventThread::Serviceable() const { return !killed_ && !(life_ & kDetached); }

void TauEventThread::RunMethod() {
    // A dying owner's handlers must not run.
    if (OwnerDestroying()) return;
    exception_ = nullptr;
    try {
        if (method_) method_();
    } catch (...) {
        exception_ = std::current_exception();
    }
}

LRESULT TauEventThread::HandleSyncMessage(TauEventThread* thread) {
    if (!thread || !thread->Serviceable()) return 0;
    thread->RunMethod();
    StayForBurst(thread);
    return 0;
}

void TauEventThread::StayForBurst(TauEventThread* thread) {
    // Only a call the worker sent and still waits for; the method may have
    // killed or given up the worker, which is then left alone.
    if (!InSendMessage() || !thread->Serviceable()) return;
    // Held here: the worker object may be freed once it is released.
    const std::shared_ptr<SyncChannel> channel = thread->channel_;
    channel->Open();
    ReplyMessage(0);
    // While listening nothing else runs on this thread, so the worker cannot
    // be given up except by one of its own calls, checked after each.
    channel->Listen(GetTickCount() + kFrameMs, kGapMs, [thread] {
        if (!thread->Serviceable()) return false;
        thread->RunMethod();
        return thread->Serviceable();
    });
}

void TauEventThread::Synchronize(const TThreadMethod& method) {
    if (Current() != this) {
        method();
        return;
    }
    if (killed_) {
        LeaveGate();
        throw ThreadKilled{};
    }
    // Read now: the call may free the owner.
    const bool handle = owner_->HandleExceptions();
    exception_ = nullptr;
    method_ = method;
    LeaveGate();
    if (!channel_->HandOver())
        SendMessageW(thread_window::Handle(), CM_AUTHREADSYNC, 0, reinterpret_cast<LPARAM>(this));
    EnterGate();
    method_ = nullptr;
    std::exception_ptr error = std::exchange(exception_, nullptr);
    if (error && !handle) std::rethrow_exception(error);
}

void TauEventThread::EnterGate() {
    gate_.Enter();
    if (killed_) {
        gate_.Leave();
        throw ThreadKilled{};
    }
}

bool TauEventThread::TryEnterGate() {
    gate_.Enter();
    if (!killed_) return true;
    gate_.Leave();
    return false;
}

void TauEventThread::LeaveGate() { gate_.Leave(); }

void TauEventThread::PassGateFromOutside() {
    const bool windowThread = OnWindowThread();
    while (!gate_.TryEnter()) {
        if (windowThread) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_SENDMESSAGE);
            ServeSentMessages();
        } else {
            Sleep(1);
        }
    }
    gate_.Leave();
}

bool TauEventThread::OwnerDestroying() const { return !owner_ || owner_->IsDestroying(); }

void TauEventThread::Suspend() {
    if (!handle_) return;
    suspended_ = true;
    SuspendThread(handle_);
}

void TauEventThread::Resume() {
    if (!CreatePlatformThread()) return;
    const DWORD previous = ResumeThread(handle_);
    if (previous == 1 || previous == 0) {
        suspended_ = false;
        if (!started_.exchange(true)) ++g_liveThreads;
    }
}

void TauEventThread::SetSuspended(bool value) {
    if (value == suspended_) return;
    if (value)
        Suspend();
    else
        Resume();
}

DWORD TauEventThread::WaitFor() {
    if (!handle_) return 0;
    if (OnWindowThread()) {
        for (;;) {
            const DWORD r = MsgWaitForMultipleObjects(1, &handle_, FALSE, INFINITE, QS_SENDMESSAGE);
            if (r != WAIT_OBJECT_0 + 1) break;
            ServeSentMessages();
        }
    } else {
        WaitForSingleObject(handle_, INFINITE);
    }
    DWORD code = 0;
    GetExitCodeThread(handle_, &code);
    return code;
}

TThreadPriority TauEventThread::Priority() const {
    return handle_ ? ThreadPriorityFromPlatform(GetThreadPriority(handle_)) : priority_;
}

void TauEventThread::SetPriority(TThreadPriority priority) {
    priority_ = priority;
    if (handle_) SetThreadPriority(handle_, PlatformThreadPriority(priority));
}

TauEventThread* TauEventThread::Recreate() const {
    auto* fresh = new TauEventThread(owner_);
    fresh->SetPriority(Priority());
    fresh->OnExecute = OnExecute;
    fresh->OnException = OnException;
    fresh->OnFinish = OnFinish;
    return fresh;
}

TauEventThread* TauEventThread::Kill() {
    TauEventThread* fresh = Recreate();
    Retire();
    return fresh;
}

void TauEventThread::Retire() {
    if (!started_) {
        delete this;
        return;
    }
    killed_ = true;
    terminated_ = true;
    // A worker suspended in mid-run could never reach its gate again.
    while (suspended_ && handle_) {
        const DWORD previous = ResumeThread(handle_);
        if (previous <= 1 || previous == static_cast<DWORD>(-1)) suspended_ = false;
    }
    if (GetCurrentThreadId() != threadId_) PassGateFromOutside();
    Detach();
}

void TauEventThread::Detach() {
    if (life_.fetch_or(kDetached) & kFinished) delete this;
}

} // namespace qm
