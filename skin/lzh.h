#pragma once
// Unpacking of stored skins: LZSS over a 4096-byte ring with literals and match
// lengths coded by one adaptive Huffman tree, match positions by a fixed table
// for the upper six bits plus six raw bits. The format has no checksum and no
// end marker: the 4-byte size in front of the bits is the only framing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm {

// Kept on std::runtime_error so that it can later sit under the framework's
// own error base without touching the throw sites.
class ElzhException : public std::runtime_error {
public:
    explicit ElzhException(const std::string& message) : std::runtime_error(message) {}
};

namespace lzh {
constexpr int N = 4096;         // ring size; positions are masked with N - 1
constexpr int F = 60;           // longest match
constexpr int THRESHOLD = 2;    // a match is at least THRESHOLD + 1 bytes
constexpr int N_CHAR = 256 - THRESHOLD + F;  // 314 symbols: 256 literals + 58 lengths
constexpr int T = N_CHAR * 2 - 1;            // 627 tree nodes
constexpr int R = T - 1;                     // root
constexpr unsigned MAX_FREQ = 0x8000;        // root frequency that forces a rebuild

// The upper-six-bit position tables, built from the rule of the format.
struct PositionTables {
    uint8_t d_code[256];
    uint8_t d_len[256];
};
const PositionTables& Positions();

// Largest unpacked size that we accept in a stream header. Stored skins unpack
// to a few hundred KiB; anything near this bound is damage, and refusing it
// keeps a 4-byte header from asking for gigabytes.
constexpr int64_t kMaxUnpackedSize = 16 * 1024 * 1024;
} // namespace lzh

// What one decode saw; for tests and diagnostics.
struct LzhStats {
    uint64_t bytesRead = 0;     // input bytes actually delivered by the reader
    uint64_t bytesMissing = 0;  // reads past the end, decoded as zero bits
    uint32_t rebuilds = 0;      // tree rebuilds at MAX_FREQ
};

class TLZH {
public:
    // Returns up to `count` bytes and how many it gave; 0 means end of input.
    using ReadFn = std::function<size_t(uint8_t* buffer, size_t count)>;
    using WriteFn = std::function<void(const uint8_t* buffer, size_t count)>;

    // Produces exactly `size` bytes (nothing for size <= 0). Missing input bytes
    // decode as zero bits, so a truncated stream still yields `size` bytes.
    // Throws ElzhException when the working tables cannot be allocated.
    void Decode(int64_t size, const ReadFn& read, const WriteFn& write);

    // The same over memory: decodes `size` bytes from `bits` into `out`
    // (appended). Much faster than the callback form; same output.
    void Decode(int64_t size, std::span<const uint8_t> bits, std::vector<uint8_t>& out);

    const LzhStats& Stats() const { return stats_; }

private:
    LzhStats stats_;
};

// The stored-stream framing: a 4-byte little-endian signed size, then the bits.
enum class LzhStreamStatus {
    Ok,             // `data` holds the declared number of bytes
    Empty,          // declared size <= 0: no output, as the format says
    MissingHeader,  // fewer than 4 bytes: there is no size to trust
    TooLarge,       // declared size above the limit: treated as damage
};

struct LzhStreamResult {
    LzhStreamStatus status = LzhStreamStatus::MissingHeader;
    int64_t declaredSize = 0;
    std::vector<uint8_t> data;
    LzhStats stats;
};

LzhStreamResult UnpackLzhStream(std::span<const uint8_t> stream,
                                int64_t maxSize = lzh::kMaxUnpackedSize);

} // namespace qm
