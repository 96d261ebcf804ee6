/*
 * Checks Sha256 against known digests on both the hardware and the plain path, feeding the text in
 * pieces of several sizes, and checks that Finish starts a fresh hash.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/sha256.h"

namespace qm {
namespace {

std::string Hex(const Sha256Digest& digest) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : digest) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

// Feeds the text piece bytes at a time with the last piece shorter, so 130 bytes with piece 64 go
// in as 64, 64 and 2; an empty text makes no Add call.
std::string DigestOf(const std::string& text, bool hardware, size_t piece) {
    Sha256 hash(hardware);
    for (size_t at = 0; at < text.size(); at += piece) hash.Add(text.data() + at, std::min(piece, text.size() - at));
    return Hex(hash.Finish());
}

TEST(Sha256, KnownValues) {
    struct Row { const char* context; std::string text; const char* digest; };
    const Row rows[] = {
        {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"two blocks of padding", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"a million a", std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Row& r : rows) {
        for (bool hardware : {false, true}) {
            for (size_t piece : {size_t{1}, size_t{63}, size_t{64}, size_t{65536}}) {
                // One-byte pieces are skipped for the million-byte text to keep the run short.
                if (piece == 1 && r.text.size() > 10000) continue;
                EXPECT_EQ(DigestOf(r.text, hardware, piece), r.digest) << r.context << " hardware " << hardware
                                                                        << " piece " << piece;
            }
        }
    }
}

// Every length around the block and padding edges, both ways alike.
TEST(Sha256, HardwareAndPlainAgree) {
    std::string text;
    for (size_t size = 0; size <= 300; ++size) {
        // Lengths 0 to 300 cross several 64-byte block and padding edges. The plain side gets
        // pieces of size + 1, so its whole text goes in one Add, while the hardware side gets
        // 7-byte pieces.
        EXPECT_EQ(DigestOf(text, true, 7), DigestOf(text, false, size + 1)) << size;
        text += static_cast<char>(size * 31 + 7);
    }
}

TEST(Sha256, StartsOverAfterFinish) {
    Sha256 hash;
    hash.Add("xyz", 3);
    hash.Finish();
    // After Finish the earlier "xyz" no longer counts: the digest equals that of "abc" alone.
    hash.Add("abc", 3);
    EXPECT_EQ(Hex(hash.Finish()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

} // namespace
} // namespace qm
