/*
 * Wraps the system's CNG calls, reached through the late:: entry points. A Sha256Hasher opens the
 * SHA-256 provider and one hash object, takes data in Add and gives the digest in Finish. Sha256Of
 * and the file helpers each run one hasher. VerifyEcdsaP256 imports the raw key as a public key
 * blob and checks a signature against a digest.
 */
#include "base/cng_win.h"

#include <cstring>
#include <vector>

#include "base/late_cng_win.h"
#include "base/text_win.h"

namespace qm {
namespace {

// NTSTATUS values below zero are errors, so zero and the informational values count as success.
bool Succeeded(NTSTATUS status) { return status >= 0; }

CngAlgorithm OpenAlgorithm(LPCWSTR id) {
    BCRYPT_ALG_HANDLE handle = nullptr;
    if (!Succeeded(late::BCryptOpenAlgorithmProvider(&handle, id, nullptr, 0))) return {};
    return CngAlgorithm(handle);
}

} // namespace

Sha256Hasher::Sha256Hasher() : algorithm_(OpenAlgorithm(BCRYPT_SHA256_ALGORITHM)) {
    if (!algorithm_) return;
    BCRYPT_HASH_HANDLE handle = nullptr;
    // The system keeps the hash object itself (Windows 7 and later).
    if (Succeeded(late::BCryptCreateHash(algorithm_.Get(), &handle, nullptr, 0, nullptr, 0, 0))) hash_.Reset(handle);
}

bool Sha256Hasher::Add(const void* data, size_t size) {
    auto bytes = static_cast<PUCHAR>(const_cast<void*>(data));
    while (Valid() && size > 0) {
        // BCryptHashData takes a ULONG length, so larger inputs go in pieces of at most 0x40000000
        // bytes. Once a piece fails, failed_ ends the loop through Valid() and stays set.
        const ULONG piece = size > 0x40000000u ? 0x40000000u : static_cast<ULONG>(size);
        failed_ = !Succeeded(late::BCryptHashData(hash_.Get(), bytes, piece, 0));
        bytes += piece;
        size -= piece;
    }
    return Valid();
}

bool Sha256Hasher::Finish(Sha256Digest& digest) {
    if (!Valid()) return false;
    const bool done = Succeeded(late::BCryptFinishHash(hash_.Get(), digest.data(), digest.size(), 0));
    // Dropping the hash handle makes Valid() false, so any later Add or Finish gives false.
    hash_.Reset();
    return done;
}

bool Sha256Of(const void* data, size_t size, Sha256Digest& digest) {
    Sha256Hasher hasher;
    return hasher.Add(data, size) && hasher.Finish(digest);
}

bool Sha256OfFile(const std::string& fileName, int64_t& size, Sha256Digest& digest) {
    FileHandle file(CreateFileW(Widen(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    // Sharing reads only keeps writers out while the file is hashed, and a file someone already
    // holds open for writing fails to open.
    return file && Sha256OfOpenFile(file.Get(), size, digest);
}

bool Sha256OfOpenFile(HANDLE file, int64_t& size, Sha256Digest& digest) {
    Sha256Hasher hasher;
    std::vector<uint8_t> block(64 * 1024);
    size = 0;
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file, block.data(), static_cast<DWORD>(block.size()), &read, nullptr)) return false;
        // A successful read of zero bytes marks the end of the file, and by then size holds every
        // byte hashed.
        if (read == 0) return hasher.Finish(digest);
        if (!hasher.Add(block.data(), read)) return false;
        size += read;
    }
}

bool VerifyEcdsaP256(const EcdsaP256PublicKey& key, const Sha256Digest& digest,
                     const EcdsaP256Signature& signature) {
    const CngAlgorithm algorithm = OpenAlgorithm(BCRYPT_ECDSA_P256_ALGORITHM);
    if (!algorithm) return false;
    // The blob is the 8-byte ECC key header (public P-256 magic, 32-byte coordinates) followed by
    // X and Y.
    std::vector<UCHAR> blob(sizeof(BCRYPT_ECCKEY_BLOB) + key.size());
    BCRYPT_ECCKEY_BLOB header{BCRYPT_ECDSA_PUBLIC_P256_MAGIC, 32};
    std::memcpy(blob.data(), &header, sizeof header);
    std::memcpy(blob.data() + sizeof header, key.data(), key.size());
    BCRYPT_KEY_HANDLE handle = nullptr;
    if (!Succeeded(late::BCryptImportKeyPair(algorithm.Get(), nullptr, BCRYPT_ECCPUBLIC_BLOB, &handle, blob.data(),
                                             static_cast<ULONG>(blob.size()), 0)))
        return false;
    const CngKey imported(handle);
    // These copies exist because the verification call takes non-const buffers. Only status 0
    // counts as a matching signature.
    Sha256Digest hashed = digest;
    EcdsaP256Signature signed_ = signature;
    return late::BCryptVerifySignature(imported.Get(), nullptr, hashed.data(), hashed.size(), signed_.data(),
                                       signed_.size(), 0) == 0;
}

} // namespace qm
