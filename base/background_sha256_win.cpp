#include "base/background_sha256_win.h"

#include <algorithm>
#include <cstring>

namespace qm {

BackgroundSha256::BackgroundSha256() : ring_(kSlots * kSlotBytes) {
    thread_.Reset(CreateThread(nullptr, 0, &BackgroundSha256::ThreadProc, this, 0, nullptr));
}

BackgroundSha256::~BackgroundSha256() { Stop(true); }

DWORD WINAPI BackgroundSha256::ThreadProc(void* self) {
    static_cast<BackgroundSha256*>(self)->HashQueued();
    return 0;
}

void BackgroundSha256::HashQueued() {
    AcquireSRWLockExclusive(&lock_);
    for (;;) {
        while (queued_ == 0 && !stopping_) SleepConditionVariableSRW(&filled_, &lock_, INFINITE, 0);
        if (dropping_ || (queued_ == 0 && stopping_)) break;
        const size_t slot = head_;
        // The slot is the producer's no more until it is released below.
        ReleaseSRWLockExclusive(&lock_);
        // A failure stays in the hasher: Finish reports it.
        hasher_.Add(ring_.data() + slot * kSlotBytes, lengths_[slot]);
        AcquireSRWLockExclusive(&lock_);
        head_ = (head_ + 1) % kSlots;
        --queued_;
        WakeConditionVariable(&emptied_);
    }
    ReleaseSRWLockExclusive(&lock_);
}

bool BackgroundSha256::Add(const void* data, size_t size) {
    if (spent_) return false;
    if (!thread_) return hasher_.Add(data, size);
    auto bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        if (filling_ == kNoSlot) {
            AcquireSRWLockExclusive(&lock_);
            while (queued_ == kSlots) SleepConditionVariableSRW(&emptied_, &lock_, INFINITE, 0);
            // The slot after the queued ones stays there while they are
            // hashed: this side alone writes it until it is queued.
            filling_ = (head_ + queued_) % kSlots;
            ReleaseSRWLockExclusive(&lock_);
            lengths_[filling_] = 0;
        }
        const size_t piece = std::min(size, kSlotBytes - lengths_[filling_]);
        std::memcpy(ring_.data() + filling_ * kSlotBytes + lengths_[filling_], bytes, piece);
        lengths_[filling_] += piece;
        bytes += piece;
        size -= piece;
        // Small blocks are gathered into whole slots: one hand-over each.
        if (lengths_[filling_] == kSlotBytes) QueueFilledSlot();
    }
    return true;
}

void BackgroundSha256::QueueFilledSlot() {
    AcquireSRWLockExclusive(&lock_);
    ++queued_;
    WakeConditionVariable(&filled_);
    ReleaseSRWLockExclusive(&lock_);
    filling_ = kNoSlot;
}

void BackgroundSha256::Stop(bool drop) {
    if (!thread_) return;
    AcquireSRWLockExclusive(&lock_);
    stopping_ = true;
    dropping_ = drop;
    WakeConditionVariable(&filled_);
    ReleaseSRWLockExclusive(&lock_);
    WaitForSingleObject(thread_.Get(), INFINITE);
    thread_.Reset();
}

bool BackgroundSha256::Finish(Sha256Digest& digest) {
    if (spent_) return false;
    if (filling_ != kNoSlot) QueueFilledSlot();
    Stop(false);
    spent_ = true;
    return hasher_.Finish(digest);
}

} // namespace qm
