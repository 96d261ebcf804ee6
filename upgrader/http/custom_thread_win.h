#pragma once
// TauCustomThread: a non-visual component that owns the current worker
// (TauEventThread), starts each run on a fresh one, lets the starting caller
// wait with the message loop served, and stops or replaces the worker.
#include <cstdint>
#include <memory>

#include "framework/component.h"
#include "upgrader/http/event_thread_win.h"

namespace qm {

class TauCustomThread : public TComponent {
    QM_CLASS_INFO
public:
    explicit TauCustomThread(TComponent* owner);
    ~TauCustomThread() override;
    void Loaded() override;

    // Starts a run on a fresh worker. Returns False only when the caller
    // waited (WaitThread), the wait ran out and OnWaitTimeout left Terminate.
    bool Execute();
    // Immediately: the worker is ended and replaced (from the worker itself,
    // the replacement is handed to the window thread and the worker unwinds);
    // otherwise only its stop request is set.
    void Stop(bool immediately);
    void Suspend();
    // Runs method on the window thread and waits (from the worker); nothing
    // happens while the owner is being destroyed. Called on the window thread
    // it runs method directly.
    void Synchronize(const TThreadMethod& method);
    // From the worker: runs a blocking call outside the worker's gate.
    template <class F>
    auto Blocking(F&& call) -> decltype(call()) {
        if (TauEventThread* self = TauEventThread::Current()) return self->Blocking(std::forward<F>(call));
        return call();
    }

    TauEventThread* Worker() const { return worker_; }
    bool Running() const { return worker_->Running(); }
    bool Terminated() const;
    bool Suspended() const;
    void SetSuspended(bool value);
    TThreadPriority Priority() const { return worker_->Priority(); }
    void SetPriority(TThreadPriority value) { worker_->SetPriority(value); }

    bool HandleExceptions() const { return handleExceptions_; }
    void SetHandleExceptions(bool value) { handleExceptions_ = value; }
    bool FreeOwnerOnTerminate() const { return freeOwnerOnTerminate_; }
    void SetFreeOwnerOnTerminate(bool value) { freeOwnerOnTerminate_ = value; }
    bool WaitThread() const { return waitThread_; }
    void SetWaitThread(bool value) { waitThread_ = value; }
    uint32_t WaitTimeout() const { return waitTimeout_; }
    void SetWaitTimeout(uint32_t ms) { waitTimeout_ = ms; }

    // Kept in the current worker and carried over to every new one.
    void SetOnExecute(TNotifyEvent::Handler h) { worker_->OnExecute = std::move(h); }
    void SetOnException(TNotifyEvent::Handler h) { worker_->OnException = std::move(h); }
    void SetOnFinish(TNotifyEvent::Handler h) { worker_->OnFinish = std::move(h); }

    Event<TObject*, bool&> OnWaitTimeout;

private:
    friend class TauEventThread;
    // The completion of a worker whose owner frees itself: the component takes
    // a fresh worker, the finished one frees itself when its thread ends.
    void ReplaceWorker(TauEventThread* finished);
    void KillWorker();
    bool WaitForRun(TauEventThread* started);

    TauEventThread* worker_ = nullptr;
    bool suspended_ = true;
    bool handleExceptions_ = true;
    bool freeOwnerOnTerminate_ = false;
    bool waitThread_ = false;
    uint32_t waitTimeout_ = 0;
};

} // namespace qm
