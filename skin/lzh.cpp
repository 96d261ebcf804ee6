/*
 * Decodes the stored-skin LZH format from a callback reader or from memory through one templated
 * core, and unpacks its size-framed stream. The bit reader pulls bytes from a source that yields
 * zeros once input runs out, the adaptive tree turns bits into literals or match lengths, and
 * match positions come from tables built once on first use. Each decoded byte goes both to the
 * sink and into the ring that later matches copy from; every decode allocates its own ring and
 * tree.
 */
#include "skin/lzh.h"

#include <cstring>
#include <memory>
#include <new>

#include "skin/lzh_tree.h"

namespace qm {
namespace lzh {

namespace {
// Worked from the groups: 32 first-byte values with 1 code, 48 values with 3 codes (16 each), and
// so on fill all 256 values with 64 codes, one per upper-six-bit value; bytes 32 to 47 give code 1
// with length 4.
PositionTables BuildPositions() {
    // (first-byte count, codes, code length): each group spreads its codes
    // evenly over its first-byte values.
    struct Group { int values; int codes; int len; };
    constexpr Group groups[] = {{32, 1, 3}, {48, 3, 4}, {64, 8, 5}, {48, 12, 6}, {48, 24, 7}, {16, 16, 8}};
    PositionTables t{};
    int value = 0;
    int code = 0;
    for (const Group& g : groups) {
        const int per = g.values / g.codes;
        for (int c = 0; c < g.codes; c++, code++) {
            for (int k = 0; k < per; k++, value++) {
                t.d_code[value] = static_cast<uint8_t>(code);
                t.d_len[value] = static_cast<uint8_t>(g.len);
            }
        }
    }
    return t;
}
} // namespace

const PositionTables& Positions() {
    static const PositionTables tables = BuildPositions();
    return tables;
}

} // namespace lzh

namespace {
using namespace lzh;

// One decode's working state; allocated per decode like the format's tables.
struct DecodeTables {
    // The ring plus F - 1 spare bytes past its end.
    uint8_t text[N + F - 1];
    HuffmanTree tree;
};

std::unique_ptr<DecodeTables> AllocateTables() {
    try {
        return std::make_unique<DecodeTables>();
    } catch (const std::bad_alloc&) {
        throw ElzhException("LZH : Cannot get memory for dictionary tables");
    }
}

struct MemorySource {
    std::span<const uint8_t> bits;
    size_t pos = 0;
    LzhStats& stats;
    int Next() {
        if (pos < bits.size()) {
            ++stats.bytesRead;
            return bits[pos++];
        }
        ++stats.bytesMissing;
        return 0;
    }
};

struct CallbackSource {
    const TLZH::ReadFn& read;
    LzhStats& stats;
    bool ended = false;
    int Next() {
        uint8_t b = 0;
        // Once the reader has run dry it stays dry: no more calls into it.
        if (!ended && read && read(&b, 1) == 1) {
            ++stats.bytesRead;
            return b;
        }
        ended = true;
        ++stats.bytesMissing;
        return 0;
    }
};

// Writes into space sized before the decode: the count of bytes is known.
struct MemorySink {
    uint8_t* at;
    void Put(uint8_t b) { *at++ = b; }
};

struct CallbackSink {
    const TLZH::WriteFn& write;
    void Put(uint8_t b) {
        if (write) write(&b, 1);
    }
};

template <class Source>
class BitReader {
public:
    explicit BitReader(Source& src) : src_(src) {}

    int GetBit() {
        Refill();
        const int bit = (buf_ >> 15) & 1;
        buf_ = (buf_ << 1) & 0xFFFF;
        --len_;
        return bit;
    }

    int GetByte() {
        Refill();
        const int byte = (buf_ >> 8) & 0xFF;
        buf_ = (buf_ << 8) & 0xFFFF;
        len_ -= 8;
        return byte;
    }

private:
    void Refill() {
        // Keeps at least 9 bits buffered, enough for a whole GetByte or a GetBit; each new byte
        // goes just below the bits still held, at shift 8 - len_. Example: with 1 bit held the
        // byte fills bits 14 to 7 and len_ becomes 9.
        while (len_ < 9) {
            buf_ |= static_cast<uint32_t>(src_.Next()) << (8 - len_);
            len_ += 8;
        }
    }

