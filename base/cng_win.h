#pragma once
// The system's cryptography (bcrypt.dll): SHA-256, computed piece by piece
// while a file streams in, and ECDSA P-256 verification of a raw public key.
// Through the system library the program keeps importing system DLLs only.
#include <windows.h>
#include <bcrypt.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/crypto_types.h"
#include "base/handles_win.h"
#include "base/late_cng_win.h"

namespace qm {

struct CngAlgorithmTraits {
    using Handle = BCRYPT_ALG_HANDLE;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { late::BCryptCloseAlgorithmProvider(h, 0); }
};
struct CngKeyTraits {
    using Handle = BCRYPT_KEY_HANDLE;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { late::BCryptDestroyKey(h); }
};
struct CngHashTraits {
    using Handle = BCRYPT_HASH_HANDLE;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { late::BCryptDestroyHash(h); }
};
using CngAlgorithm = UniqueHandle<CngAlgorithmTraits>;
using CngKey = UniqueHandle<CngKeyTraits>;
using CngHash = UniqueHandle<CngHashTraits>;

// SHA-256 over everything passed to Add. Not valid when the system offers no
// SHA-256; then Finish gives false, and so does Add once it failed.
class Sha256Hasher {
public:
    Sha256Hasher();
    bool Valid() const { return hash_.Valid() && !failed_; }
    bool Add(const void* data, size_t size);
    // The digest of all added bytes; the hasher is spent afterwards.
    bool Finish(Sha256Digest& digest);

private:
    CngAlgorithm algorithm_;
    CngHash hash_;
    bool failed_ = false;
};

bool Sha256Of(const void* data, size_t size, Sha256Digest& digest);
// The size and SHA-256 of a file, read in 64 KiB blocks while it is held
// against writes, so that what is hashed is what stays there.
bool Sha256OfFile(const std::string& fileName, int64_t& size, Sha256Digest& digest);
// The same for a file already open for reading, from where it stands (its
// start, when just opened).
bool Sha256OfOpenFile(HANDLE file, int64_t& size, Sha256Digest& digest);

// Whether signature (r || s) is key's ECDSA P-256 signature of digest. False
// for a wrong signature and for a key that is no point of the curve.
bool VerifyEcdsaP256(const EcdsaP256PublicKey& key, const Sha256Digest& digest,
                     const EcdsaP256Signature& signature);

} // namespace qm
