#pragma once
// TauEventThread: one platform thread that runs its owner's OnExecute once,
// and hands calls to the window thread (Synchronize) through the hidden
// "TauThreadWindow", or, while they come in a burst, through its SyncChannel
// (sync_channel_win.h).
//
// Ending a worker at once (Kill). Forcing a thread to end where it stands
// can leave a lock held that the window thread needs next (the heap, the
// loader, WinInet's own), so no thread is ever terminated. Instead every
// worker has a gate, a critical section that its thread holds whenever it
// runs the owner's code, and opens only around blocking calls (Blocking)
// and while a synchronized call is being handed over. Kill marks the worker
// killed, takes the gate once (so the thread is known to be outside the
// owner's code) and detaches the object from its owner. From then on the
// thread touches nothing but its own object: whenever it tries to pass the
// gate again it unwinds (ThreadKilled), fires no event, and frees the object
// when its platform thread ends. A blocking call it is inside of returns
// when its handles are closed (the engine closes them right after Kill) or
// at the latest when the call's own timeout runs out.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

#include "base/handles_win.h"
#include "framework/event.h"
#include "upgrader/http/sync_channel_win.h"
#include "upgrader/http/thread_priority.h"

namespace qm {

class TauCustomThread;

using TThreadMethod = std::function<void()>;

// Unwinds a killed worker's stack. Deliberately not a std::exception, so that
// handlers for errors of the transfer do not catch it.
struct ThreadKilled {};

class TauEventThread {
public:
    // Suspended. The platform thread and the reference on the hidden window
    // come with the first Resume (or Handle): a run of the program that never
    // downloads needs neither, and making them cost every start.
    explicit TauEventThread(TauCustomThread* owner);
    // Sets Terminated; waits for a running thread, lets a never-started one
    // run to its immediate end; closes the handle, drops the window reference.
    ~TauEventThread();
    TauEventThread(const TauEventThread&) = delete;
    TauEventThread& operator=(const TauEventThread&) = delete;

    // The worker running on the calling thread, null on any other thread.
    static TauEventThread* Current();
    // Worker threads that were started and have not ended yet (detached ones
    // included).
    static int LiveThreads();

    // On the worker: runs method on the window thread and waits for it. With
    // the owner's HandleExceptions False, an exception of method is raised
    // again here. Raises ThreadKilled when the worker was killed meanwhile.
    void Synchronize(const TThreadMethod& method);
    // On the worker: opens the gate around a blocking call that touches none
    // of the owner's state, then closes it again (raising ThreadKilled when
    // the worker was killed meanwhile).
    template <class F>
    auto Blocking(F&& call) -> decltype(call()) {
        LeaveGate();
        try {
            if constexpr (std::is_void_v<decltype(call())>) {
                call();
                EnterGate();
            } else {
                auto result = call();
                EnterGate();
                return result;
            }
        } catch (const ThreadKilled&) {
            throw;
        } catch (...) {
            // Any other error leaves with the gate closed, as everywhere else.
            EnterGate();
            throw;
        }
    }
    // On the worker: true when the gate is passed (the owner may be used);
    // false when the worker was killed. For callbacks that must not raise.
    bool TryEnterGate();
    void LeaveGate();

    void Suspend();
    void Resume();
    bool Suspended() const { return suspended_; }
    void SetSuspended(bool value);
    void RequestStop() { terminated_ = true; }
    // Waits until the thread has ended (serving sent messages on the window
    // thread) and returns its exit code.
    DWORD WaitFor();

    TThreadPriority Priority() const;
    void SetPriority(TThreadPriority priority);

    // A fresh, suspended worker for the same owner with the same priority and
    // handlers.
    TauEventThread* Recreate() const;
    // Ends this worker at once (see the top of this file) and returns
    // Recreate's result. The caller must no longer use this object.
    TauEventThread* Kill();
    // Kill without a successor: a worker that never started is freed now (its
    // thread runs to its immediate end first); a started one is killed and
    // frees itself when its thread ends. The caller must no longer use it.
    void Retire();

    bool Started() const { return started_; }
    bool Terminated() const { return terminated_; }
    bool Running() const { return running_; }
    bool Killed() const { return killed_; }
    bool FreeOnTerminate() const { return freeOnTerminate_; }
    void SetFreeOnTerminate(bool value) { freeOnTerminate_ = value; }
    int ReturnValue() const { return returnValue_; }
    // The platform thread, made now when it is not there yet; null when it
    // cannot be made.
    HANDLE Handle() {
        CreatePlatformThread();
        return handle_;
    }
    DWORD ThreadId() const { return threadId_; }
    TauCustomThread* Owner() const { return owner_; }
    std::exception_ptr CapturedException() const { return exception_; }
    // The error that ended OnExecute, if any (for the OnException handler).
    std::exception_ptr ExecuteError() const { return executeError_; }

    TNotifyEvent OnExecute;
    TNotifyEvent OnException;
    TNotifyEvent OnFinish;

    // The hidden window's handler of CM_AUTHREADSYNC.
    static LRESULT HandleSyncMessage(TauEventThread* thread);

private:
    friend class TauCustomThread;
    static DWORD WINAPI ThreadProc(void* param);
    // Makes the suspended platform thread and takes the window reference,
    // once; false when the thread could not be made.
    bool CreatePlatformThread();
    void Run();
    void RunExecute();
    void RunCompletion();
    void Complete();
    // Raises ThreadKilled (with the gate open) when the worker was killed.
    void EnterGate();
    // On the window thread: waits for the gate, serving sent messages.
    void PassGateFromOutside();
    // The owner gives the object up; whichever of Detach and the thread's
    // end comes second frees it.
    void Detach();
    bool OwnerDestroying() const;
    // On the window thread: whether this worker's calls may still be run
    // (it is neither killed nor given up).
    bool Serviceable() const;
    // On the window thread: runs the stored method, keeping its exception.
    void RunMethod();
    // On the window thread, inside the worker's sent call: releases the
    // worker and serves its following calls while they come back to back,
    // for at most a display frame (see sync_channel_win.h).
    static void StayForBurst(TauEventThread* thread);

    enum : int { kDetached = 1, kFinished = 2 };

    bool created_ = false;
    HANDLE handle_ = nullptr;
    DWORD threadId_ = 0;
    // Kept until the platform thread exists.
    TThreadPriority priority_ = tpNormal;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> suspended_{false};
    bool freeOnTerminate_ = false;
    int returnValue_ = 0;
    std::atomic<bool> running_{false};
    std::atomic<bool> started_{false};
    std::atomic<bool> killed_{false};
    std::atomic<int> life_{0};
    TThreadMethod method_;
    std::exception_ptr exception_;
    std::exception_ptr executeError_;
    TauCustomThread* owner_;
    CriticalSection gate_;
    std::shared_ptr<SyncChannel> channel_ = std::make_shared<SyncChannel>();
};

} // namespace qm
