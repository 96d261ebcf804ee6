// Stored-skin decompression: round trips through our encoder, streams built
// symbol by symbol, and the framing's edge cases.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "skin/lzh.h"
#include "skin/lzh_encoder.h"

namespace qm {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes FromText(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The same seed always gives the same bytes, so failures can be replayed.
Bytes Noise(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& x : b) x = static_cast<uint8_t>(rng());
    return b;
}

// Text-like data with repeats at many distances, like an INI and bitmaps.
Bytes Structured(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    // Short words repeat at varying distances, so the match finder meets many lengths and offsets.
    const std::string words[] = {"[Buttons]\r\n", "LeftWidth=", "178 180 191", "frame=", "\0\0\0\xFF",
                                 "\xFF\x00\xFF", "Image=buttons.bmp\r\n", " ", "0x1A", "$1a"};
    Bytes b;
    while (b.size() < n) {
        const std::string& w = words[rng() % std::size(words)];
        b.insert(b.end(), w.begin(), w.end());
        // About one word in seven is followed by a random byte, which breaks up the repeats.
        if (rng() % 7 == 0) b.push_back(static_cast<uint8_t>(rng()));
    }
    // The last word may overshoot, so the result is cut to exactly n.
    b.resize(n);
    return b;
}

// Decodes a whole stream held in memory. Stats are copied out only after Decode returns, when they
// are final.
Bytes DecodeBits(int64_t size, const Bytes& bits, LzhStats* stats = nullptr) {
    TLZH lzh;
    Bytes out;
    lzh.Decode(size, bits, out);
    if (stats) *stats = lzh.Stats();
    return out;
}

struct RoundTripCase {
    const char* context;
    Bytes data;
};

// Each case goes through our encoder and back. It must come out unchanged and leave no input
// unread.
TEST(LzhRoundTrip, EncoderOutputDecodesToTheInput) {
    const RoundTripCase cases[] = {
        {"one byte", FromText("x")},
        {"short text without repeats", FromText("abc")},
        {"overlapping repeat", FromText("abcabcabcabcabcabcabcabcabcabc")},
        {"leading spaces match the pre-filled ring", Bytes(5000, ' ')},
        {"one long run", Bytes(70000, 'A')},
        {"all byte values", [] { Bytes b; for (int i = 0; i < 256; i++) b.push_back(uint8_t(i)); return b; }()},
        {"structured 200 KB", Structured(200000, 7)},
        {"incompressible 50 KB", Noise(50000, 11)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.context);
        const Bytes bits = LzhEncode(c.data);
        LzhStats stats;
        EXPECT_EQ(DecodeBits(static_cast<int64_t>(c.data.size()), bits, &stats), c.data);
        // A whole stream is consumed to its last byte, and the look-ahead asks
        // for at most two bytes beyond it.
        EXPECT_EQ(stats.bytesRead, bits.size());
        // Reads past the end are counted as missing and must stay small even for a complete
        // stream.
        EXPECT_LE(stats.bytesMissing, 2u);
    }
}

// The callback form must pull input and push output one byte per call, and still end at the
// stream's last byte.
TEST(LzhRoundTrip, CallbackFormGivesTheSameBytesOneAtATime) {
    const Bytes data = Structured(30000, 3);
    const Bytes bits = LzhEncode(data);
    size_t pos = 0;
    size_t biggestRead = 0;
    size_t biggestWrite = 0;
    Bytes out;
    TLZH lzh;
    lzh.Decode(
        static_cast<int64_t>(data.size()),
        [&](uint8_t* buf, size_t count) {
            biggestRead = std::max(biggestRead, count);
            // Returns fewer bytes than asked once the input runs out, and 0 at the end.
            const size_t n = std::min(count, bits.size() - pos);
            std::memcpy(buf, bits.data() + pos, n);
            pos += n;
            return n;
        },
        [&](const uint8_t* buf, size_t count) {
            biggestWrite = std::max(biggestWrite, count);
            out.insert(out.end(), buf, buf + count);
        });
    EXPECT_EQ(out, data);
    EXPECT_EQ(pos, bits.size());
    EXPECT_EQ(biggestRead, 1u);
    EXPECT_EQ(biggestWrite, 1u);
}

struct RingCase {
    const char* context;
    std::vector<std::pair<int, int>> ops;  // (length, distance); length < 0 writes literal -length
    // The size is what the decoder is told to produce, so it caps each case's output.
    int64_t size;
    Bytes expected;
};

// Matches are coded by hand against a fresh ring. The ring holds spaces up to 4036 back and zeros
// beyond.
TEST(LzhDecode, MatchesReachIntoTheUntouchedRing) {
    const RingCase cases[] = {
        {"first symbol copies 10 bytes from 100 back: spaces", {{10, 100}}, 10, Bytes(10, ' ')},
        {"farthest space, 4036 back", {{60, 4036}}, 60, Bytes(60, ' ')},
        // The 60 bytes of the ring past the spaces are not filled by the
        // format; ours start as zeros so that such a stream decodes the same
        // every time.
        {"4096 back lands past the spaces", {{5, 4096}}, 5, Bytes(5, 0)},
        {"straddles the unfilled tail and the spaces", {{3, 4038}}, 3, Bytes{0, 0, ' '}},
        {"after output, old spaces are still there", {{-'a', 0}, {-'b', 0}, {4, 50}}, 6,
         Bytes{'a', 'b', ' ', ' ', ' ', ' '}},
        {"overlapping copy of fresh output", {{-'a', 0}, {-'b', 0}, {-'c', 0}, {6, 3}}, 9, FromText("abcabcabc")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.context);
        TLzhEncoder enc;
        for (auto [len, dist] : c.ops) {
            if (len < 0) {
                enc.PutLiteral(static_cast<uint8_t>(-len));
            } else {
                enc.PutMatch(len, dist);
            }
        }
        EXPECT_EQ(DecodeBits(c.size, enc.Finish()), c.expected);
    }
}

// Both sides keep the same adaptive tree. Equal rebuild counts show they halve their frequencies
// at the same points.
TEST(LzhDecode, TreeIsRebuiltAtRootFrequency0x8000AndDecodingGoesOn) {
    // Incompressible input is all literals: one tree update per byte, so
    // 100,000 bytes pass the 0x8000 root frequency three times.
    const Bytes data = Noise(100000, 5);
    TLzhEncoder enc;
    for (uint8_t b : data) enc.PutLiteral(b);
    const uint32_t encoderRebuilds = enc.Rebuilds();
    const Bytes bits = enc.Finish();
    LzhStats stats;
    EXPECT_EQ(DecodeBits(static_cast<int64_t>(data.size()), bits, &stats), data);
    // At least three rebuilds confirm the crossing happened more than once and decoding still
    // matched.
    EXPECT_GE(stats.rebuilds, 3u);
    EXPECT_EQ(stats.rebuilds, encoderRebuilds);

    // The same through the match finder, where matches also count.
    Bytes mixed = Noise(40000, 2);
    const Bytes text = Structured(100000, 9);
    mixed.insert(mixed.end(), text.begin(), text.end());
    LzhStats mixedStats;
    EXPECT_EQ(DecodeBits(static_cast<int64_t>(mixed.size()), LzhEncode(mixed), &mixedStats), mixed);
    EXPECT_GE(mixedStats.rebuilds, 1u);
}

// A cut stream still gives the full stated size. Reads past the end act as zero bits rather than
// stopping the decoder.
TEST(LzhDecode, TruncatedStreamStillYieldsTheStatedSizeFromZeroBits) {
    const Bytes data = Structured(20000, 1);
    const Bytes bits = LzhEncode(data);
    const struct {
        const char* context;
        size_t keep;
    } cases[] = {{"no bits at all", 0}, {"one byte", 1}, {"half", bits.size() / 2}, {"all but one", bits.size() - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.context);
        const Bytes cut(bits.begin(), bits.begin() + static_cast<std::ptrdiff_t>(c.keep));
        LzhStats stats;
        const Bytes out = DecodeBits(static_cast<int64_t>(data.size()), cut, &stats);
        ASSERT_EQ(out.size(), data.size());
        EXPECT_EQ(stats.bytesRead, c.keep);
        EXPECT_GT(stats.bytesMissing, 0u);
        // Missing bytes are zero bits: the same as if zeros had been there.
        Bytes padded = cut;
        // Padding the cut stream with as many zeros as were missing must decode to the same bytes.
        padded.resize(cut.size() + stats.bytesMissing, 0);
        EXPECT_EQ(DecodeBits(static_cast<int64_t>(data.size()), padded), out);
        // Only a cut this deep is expected to leave the first 100 bytes intact.
        if (c.keep > 100) {
            EXPECT_TRUE(std::equal(data.begin(), data.begin() + 100, out.begin()));
        }
    }
}

// After 'a', a 60-byte match from one back would give 61 bytes. Decoding stops at the stated 10.
TEST(LzhDecode, DamagedMatchPastTheEndIsCutAtTheDeclaredSize) {
    TLzhEncoder enc;
    enc.PutLiteral('a');
    enc.PutMatch(60, 1);
    const Bytes out = DecodeBits(10, enc.Finish());
    EXPECT_EQ(out, Bytes(10, 'a'));
}

// The tables map the first byte of a position code to its upper bits and its bit length. 143 ends
// the length-5 band that starts at 80 with code 4: 4 + (143-80)/8 = 11.
TEST(LzhDecode, PositionTablesFollowTheFormatRule) {
    const struct {
        int firstByte, code, len;
    } rows[] = {{0, 0, 3},    {31, 0, 3},   {32, 1, 4},   {47, 1, 4},   {48, 2, 4},   {79, 3, 4},
                {80, 4, 5},   {143, 11, 5}, {144, 12, 6}, {191, 23, 6}, {192, 24, 7}, {193, 24, 7},
                {239, 47, 7}, {240, 48, 8}, {255, 63, 8}};
    const auto& t = lzh::Positions();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.firstByte);
        EXPECT_EQ(t.d_code[r.firstByte], r.code);
        EXPECT_EQ(t.d_len[r.firstByte], r.len);
    }
}

