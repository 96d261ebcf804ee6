#pragma once
// The quick road of a worker's synchronized calls. A call handed over by a
// sent message costs several trips through the system's message queue on
// each side; a burst of them (one per block of a download) is what made a
// transfer wait on its own window thread. So after the window thread has run
// a call that arrived as a sent message, it stays with that worker while its
// calls come back to back, for at most one display frame, listening on this
// channel: the worker's next calls are handed over by a condition variable,
// which wakes the other thread directly, and still run on the window thread,
// one at a time, in order, with the worker waiting for each. When the frame
// is over, no call came within a short gap (a slow line, a blocking read),
// or the worker is gone, the window thread goes back to its messages, and
// the next call arrives as a sent message again.
//
// The channel is shared by the worker object and the listening window
// thread: the worker object may be freed the moment it is released from its
// last call, while the window thread still leaves the channel.
#include <windows.h>

namespace qm {

class SyncChannel {
public:
    SyncChannel() = default;
    SyncChannel(const SyncChannel&) = delete;
    SyncChannel& operator=(const SyncChannel&) = delete;

    // On the worker: when the window thread listens, hands the call over,
    // waits until it has run and returns true; otherwise false at once (the
    // call goes by a sent message).
    bool HandOver();
    // On the worker: no call follows; a listening window thread returns.
    void Close();

    // On the window thread, while it still holds up the worker's sent call:
    // calls that come meanwhile wait for Listen rather than going by message.
    void Open();
    // On the window thread, after the worker has been released: serves the
    // handed-over calls until `untilTick` (GetTickCount), until none came for
    // `gapMs`, or until `serve` returns false (run the waiting call; false
    // when no further call of this worker may be served, e.g. it was killed
    // meanwhile).
    template <class Serve>
    void Listen(DWORD untilTick, DWORD gapMs, Serve&& serve) {
        AcquireSRWLockExclusive(&lock_);
        for (;;) {
            if (!WaitForCall(untilTick, gapMs)) break;
            ReleaseSRWLockExclusive(&lock_);
            const bool more = serve();
            AcquireSRWLockExclusive(&lock_);
            // The worker goes on; it is woken under the lock, which is the
            // last of it this thread touches when it stops here.
            state_ = more ? State::Listening : State::Off;
            WakeAllConditionVariable(&changed_);
            if (!more) break;
        }
        ReleaseSRWLockExclusive(&lock_);
    }

private:
    enum class State { Off, Listening, Call, Closed };
    // With the lock held: true when a call waits; false (listening ended)
    // when the time is up or the worker closed.
    bool WaitForCall(DWORD untilTick, DWORD gapMs);

    SRWLOCK lock_ = SRWLOCK_INIT;
    CONDITION_VARIABLE changed_ = CONDITION_VARIABLE_INIT;
    State state_ = State::Off;
};

} // namespace qm
