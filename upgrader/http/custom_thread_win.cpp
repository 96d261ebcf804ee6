#include "upgrader/http/custom_thread_win.h"

#include "base/handles_win.h"
#include "base/message_pump_win.h"
#include "framework/application_win.h"
#include "framework/exceptions.h"

namespace qm {
namespace {

bool ApplicationTerminated() { return ApplicationExists() && Application().Terminated(); }

} // namespace

const ClassInfo& TauCustomThread::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TauCustomThread", &TComponent::StaticClassInfo());
        using P = Published<TauCustomThread>;
        c.Add(P::Boolean("Suspended", &TauCustomThread::Suspended, &TauCustomThread::SetSuspended, true));
        return c;
    }();
    return info;
}

TauCustomThread::TauCustomThread(TComponent* owner) : TComponent(owner) {
    worker_ = new TauEventThread(this);
}

TauCustomThread::~TauCustomThread() {
    BeginDestroy();
    if (TauEventThread* w = std::exchange(worker_, nullptr)) w->Retire();
}

void TauCustomThread::Loaded() {
    TComponent::Loaded();
    if (!IsDesigning()) worker_->SetSuspended(suspended_);
}

bool TauCustomThread::Terminated() const { return worker_->Terminated(); }

bool TauCustomThread::Suspended() const { return IsDesigning() ? suspended_ : worker_->Suspended(); }

void TauCustomThread::SetSuspended(bool value) {
    suspended_ = value;
    if (!IsDesigning() && !IsLoading()) worker_->SetSuspended(value);
}

void TauCustomThread::Suspend() { worker_->Suspend(); }

void TauCustomThread::Synchronize(const TThreadMethod& method) {
    if (Owner() && Owner()->IsDestroying()) return;
    TauEventThread* self = TauEventThread::Current();
    if (self && self->Owner() == this)
        self->Synchronize(method);
    else
        method();
}

void TauCustomThread::Stop(bool immediately) {
    if (!immediately) {
        worker_->RequestStop();
        return;
    }
    TauEventThread* self = TauEventThread::Current();
    if (self && self->Owner() == this) {
        // The worker ends itself: the window thread, which owns the
        // component's worker pointer, puts a fresh worker in its place; the
        // replacement kills this one, so the call below comes back by
        // unwinding. When it was skipped (the component is going), unwind
        // all the same.
        self->Synchronize([this, self] {
            if (worker_ == self) worker_ = self->Kill();
        });
        self->LeaveGate();
        throw ThreadKilled{};
    }
    KillWorker();
}

void TauCustomThread::KillWorker() { worker_ = worker_->Kill(); }

void TauCustomThread::ReplaceWorker(TauEventThread* finished) {
    if (worker_ != finished) return;
    worker_ = finished->Recreate();
    finished->Detach();
}

bool TauCustomThread::Execute() {
    Stop(true);
    if (freeOwnerOnTerminate_) worker_->SetFreeOnTerminate(true);
    TauEventThread* started = worker_;
    if (!started->Handle()) throw EOutOfResources("Cannot create a worker thread");
    started->Resume();
    if (!waitThread_) return true;
    return WaitForRun(started);
}

bool TauCustomThread::WaitForRun(TauEventThread* started) {
    // Our own handle to the thread: the worker object may go away (replaced,
    // or freed by itself) while we wait.
    HANDLE duplicate = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), started->Handle(), GetCurrentProcess(), &duplicate,
                         SYNCHRONIZE, FALSE, 0))
        return true;
    const ThreadHandle thread(duplicate);
    // A handler may free the component (a weak reference tells), replace
    // the worker or end the application while the messages are served.
    const ComponentRef<TauCustomThread> alive(this);
    const DWORD limit = waitTimeout_ ? waitTimeout_ : INFINITE;
    const WaitResult result = WaitServingMessages(&duplicate, 1, limit, QuitHandling::EndWait, [&] {
        return !alive || IsDestroying() || ApplicationTerminated() || worker_ != started;
    });
    if (result != WaitResult::TimedOut) return true;
    bool terminate = true;
    OnWaitTimeout(this, terminate);
    if (alive && terminate) Stop(true);
    return !terminate;
}

} // namespace qm
