#pragma once
// SHA-256 of our own, for the bulk of a release file while it streams in:
// with the processor's SHA instructions where it has them (several times
// faster than the system's hash under some platforms), otherwise in plain
// C++. Signatures keep going through the system's cryptography; the helper
// checks each installed file again with it, so that two independent
// implementations agree on every file.
#include <array>
#include <cstddef>
#include <cstdint>

#include "base/crypto_types.h"

namespace qm {

class Sha256 {
public:
    // useHardware false: the plain C++ rounds even where the processor
    // could do better (the tests compare both).
    explicit Sha256(bool useHardware = true);
    void Add(const void* data, size_t size);
    // The digest of everything added; the object starts over afterwards.
    Sha256Digest Finish();

private:
    void Compress(const uint8_t* blocks, size_t count);

    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> pending_{};
    size_t pendingBytes_ = 0;
    uint64_t totalBytes_ = 0;
    bool hardware_;
};

// Whether this processor has the SHA instructions (and SSE4.1 with them).
bool Sha256HardwareAvailable();

} // namespace qm
