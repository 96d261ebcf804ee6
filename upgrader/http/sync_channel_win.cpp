/*
 * Hands a worker's calls to the window thread through one state under an SRW lock: HandOver turns
 * Listening into Call and sleeps until the listener moves the state on.
 */
#include "upgrader/http/sync_channel_win.h"

#include <algorithm>

namespace qm {

bool SyncChannel::HandOver() {
    AcquireSRWLockExclusive(&lock_);
    const bool listening = state_ == State::Listening;
    if (listening) {
        state_ = State::Call;
        WakeAllConditionVariable(&changed_);
        while (state_ == State::Call) SleepConditionVariableSRW(&changed_, &lock_, INFINITE, 0);
    }
    ReleaseSRWLockExclusive(&lock_);
    return listening;
}

void SyncChannel::Close() {
    AcquireSRWLockExclusive(&lock_);
    state_ = State::Closed;
    WakeAllConditionVariable(&changed_);
    ReleaseSRWLockExclusive(&lock_);
}

void SyncChannel::Open() {
    AcquireSRWLockExclusive(&lock_);
    // Only Off becomes Listening, so a channel the worker has Closed stays closed.
    if (state_ == State::Off) state_ = State::Listening;
    ReleaseSRWLockExclusive(&lock_);
}

bool SyncChannel::WaitForCall(DWORD untilTick, DWORD gapMs) {
    const DWORD gapEnd = GetTickCount() + gapMs;
    while (state_ == State::Listening) {
        const DWORD now = GetTickCount();
        // Signed differences keep working when the tick count wraps, and an end already passed
        // gives zero or less and stops the wait.
        const auto left = std::min(static_cast<LONG>(untilTick - now), static_cast<LONG>(gapEnd - now));
        if (left <= 0) break;
        SleepConditionVariableSRW(&changed_, &lock_, static_cast<DWORD>(left), 0);
    }
    if (state_ == State::Call) return true;
    // Only a listen that timed out turns Off, so the worker's next HandOver goes by message;
    // Closed is left as it is.
    if (state_ == State::Listening) state_ = State::Off;
    return false;
}

} // namespace qm
