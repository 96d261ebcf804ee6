#pragma once
// Our own packer for the stored-skin format, for the build tools and tests.
// The program itself only unpacks. The output is read back by TLZH.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace qm {

namespace lzh { struct HuffmanTree; }

// Symbol-level writer: the tree evolves exactly as the decoder's does, so any
// sequence of literals and matches can be written, including ones that a
// match finder would never choose (tests use that to build odd streams).
class TLzhEncoder {
public:
    TLzhEncoder();
    ~TLzhEncoder();
    TLzhEncoder(const TLzhEncoder&) = delete;
    TLzhEncoder& operator=(const TLzhEncoder&) = delete;

    void PutLiteral(uint8_t byte);
    // length 3..60; distance 1..4096 bytes back in the ring.
    void PutMatch(int length, int distance);
    // Pads the last byte with zero bits and hands over the bits.
    std::vector<uint8_t> Finish();

    uint32_t Rebuilds() const;

private:
    void PutSymbol(int symbol);
    void PutBits(uint32_t value, int count);  // the low `count` bits, first bit first

    std::unique_ptr<lzh::HuffmanTree> tree_;
    std::vector<uint8_t> out_;
    uint32_t acc_ = 0;
    int accBits_ = 0;
};

// Compresses `data` into the bit stream alone (no size header).
std::vector<uint8_t> LzhEncode(std::span<const uint8_t> data);
// The stored-stream framing: 4-byte little-endian size, then the bits.
std::vector<uint8_t> PackLzhStream(std::span<const uint8_t> data);

} // namespace qm