// Puts a 4-byte size ahead of the bits, so the framing's size can be set independently of the
// bits.
Bytes Framed(int32_t size, const Bytes& bits) {
    Bytes s(4);
    std::memcpy(s.data(), &size, 4);  // little-endian host
    s.insert(s.end(), bits.begin(), bits.end());
    return s;
}

TEST(LzhStream, FramingEdgeCases) {
    const Bytes someBits = LzhEncode(FromText("hello"));
    const struct {
        const char* context;
        Bytes stream;
        int64_t limit;
        LzhStreamStatus status;
        size_t outSize;
    } cases[] = {
        {"size 0 gives no output", Framed(0, someBits), lzh::kMaxUnpackedSize, LzhStreamStatus::Empty, 0},
        {"negative size gives no output", Framed(-5, someBits), lzh::kMaxUnpackedSize, LzhStreamStatus::Empty, 0},
        {"size -2^31", Framed(INT32_MIN, someBits), lzh::kMaxUnpackedSize, LzhStreamStatus::Empty, 0},
        {"three bytes: no size", Bytes{5, 0, 0}, lzh::kMaxUnpackedSize, LzhStreamStatus::MissingHeader, 0},
        {"nothing at all", Bytes{}, lzh::kMaxUnpackedSize, LzhStreamStatus::MissingHeader, 0},
        {"2^31-1 is damage", Framed(INT32_MAX, someBits), lzh::kMaxUnpackedSize, LzhStreamStatus::TooLarge, 0},
        {"just above the limit", Framed(1001, someBits), 1000, LzhStreamStatus::TooLarge, 0},
        {"at the limit", Framed(1000, someBits), 1000, LzhStreamStatus::Ok, 1000},
        {"size only, no bits", Framed(7, {}), lzh::kMaxUnpackedSize, LzhStreamStatus::Ok, 7},
        {"sound stream", PackLzhStream(FromText("hello")), lzh::kMaxUnpackedSize, LzhStreamStatus::Ok, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.context);
        const LzhStreamResult r = UnpackLzhStream(c.stream, c.limit);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.data.size(), c.outSize);
    }
    EXPECT_EQ(UnpackLzhStream(PackLzhStream(FromText("hello"))).data, FromText("hello"));
}

// With a size of zero or below the decoder returns before touching either callback.
TEST(LzhDecode, NonPositiveSizeNeverCallsTheWriter) {
    for (int64_t size : {0, -1, -100000}) {
        SCOPED_TRACE(size);
        int writes = 0;
        int reads = 0;
        TLZH lzh;
        lzh.Decode(
            size, [&](uint8_t*, size_t) { ++reads; return size_t{0}; },
            [&](const uint8_t*, size_t) { ++writes; });
        EXPECT_EQ(writes, 0);
        EXPECT_EQ(reads, 0);
    }
}

// The rejected values bound the format: lengths 3 to 60 and distances 1 to 4096. Matches of (60,
// 1) and (5, 4096) are accepted in the tests above.
TEST(LzhEncoder, RefusesMatchesTheFormatCannotCarry) {
    const struct {
        const char* context;
        int length, distance;
    } cases[] = {{"length 2", 2, 1}, {"length 61", 61, 1}, {"distance 0", 3, 0}, {"distance 4097", 3, 4097}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.context);
        TLzhEncoder enc;
        EXPECT_THROW(enc.PutMatch(c.length, c.distance), std::invalid_argument);
    }
}

} // namespace
} // namespace qm
