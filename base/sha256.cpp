/*
 * Computes SHA-256 in 64-byte blocks. Add buffers input in pending_ until a block is full and
 * hands whole blocks to Compress. Compress runs either the plain rounds or the processor's SHA
 * instructions on the same eight-word state. Finish pads the tail, writes the digest and resets
 * the object. The path is fixed per object at construction.
 */
#include "base/sha256.h"

#include <algorithm>
#include <cstring>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#define QM_SHA256_X86 1
#endif

namespace qm {
namespace {

// The starting state, which Finish restores so the same object can hash again.
constexpr std::array<uint32_t, 8> kInitial{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                           0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

constexpr uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// Callers pass n between 2 and 25 only, since a shift by 32 with n of 0 would be undefined.
inline uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

inline uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void CompressPlain(uint32_t* state, const uint8_t* data, size_t blocks) {
    for (; blocks > 0; --blocks, data += 64) {
        uint32_t w[64];
        for (int t = 0; t < 16; ++t) w[t] = BigEndian32(data + 4 * t);
        for (int t = 16; t < 64; ++t) {
            const uint32_t s0 = Rotr(w[t - 15], 7) ^ Rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
            const uint32_t s1 = Rotr(w[t - 2], 17) ^ Rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
            w[t] = w[t - 16] + s0 + w[t - 7] + s1;
        }
        uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
        for (int t = 0; t < 64; ++t) {
            const uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[t] + w[t];
            const uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        // Adding the round results to the incoming state, instead of replacing it, is what chains
        // one block to the next.
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
        state[5] += f;
        state[6] += g;
        state[7] += h;
    }
}

#ifdef QM_SHA256_X86
// The state lives in two registers as the instructions want it: ABEF and
// CDGH. Four rounds per step; the message schedule is extended four words
// at a time from the last four groups. A 32-bit Windows thread's stack is
// aligned to 4 bytes only: the vector values spilled to it need 16.
__attribute__((target("sha,sse4.1,ssse3"), force_align_arg_pointer)) void CompressSha(uint32_t* state, const uint8_t* data, size_t blocks) {
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    __m128i tmp = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0xB1);  // CDAB
    __m128i state1 = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4)), 0x1B);  // EFGH
    __m128i state0 = _mm_alignr_epi8(tmp, state1, 8);  // ABEF
    state1 = _mm_blend_epi16(state1, tmp, 0xF0);      // CDGH
    for (; blocks > 0; --blocks, data += 64) {
        const __m128i abefSaved = state0;
        const __m128i cdghSaved = state1;
        __m128i w[4];
        // Sixteen groups of four rounds. w is a ring of the last four word groups indexed by group
        // % 4, so w[group % 4] still holds group - 4 until it is overwritten below.
        for (int group = 0; group < 16; ++group) {
            __m128i words;
            if (group < 4) {
                words = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * group)), byteSwap);
            } else {
                // W[t-16] + s0(W[t-15]), + W[t-7], then + s1(W[t-2]).
                const __m128i older = _mm_sha256msg1_epu32(w[group % 4], w[(group + 1) % 4]);
                // Takes the last three words of group - 2 and the first of group - 1, which are
                // the four words seven places back.
                const __m128i seventh = _mm_alignr_epi8(w[(group + 3) % 4], w[(group + 2) % 4], 4);
                words = _mm_sha256msg2_epu32(_mm_add_epi32(older, seventh), w[(group + 3) % 4]);
            }
            w[group % 4] = words;
            __m128i message =
                _mm_add_epi32(words, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kRound + 4 * group)));
            // Each rnds2 runs two rounds from the low two words of message. The shuffle then moves
            // the upper two down for the next two rounds.
            state1 = _mm_sha256rnds2_epu32(state1, state0, message);
            message = _mm_shuffle_epi32(message, 0x0E);
            state0 = _mm_sha256rnds2_epu32(state0, state1, message);
        }
        state0 = _mm_add_epi32(state0, abefSaved);
        state1 = _mm_add_epi32(state1, cdghSaved);
    }
    tmp = _mm_shuffle_epi32(state0, 0x1B);        // FEBA
    state1 = _mm_shuffle_epi32(state1, 0xB1);     // DCHG
    state0 = _mm_blend_epi16(tmp, state1, 0xF0);  // DCBA
    state1 = _mm_alignr_epi8(state1, tmp, 8);     // HGFE
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), state0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), state1);
}
#endif

} // namespace

bool Sha256HardwareAvailable() {
#ifdef QM_SHA256_X86
    // Computed once on the first call; a function-local static is initialized only once, even with
    // several threads.
    static const bool available = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        // If either CPUID leaf cannot be read, the answer is false. Leaf 1 reports SSSE3 and
        // SSE4.1 in ECX, and leaf 7, sub-leaf 0, supplies the EBX bit tested below.
        if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
        const bool sse = (c & bit_SSSE3) && (c & bit_SSE4_1);
        if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
        return sse && (b & (1u << 29)) != 0;
    }();
    return available;
#else
    return false;
#endif
}

// A request for hardware on a processor without the instructions falls back to the plain rounds
// for the object's whole life.
Sha256::Sha256(bool useHardware) : state_(kInitial), hardware_(useHardware && Sha256HardwareAvailable()) {}

void Sha256::Compress(const uint8_t* blocks, size_t count) {
#ifdef QM_SHA256_X86
    if (hardware_) {
        CompressSha(state_.data(), blocks, count);
        return;
    }
#endif
    CompressPlain(state_.data(), blocks, count);
}

void Sha256::Add(const void* data, size_t size) {
    auto bytes = static_cast<const uint8_t*>(data);
    totalBytes_ += size;
    // Tops up a partial block first; if the input still does not fill it, everything stays
    // buffered. Example: with 10 bytes pending and 100 added, 54 complete the block, which is
    // compressed, and the remaining 46 are buffered.
    if (pendingBytes_ > 0) {
        const size_t take = std::min(size, pending_.size() - pendingBytes_);
        std::memcpy(pending_.data() + pendingBytes_, bytes, take);
        pendingBytes_ += take;
        bytes += take;
        size -= take;
        if (pendingBytes_ < pending_.size()) return;
        Compress(pending_.data(), 1);
        pendingBytes_ = 0;
    }
    // Whole blocks are compressed straight from the caller's memory; only the remainder under 64
    // bytes is copied.
    if (size >= 64) {
        Compress(bytes, size / 64);
        bytes += size / 64 * 64;
        size %= 64;
    }
    if (size > 0) {
        std::memcpy(pending_.data(), bytes, size);
        pendingBytes_ = size;
    }
}

Sha256Digest Sha256::Finish() {
    // Taken before the padding goes through Add, because Add counts the padding into totalBytes_
    // too.
    const uint64_t bits = totalBytes_ * 8;
    uint8_t tail[128] = {0x80};
    // The padding ends the last block with the length, big-endian.
    const size_t padding = (pendingBytes_ < 56 ? 56 : 120) - pendingBytes_;
    for (int i = 0; i < 8; ++i) tail[padding + i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
    Add(tail, padding + 8);
    Sha256Digest digest{};
    for (size_t i = 0; i < 8; ++i)
        for (size_t j = 0; j < 4; ++j) digest[4 * i + j] = static_cast<uint8_t>(state_[i] >> (24 - 8 * j));
    state_ = kInitial;
    pendingBytes_ = 0;
    totalBytes_ = 0;
    return digest;
}

} // namespace qm