    Source& src_;
    uint32_t buf_ = 0;  // 16 significant bits, most significant first
    int len_ = 0;
};

template <class Source, class Sink>
void DecodeCore(int64_t size, Source& source, Sink& sink, LzhStats& stats) {
    if (size <= 0) return;
    auto tables = AllocateTables();
    uint8_t* text = tables->text;
    HuffmanTree& tree = tables->tree;
    const PositionTables& pos = Positions();

    tree.Start();
    std::memset(text, 0, sizeof tables->text);
    // The ring starts as N - F spaces with writing at N - F, the same state the encoder's match
    // finder assumes.
    std::memset(text, ' ', N - F);
    int r = N - F;
    BitReader<Source> bits(source);

    int64_t count = 0;
    while (count < size) {
        // Walks from the root, a 0 bit taking the first child and a 1 the second, until it reaches
        // a leaf (>= T); the symbol is that value minus T.
        int c = tree.son[R];
        while (c < T) c = tree.son[c + bits.GetBit()];
        c -= T;
        // The tree must be updated after every symbol in the same order as the encoder, or all
        // later codes decode wrongly.
        tree.Update(c);

        if (c < 256) {
            sink.Put(static_cast<uint8_t>(c));
            text[r] = static_cast<uint8_t>(c);
            r = (r + 1) & (N - 1);
            ++count;
            continue;
        }

        int i = bits.GetByte();
        const int upper = pos.d_code[i] << 6;
        // The first byte's leading d_len bits name the code and its other 8 - d_len bits begin the
        // low part; d_len - 2 more bits complete it, so i & 63 holds exactly the six low position
        // bits.
        for (int extra = pos.d_len[i] - 2; extra > 0; --extra) i = (i << 1) + bits.GetBit();
        const int position = upper | (i & 63);

        // The distance back is position + 1; symbol 256 gives length 3.
        const int start = (r - position - 1) & (N - 1);
        const int length = c - 255 + THRESHOLD;
        // A sound stream never runs a match past the declared size; a damaged
        // one is cut there, so the output is never longer than declared.
        for (int k = 0; k < length && count < size; k++) {
            const uint8_t b = text[(start + k) & (N - 1)];
            sink.Put(b);
            text[r] = b;
            r = (r + 1) & (N - 1);
            ++count;
        }
    }
    stats.rebuilds = tree.rebuilds;
}

} // namespace

void TLZH::Decode(int64_t size, const ReadFn& read, const WriteFn& write) {
    stats_ = {};
    CallbackSource source{read, stats_};
    CallbackSink sink{write};
    DecodeCore(size, source, sink, stats_);
}

void TLZH::Decode(int64_t size, std::span<const uint8_t> bits, std::vector<uint8_t>& out) {
    stats_ = {};
    if (size <= 0) return;
    const size_t start = out.size();
    // The output is sized before decoding so the MemorySink can write through a raw pointer.
    out.resize(start + static_cast<size_t>(size));
    MemorySource source{bits, 0, stats_};
    MemorySink sink{out.data() + start};
    DecodeCore(size, source, sink, stats_);
}

LzhStreamResult UnpackLzhStream(std::span<const uint8_t> stream, int64_t maxSize) {
    LzhStreamResult result;
    if (stream.size() < 4) {
        result.status = LzhStreamStatus::MissingHeader;
        return result;
    }
    const uint32_t raw = static_cast<uint32_t>(stream[0]) | static_cast<uint32_t>(stream[1]) << 8 |
                         static_cast<uint32_t>(stream[2]) << 16 | static_cast<uint32_t>(stream[3]) << 24;
    // The size is signed: bytes 00 00 00 80 read as a negative value and count as Empty.
    result.declaredSize = static_cast<int32_t>(raw);
    if (result.declaredSize <= 0) {
        result.status = LzhStreamStatus::Empty;
        return result;
    }
    if (result.declaredSize > maxSize) {
        result.status = LzhStreamStatus::TooLarge;
        return result;
    }
    TLZH lzh;
    lzh.Decode(result.declaredSize, stream.subspan(4), result.data);
    result.stats = lzh.Stats();
    result.status = LzhStreamStatus::Ok;
    return result;
}

} // namespace qm
