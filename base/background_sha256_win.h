#pragma once
// SHA-256 of a stream computed on a thread of its own: Add hands each piece
// over and returns, so that the caller reads the next block of the network
// while the previous one is hashed. The pieces go through a small ring of
// fixed slots (bounded memory whatever the block size), small pieces
// gathered into whole slots; Add waits only when every slot is still
// waiting to be hashed. Without a thread (none could be
// made) the pieces are hashed right inside Add. The hash is the system's.
#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/crypto_types.h"
#include "base/handles_win.h"
#include "base/cng_win.h"

namespace qm {

class BackgroundSha256 {
public:
    BackgroundSha256();
    // Stops the thread (what is still queued is dropped) and waits for it.
    ~BackgroundSha256();
    BackgroundSha256(const BackgroundSha256&) = delete;
    BackgroundSha256& operator=(const BackgroundSha256&) = delete;

    // False once the hasher is spent.
    bool Add(const void* data, size_t size);
    // Waits until everything added is hashed: the digest of all of it. The
    // hasher is spent afterwards (false then).
    bool Finish(Sha256Digest& digest);

private:
    static constexpr size_t kSlots = 8;
    static constexpr size_t kSlotBytes = 64 * 1024;
    static constexpr size_t kNoSlot = kSlots;

    static DWORD WINAPI ThreadProc(void* self);
    void HashQueued();
    void QueueFilledSlot();
    void Stop(bool drop);

    Sha256Hasher hasher_;
    std::vector<uint8_t> ring_;
    std::array<size_t, kSlots> lengths_{};
    SRWLOCK lock_ = SRWLOCK_INIT;
    CONDITION_VARIABLE filled_ = CONDITION_VARIABLE_INIT;
    CONDITION_VARIABLE emptied_ = CONDITION_VARIABLE_INIT;
    // Guarded by lock_: the oldest queued slot, how many are queued, and the
    // states the two sides tell each other.
    size_t head_ = 0;
    size_t queued_ = 0;
    bool stopping_ = false;
    bool dropping_ = false;
    bool spent_ = false;
    // The slot this side is gathering pieces in (kNoSlot: none yet).
    size_t filling_ = kNoSlot;
    ThreadHandle thread_;
};

} // namespace qm
