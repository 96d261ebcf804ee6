#include "skin/lzh_encoder.h"

#include <algorithm>
#include <stdexcept>

#include "skin/lzh.h"
#include "skin/lzh_tree.h"

namespace qm {
using namespace lzh;

TLzhEncoder::TLzhEncoder() : tree_(std::make_unique<HuffmanTree>()) { tree_->Start(); }
TLzhEncoder::~TLzhEncoder() = default;

uint32_t TLzhEncoder::Rebuilds() const { return tree_->rebuilds; }

void TLzhEncoder::PutBits(uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        acc_ = (acc_ << 1) | ((value >> i) & 1);
        if (++accBits_ == 8) {
            out_.push_back(static_cast<uint8_t>(acc_));
            acc_ = 0;
            accBits_ = 0;
        }
    }
}

void TLzhEncoder::PutSymbol(int symbol) {
    // Walk from the leaf to the root; a node at an odd position is the second
    // child of its pair, which the decoder reaches with a 1 bit. Paths can be
    // longer than 16 bits, so they are collected in a 64-bit word.
    uint64_t path = 0;
    int length = 0;
    for (int k = tree_->prnt[symbol + T]; k != R; k = tree_->prnt[k]) {
        path |= static_cast<uint64_t>(k & 1) << length;
        ++length;
    }
    for (int i = length - 1; i >= 0; --i) PutBits(static_cast<uint32_t>(path >> i) & 1, 1);
    tree_->Update(symbol);
}

void TLzhEncoder::PutLiteral(uint8_t byte) { PutSymbol(byte); }

void TLzhEncoder::PutMatch(int length, int distance) {
    if (length < THRESHOLD + 1 || length > F || distance < 1 || distance > N) {
        throw std::invalid_argument("LZH encoder: match out of range");
    }
    PutSymbol(255 - THRESHOLD + length);
    const int position = distance - 1;
    // The upper six bits go out as the leading bits of the first byte value
    // that the decoder's table maps to them.
    const PositionTables& t = Positions();
    const int upper = position >> 6;
    int first = 0;
    while (t.d_code[first] != upper) ++first;
    const int len = t.d_len[first];
    PutBits(static_cast<uint32_t>(first) >> (8 - len), len);
    PutBits(static_cast<uint32_t>(position) & 63, 6);
}

std::vector<uint8_t> TLzhEncoder::Finish() {
    if (accBits_ > 0) PutBits(0, 8 - accBits_);
    return std::move(out_);
}

namespace {

// Greedy match finder with one step of lazy evaluation over hash chains. The
// data is searched as if preceded by the decoder's N - F spaces, which lets a
// leading run of spaces cost a single match.
class MatchFinder {
public:
    static constexpr int kPrefix = N - F;
    static constexpr int kHashBits = 15;
    static constexpr int kMaxChain = 256;

    explicit MatchFinder(std::span<const uint8_t> data)
        : buf_(kPrefix + data.size()), head_(1u << kHashBits, -1), prev_(buf_.size(), -1) {
        std::fill(buf_.begin(), buf_.begin() + kPrefix, ' ');
        std::copy(data.begin(), data.end(), buf_.begin() + kPrefix);
    }

    size_t Size() const { return buf_.size(); }

    void Insert(size_t p) {
        if (p + 3 > buf_.size()) return;
        const uint32_t h = Hash(p);
        prev_[p] = head_[h];
        head_[h] = static_cast<int32_t>(p);
    }

    // Longest match at p among earlier positions within the ring.
    void Find(size_t p, int& bestLen, int& bestDist) const {
        bestLen = 0;
        bestDist = 0;
        if (p + 3 > buf_.size()) return;
        const int limit = static_cast<int>(std::min<size_t>(F, buf_.size() - p));
        int chain = kMaxChain;
        for (int32_t q = head_[Hash(p)]; q >= 0 && chain-- > 0; q = prev_[q]) {
            const size_t dist = p - static_cast<size_t>(q);
            if (dist > static_cast<size_t>(N)) break;
            int len = 0;
            while (len < limit && buf_[q + len] == buf_[p + len]) ++len;
            if (len > bestLen) {
                bestLen = len;
                bestDist = static_cast<int>(dist);
                if (len == limit) break;
            }
        }
    }

private:
    uint32_t Hash(size_t p) const {
        const uint32_t v = buf_[p] | (buf_[p + 1] << 8) | (buf_[p + 2] << 16);
        return (v * 2654435761u) >> (32 - kHashBits);
    }

    std::vector<uint8_t> buf_;
    std::vector<int32_t> head_;
    std::vector<int32_t> prev_;
};

} // namespace

std::vector<uint8_t> LzhEncode(std::span<const uint8_t> data) {
    TLzhEncoder encoder;
    MatchFinder finder(data);
    const size_t start = MatchFinder::kPrefix;
    for (size_t p = start - std::min<size_t>(start, 2 * F); p < start; ++p) finder.Insert(p);

    size_t p = start;
    int len = 0;
    int dist = 0;
    finder.Find(p, len, dist);
    while (p < finder.Size()) {
        if (len <= THRESHOLD) {
            encoder.PutLiteral(data[p - start]);
            finder.Insert(p);
            ++p;
            finder.Find(p, len, dist);
            continue;
        }
        // Lazy step: a longer match one byte later is worth a literal now.
        finder.Insert(p);
        int nextLen = 0;
        int nextDist = 0;
        finder.Find(p + 1, nextLen, nextDist);
        if (nextLen > len) {
            encoder.PutLiteral(data[p - start]);
            ++p;
            len = nextLen;
            dist = nextDist;
            continue;
        }
        encoder.PutMatch(len, dist);
        for (size_t k = 1; k < static_cast<size_t>(len); ++k) finder.Insert(p + k);
        p += static_cast<size_t>(len);
        finder.Find(p, len, dist);
    }
    return encoder.Finish();
}

std::vector<uint8_t> PackLzhStream(std::span<const uint8_t> data) {
    const uint32_t size = static_cast<uint32_t>(data.size());
    std::vector<uint8_t> out{static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                             static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 24)};
    const std::vector<uint8_t> bits = LzhEncode(data);
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

} // namespace qm
