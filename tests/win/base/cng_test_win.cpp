/*
 * Tests the CNG-based cryptography helpers: SHA-256 over a buffer, in pieces and over a file, and
 * ECDSA P-256 verification of a fixed message and signature. DigestOf and Key turn text and hex
 * into the fixed-size arrays the checks compare. The verification test derives damaged variants of
 * the good inputs and expects only the untouched combination to verify.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/cng_win.h"
#include "base/text_win.h"
#include "upgrader/signed_release.h"

namespace qm {
namespace {

// A message signed with the demo key by tools/sign-release.
const char kMessage[] = "#version=1.2\r\n#product=Demo\r\n";
// Hex text of the signature over kMessage; it goes through ParseSignatureFile before use.
const char kSignature[] =
    "ffb13d796034504d4e0f0e13a89625b0ef6ddf7376f87e035b54b173a621c796"
    "8a71a514f46800b646a70dc51c199cd7cd7ab5eb775598d38d067d5735176fa9";
// 128 hex digits, a 64-byte public key that kSignature verifies with; kOtherKey is a different
// key, showing that a valid signature fails under the wrong key.
const char kDemoKey[] =
    "be756597f417f9bf1975fb6a7946ce970c98660213a2fc997962c2256bfcc08c"
    "4fc58f978423f82e622918a79a1e592e6f1bfe80d383cf8d5b962cec789edef8";
const char kOtherKey[] =
    "14414236f4f5015a3d658138ff8d8dba1863fe4e71a8e51b0684e52a153a9c0a"
    "98ea455113b0cc6e0518dcc1181304768be4c0451bad1a9954214194baac710a";

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
// void; a failed hash records a failure and returns the zero-initialised digest.
Sha256Digest DigestOf(const std::string& text) {
    Sha256Digest digest{};
    EXPECT_TRUE(Sha256Of(text.data(), text.size(), digest));
    return digest;
}

// Parses the hex into the key's fixed size; a bad digit or wrong length fails the current test
// through the expectation.
EcdsaP256PublicKey Key(const char* hex) {
    EcdsaP256PublicKey key{};
    EXPECT_TRUE(ParseHexBytes(hex, key.data(), key.size()));
    return key;
}

// Known digests of the empty text and of "abc", compared with HexText's lowercase hex.
TEST(Cng, Sha256KnownValues) {
    struct Row {
        std::string text;
        const char* expected;
    };
    const Row rows[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    };
    for (const Row& row : rows) {
        const Sha256Digest digest = DigestOf(row.text);
        EXPECT_EQ(HexText(digest.data(), digest.size()), row.expected) << row.text;
    }
}

// Pieces of 4099 bytes do not divide 100000 evenly (24 × 4099 = 98376), so the last piece is a
// short 1624 bytes.
TEST(Cng, Sha256InPiecesMatchesWhole) {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += static_cast<char>(i * 7);
    Sha256Hasher hasher;
    ASSERT_TRUE(hasher.Valid());
    for (size_t at = 0; at < text.size(); at += 4099) hasher.Add(text.data() + at, std::min<size_t>(4099, text.size() - at));
    Sha256Digest pieces{};
    ASSERT_TRUE(hasher.Finish(pieces));
    EXPECT_EQ(pieces, DigestOf(text));
    EXPECT_FALSE(hasher.Finish(pieces)) << "a finished hasher is spent";
}

// Sha256OfFile reports the byte count it read along with the digest. CREATE_ALWAYS replaces any
// file left behind by an earlier run.
TEST(Cng, Sha256OfFile) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"qm-cng-test.bin";
    std::string text;
    for (int i = 0; i < 200000; ++i) text += static_cast<char>(i * 13);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    int64_t size = 0;
    Sha256Digest digest{};
    const std::string name = Narrow(path);
    EXPECT_TRUE(Sha256OfFile(name, size, digest));
    EXPECT_EQ(size, static_cast<int64_t>(text.size()));
    EXPECT_EQ(digest, DigestOf(text));
    // Held open for writing elsewhere: not read, as it may still change.
    HANDLE writer = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_FALSE(Sha256OfFile(name, size, digest));
    CloseHandle(writer);
    DeleteFileW(path.c_str());
    EXPECT_FALSE(Sha256OfFile(name, size, digest)) << "a missing file";
}

// Each failing row damages one input: one message bit, one signature bit, the key's last byte, a
// different key, or an all-zero signature. Only the untouched row verifies.
TEST(Cng, VerifyEcdsaP256) {
    const auto signature = ParseSignatureFile(kSignature);
    ASSERT_TRUE(signature);
    std::string changed = kMessage;
    // Flips the lowest bit of the '.' in "1.2", so the digest no longer matches the signed one.
    changed[10] ^= 1;
    EcdsaP256Signature changedSignature = *signature;
    // Flips one bit inside the signature bytes, leaving the message and key as signed.
    changedSignature[40] ^= 0x10;
    EcdsaP256PublicKey notOnCurve = Key(kDemoKey);
    notOnCurve[63] ^= 1;
    struct Row {
        const char* context;
        std::string message;
        EcdsaP256PublicKey key;
        EcdsaP256Signature signature;
        bool expected;
    };
    const Row rows[] = {
        {"good signature", kMessage, Key(kDemoKey), *signature, true},
        {"one changed byte", changed, Key(kDemoKey), *signature, false},
        {"changed signature", kMessage, Key(kDemoKey), changedSignature, false},
        {"other key", kMessage, Key(kOtherKey), *signature, false},
        {"key not on the curve", kMessage, notOnCurve, *signature, false},
        {"zero signature", kMessage, Key(kDemoKey), EcdsaP256Signature{}, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(VerifyEcdsaP256(row.key, DigestOf(row.message), row.signature), row.expected) << row.context;
}

} // namespace
} // namespace qm
